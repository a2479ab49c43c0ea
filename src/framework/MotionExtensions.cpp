/*
 * Builds property tweens by handing Tween::To a getter, a setter, an end value and a duration. The
 * public functions choose a target type or a clip edge, and three local helpers do the building
 * for sprites and texts. Callbacks on engine objects hold a Handle instead of the raw pointer, so
 * a step that runs after the target is gone reads a fallback value and writes nothing.
 */
#include "framework/MotionExtensions.h"

#include <functional>
#include <utility>

#include "engine/ClippedSprite.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/TimeScale.h"

namespace {

// Works for any T with color() and SetColor(). Both callbacks look the target up through the
// handle at each call, since it can be destroyed between two steps; an empty handle reads as a
// default Color.
template <class T>
Tween ColorOf(T* target, Color endValue, float duration) {
    if (target == nullptr) return Tween();
    Handle<T> h = target;
    return Tween::To(std::function<Color()>([h] { return h ? h->color() : Color{}; }),
                     std::function<void(Color)>([h](Color c) {
                         if (T* t = h.Get()) t->SetColor(c);
                     }),
                     endValue, duration)
        .SetLink(target);
}

// Same scheme as ColorOf, on scale() and SetScale().
template <class T>
Tween ScaleOf(T* target, Vector3 endValue, float duration) {
    if (target == nullptr) return Tween();
    Handle<T> h = target;
    return Tween::To(std::function<Vector3()>([h] { return h ? h->scale() : Vector3{}; }),
                     std::function<void(Vector3)>([h](Vector3 s) {
                         if (T* t = h.Get()) t->SetScale(s);
                     }),
                     endValue, duration)
        .SetLink(target);
}

enum class Edge { Right, Top, Bottom };

// The engine sets a whole corner at once, so the setter pairs the tweened coordinate with the
// corner's current other one. With the top right corner at (1, 0.8), a Right step to 0.9 writes
// (0.9, 0.8); if a Top tween has since moved y to 0.6, the next Right step keeps 0.6.
Tween ClipEdge(ClippedSprite* target, Edge edge, float endValue, float duration) {
    if (target == nullptr) return Tween();
    Handle<ClippedSprite> h = target;
    std::function<float()> get = [h, edge] {
        const ClippedSprite* s = h.Get();
        if (s == nullptr) return 0.0f;
        switch (edge) {
            case Edge::Right:
                return s->clipTopRight().x;
            case Edge::Top:
                return s->clipTopRight().y;
            case Edge::Bottom:
                return s->clipBottomLeft().y;
        }
        return 0.0f;
    };
    std::function<void(float)> set = [h, edge](float v) {
        ClippedSprite* s = h.Get();
        if (s == nullptr) return;
        switch (edge) {
            case Edge::Right:
                s->SetClipTopRight({v, s->clipTopRight().y});
                break;
            case Edge::Top:
                s->SetClipTopRight({s->clipTopRight().x, v});
                break;
            case Edge::Bottom:
                s->SetClipBottomLeft({s->clipBottomLeft().x, v});
                break;
        }
    };
    return Tween::To(std::move(get), std::move(set), endValue, duration).SetLink(target);
}

}  // namespace

namespace MotionExtensions {

Tween DOTimeScale(Tween target, float endValue, float duration) {
    if (!target.IsActive()) return Tween();
    // The target here is itself a tween, captured by value; `mutable` lets the setter work on its
    // captured copy.
    return Tween::To(std::function<float()>([target] { return target.timeScale(); }),
                     std::function<void(float)>([target](float v) mutable { target.SetTimeScale(v); }),
                     endValue, duration);
}

Tween DOTimeScale(GlobalClock* target, float endValue, float duration) {
    if (target == nullptr) return Tween();
    Handle<GlobalClock> h = target;
    // A clock that is gone reads as scale 1.
    return Tween::To(std::function<float()>([h] { return h ? h->localTimeScale() : 1.0f; }),
                     std::function<void(float)>([h](float v) {
                         if (GlobalClock* c = h.Get()) c->SetLocalTimeScale(v);
                     }),
                     endValue, duration)
        .SetLink(target);
}

Tween DOSpriteScale(Sprite* target, Vector3 endValue, float duration) {
    return ScaleOf(target, endValue, duration);
}
Tween DOScale(TextMesh* target, Vector3 endValue, float duration) {
    return ScaleOf(target, endValue, duration);
}

Tween DOSpriteColor(Sprite* target, Color endValue, float duration) {
    return ColorOf(target, endValue, duration);
}
Tween DOSpriteColor(TextMesh* target, Color endValue, float duration) {
    return ColorOf(target, endValue, duration);
}
Tween DOSpriteColor(ClippedSprite* target, Color endValue, float duration) {
    // Naming Sprite makes the helper hold and call the target as its base type; deduction would
    // pick ClippedSprite.
    return ColorOf<Sprite>(target, endValue, duration);
}
Tween DOColor(Sprite* target, Color endValue, float duration) {
    return ColorOf(target, endValue, duration);
}

Tween DOClipRight(ClippedSprite* target, float endValue, float duration) {
    return ClipEdge(target, Edge::Right, endValue, duration);
}
Tween DOClipTop(ClippedSprite* target, float endValue, float duration) {
    return ClipEdge(target, Edge::Top, endValue, duration);
}
Tween DOClipBottom(ClippedSprite* target, float endValue, float duration) {
    return ClipEdge(target, Edge::Bottom, endValue, duration);
}

}  // namespace MotionExtensions
