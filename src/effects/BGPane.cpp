/*
 * Keeps a scrolling backdrop layer covered with panels while it follows the camera at its own
 * pace. The layer's children are split between `panels`, the visible row ordered left to right,
 * and `bgPool`, the spares parked far to the left. `Start` measures the children and sorts them
 * into the two. After that `LateUpdate` fills gaps at both ends from the pool, shifts the layer,
 * then retires panels that have left the view.
 */
#include "effects/BGPane.h"

#include <algorithm>

#include "effects/Cameraman.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/StableSortInPlace.h"
#include "engine/Transform.h"
#include "framework/Caller.h"
#include "run/GameMaster.h"

namespace {
// Additions and removals are counted separately, each count shared by the left and right loops.
constexpr int kMaxMovesPerFrame = 100;
// A backdrop panel's pictures: a few at most.
constexpr size_t kRenderersAPanel = 4;

// The screen's shape against 16:9: below 1 on wider screens.
float ScreenShapeRatio(const PlanarCamera& c) {
    const Vector2 px = c.pixelSize();
    // A view without a size counts as 16:9, which also avoids dividing by zero.
    if (px.x <= 0 || px.y <= 0) return 1;
    return (16.0f / 9.0f) / (px.x / px.y);
}
}  // namespace

// Left and right edges as offsets from the panel's own x, measured once in `Start`, so they hold
// wherever the panel is moved. An unmeasured panel counts as having no width.
Vector2 BGPane::BoundsOf(const GameObject& panel) const {
    for (const auto& [obj, b] : bounds)
        if (obj.Get() == &panel) return b;
    return {0, 0};
}

void BGPane::Awake() {
    // A layer's panels are its children from the start, and each is always in one of the two
    // rows: the room is made with the scene rather than in the frame the layer starts.
    const auto count = static_cast<size_t>(transform().childCount());
    bounds.reserve(count);
    panels.reserve(count);
    bgPool.reserve(count);
    renderers_.reserve(kRenderersAPanel);
}

void BGPane::Start() {
    Transform& me = transform();
    isSky = me.localPosition().y > 0;
    if (GameObject* holder = GameObject::Find("gameCamera"))
        cam = holder->GetComponentInChildren<PlanarCamera>(true);
    if (cam.Get() == nullptr) {
        if (Cameraman* c = Cameraman::inst.Get()) cam = c->camera();
    }
    if (PlanarCamera* c = cam.Get()) {
        const float ratio = ScreenShapeRatio(*c);
        // A 2400 by 1080 screen has a ratio of 0.8, so the width grows by a quarter and the
        // right-hand tests reach further out.
        if (ratio < 0.95f) campixelWidth /= ratio;
    }
    initialY = me.position().y;
    const Vector3 camAt = cam.Get() != nullptr ? cam->transform().position() : Vector3{};
    // The layer's offset from the camera, the baseline for the first `diff` in `Parallax`.
    lP = {me.position().x - camAt.x, me.position().y - camAt.y};

    // Nothing below moves a panel in or out of the layer, so its list of children is read in
    // place (the rows have their room from the layer's waking).
    const std::vector<Transform*>& children = me.children();
    // All children are measured before any is sorted into a row, because `Outside` looks its panel
    // up in `bounds`.
    for (Transform* child : children) {
        if (child == nullptr) continue;
        float left = 100000, right = -100000;
        const float cx = child->position().x;
        child->gameObject()->GetComponents(renderers_);
        for (Renderer* r : renderers_) {
            const Bounds b = r->bounds();
            left = std::min(left, b.center.x - b.extents.x - cx);
            right = std::max(right, b.center.x + b.extents.x - cx);
        }
        bounds.push_back({child->gameObject(), {left, right}});
        // One handle only: with several marked children, the last one is kept.
        if (child->gameObject()->GetComponent<DeleteMeFromMyPane>() != nullptr)
            toDelete = child->gameObject();
    }
    for (Transform* child : children) {
        if (child == nullptr) continue;
        if (Outside(*child->gameObject())) {
            const Vector3 p = child->position();
            // Only x is changed here, so a spare keeps the height and depth that `AddPanel` later
            // reuses.
            child->SetPosition({p.x - 100000, p.y, p.z});
            bgPool.push_back(child->gameObject());
        } else {
            panels.push_back(child->gameObject());
        }
    }
    // Left to right, panels at one place keeping their order.
    StableSortInPlace(
        panels.begin(), panels.end(), [](const Handle<GameObject>& a, const Handle<GameObject>& b) {
            // The difference is cut to whole units, so panels less than one unit apart count as
            // being at one place: -0.7 becomes 0.
            return static_cast<int>(a->transform().position().x - b->transform().position().x) < 0;
        });
    // The callback holds a handle instead of the bare pointer, so a reset that arrives after the
    // layer is gone does nothing. It only raises a flag, which the next `Parallax` uses up.
    Handle<BGPane> self = this;
    resetListen_ = GameMaster::caller().Listen("ResetContainer", [self] {
        if (BGPane* pane = self.Get()) pane->transiting = true;
    });
}

// True when the row's left end has come too far into view and needs another panel: an edge 650
// left of the camera passes, one at 750 does not. Needs a live `cam`, which `LateUpdate` checks
// first.
bool BGPane::insideScreenLeft(const GameObject& panel) const {
    const float camX = cam->transform().position().x;
    return panel.transform().position().x + BoundsOf(panel).x - camX > -700;
}

// The counterpart for the right end; the constants amount to the right edge lying less than
// `campixelWidth` + 60 from the camera.
bool BGPane::insideScreenRight(const GameObject& panel) const {
    const float camX = cam->transform().position().x;
    return panel.transform().position().x + BoundsOf(panel).y + 440 - camX < campixelWidth + 500;
}

// Retiring needs more distance than adding. A panel added on the right starts below
// `campixelWidth` + 51 and is retired only past `campixelWidth` + 300, so panels do not flicker in
// and out. Without a camera, as can happen in `Start`, distances are taken from x = 0.
bool BGPane::Outside(const GameObject& panel) const {
    const float camX = cam.Get() != nullptr ? cam->transform().position().x : 0;
    const Vector2 b = BoundsOf(panel);
    const float x = panel.transform().position().x;
    const float left = x + b.x - camX;
    const float right = x + b.y + 440 - camX;
    return left > campixelWidth + 300 || right < parallaxPercent.x * -500 - 700;
}

void BGPane::AddPanel(bool right) {
    if (bgPool.empty()) return;
    const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(bgPool.size())));
    GameObject* spare = bgPool[pick].Get();
    // Taken out before the null check, so a destroyed spare leaves the pool and cannot be picked
    // again.
    bgPool.erase(bgPool.begin() + static_cast<std::ptrdiff_t>(pick));
    if (spare == nullptr) return;
    float L = 1e30f, R = -1e30f;
    for (const Handle<GameObject>& h : panels) {
        GameObject* p = h.Get();
        if (p == nullptr) continue;
        const float x = p->transform().position().x;
        // Panels parked far to the left must not stretch the measured extent of the row.
        if (x <= -100000) continue;
        const Vector2 b = BoundsOf(*p);
        L = std::min(L, x + b.x);
        R = std::max(R, x + b.y);
    }
    const Vector2 b = BoundsOf(*spare);
    const Vector3 at = spare->transform().position();
    // Each new panel overlaps its neighbour by 9 units, so no seam shows between them.
    const float x = right ? R - b.x - 9 : L - b.y + 9;
    spare->transform().SetPosition({x, at.y, at.z});
    // Inserted at the matching end, which keeps the row ordered without sorting again.
    if (right) {
        panels.push_back(spare);
    } else {
        panels.insert(panels.begin(), spare);
    }
}

void BGPane::addPanelLeft() {
    AddPanel(false);
}
void BGPane::addPanelRight() {
    AddPanel(true);
}

// Takes a panel out of the row and parks it as a spare, except the one in `toDelete`, which is
// destroyed and so appears only once. The index must be within the row.
void BGPane::RemovePanel(size_t index) {
    GameObject* p = panels[index].Get();
    panels.erase(panels.begin() + static_cast<std::ptrdiff_t>(index));
    if (p == nullptr) return;
    const Vector3 at = p->transform().position();
    p->transform().SetPosition({at.x - 1000000, at.y, at.z});
    if (toDelete.Get() == p) {
        toDelete = nullptr;
        Object::Destroy(p);
    } else {
        bgPool.push_back(p);
    }
}

void BGPane::Parallax() {
    Cameraman* gameplay = Cameraman::inst.Get();
    PlanarCamera* c = cam.Get();
    Transform& me = transform();
    const Vector3 camAt = c->transform().position();
    const Vector3 at = me.position();
    if (transiting) {
        // The level was recentred under the layer: repeat the last movement instead of
        // measuring the jump.
        transiting = false;
    } else {
        // How far the layer's offset from the camera has changed since the last frame. If the
        // camera moves 10 right, `diff.x` is -10, and with a parallax of 0.5 the layer follows by
        // 5. A parallax of 1 pins it to the screen, 0 leaves it in place.
        diff = {at.x - camAt.x - lP.x, at.y - camAt.y - lP.y};
    }
    const float x = at.x - diff.x * parallaxPercent.x;
    // Height is worked out afresh from the starting height each frame, unlike x, which builds on
    // the last position.
    float y = initialY;
    if (gameplay != nullptr) {
        y += (gameplay->transform().position().y - gameplay->startY) * parallaxPercent.y;
        if (isSky) {
            PlanarCamera* view = gameplay->camera();
            const float zoomScale = view != nullptr ? view->zoomScale() : 1.0f;
            // At a zoom scale of 1.2 and a vertical parallax of 0.5 this raises the sky by 35.
            y += (1 - zoomScale) * -350 * parallaxPercent.y;
        }
    }
    me.SetPosition({x, y, at.z});
    // Stored from the new position, so the layer's own shift is not taken for camera movement next
    // frame.
    lP = {x - camAt.x, y - camAt.y};
}

void BGPane::LateUpdate() {
    if (cam.Get() == nullptr || panels.empty()) return;
    if (Cameraman::inst.Get() == nullptr) {
        // The gameplay camera is gone: the layer has nothing to follow any more.
        SetEnabled(false);
        return;
    }
    int moves = 0;
    while (moves < kMaxMovesPerFrame && !bgPool.empty() && panels.front().Get() != nullptr &&
           insideScreenLeft(*panels.front())) {
        addPanelLeft();
        ++moves;
    }
    while (moves < kMaxMovesPerFrame && !bgPool.empty() && panels.back().Get() != nullptr &&
           insideScreenRight(*panels.back())) {
        addPanelRight();
        ++moves;
    }
    // Runs before the removals, so that `Outside` judges panels where they end up this frame.
    Parallax();
    int removed = 0;
    // One panel always stays, since `front` and `back` need an entry and `AddPanel` needs an edge
    // to build on. Entries whose object is gone are dropped here too; left at an end, they would
    // stop the filling loops.
    while (removed < kMaxMovesPerFrame && panels.size() > 1 &&
           (panels.front().Get() == nullptr || Outside(*panels.front()))) {
        RemovePanel(0);
        ++removed;
    }
    while (removed < kMaxMovesPerFrame && panels.size() > 1 &&
           (panels.back().Get() == nullptr || Outside(*panels.back()))) {
        RemovePanel(panels.size() - 1);
        ++removed;
    }
}

const StructFields& FieldsOf(const BGPane*) {
    static const std::vector<FieldInfo> rows = {
        Field("parallaxPercent", &BGPane::parallaxPercent),
    };
    static const StructFields fields = StructFields::Of<BGPane>("BGPane", rows);
    return fields;
}
