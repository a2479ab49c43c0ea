// The fields that template files may set on the engine's drawn components: sprites, clipped,
// sliced and animated sprites, camera anchors, materials, text meshes, clip players and point
// lines. Most of their state sits behind setters (a text is laid out as it is written), so the
// rows are properties that go through those setters rather than raw members.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AnimatedSprite.h"
#include "engine/CameraAnchor.h"
#include "engine/ClipPlayer.h"
#include "engine/ClippedSprite.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/SlicedSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"

namespace {

// A property of owner type T through two plain functions. The owner is cast to T, the type
// registered, never to a base: the descriptor's owner pointer is of the registered type.
template <class T, class V>
FieldInfo Prop(std::string name, V (*get)(const T&), void (*set)(T&, const V&)) {
    // The accessors are plain function pointers, so a lambda passed here must capture nothing.
    // Callers spell out T and V because template deduction does not look through a lambda's
    // conversion to a function pointer.
    FieldInfo info;
    info.name = std::move(name);
    info.type = &TypeOf<V>();
    info.storage = FieldStorage::Property;
    // The value is assigned, not constructed, so the caller's out must already point at a live V.
    // The same goes for the owner, which has to be a real T behind the untyped pointer.
    info.get = [get](const void* owner, void* out) {
        *static_cast<V*>(out) = get(*static_cast<const T*>(owner));
    };
    info.set = [set](void* owner, const void* in) {
        set(*static_cast<T*>(owner), *static_cast<const V*>(in));
    };
    return info;
}

// A member reached through a function (one inside a nested struct).
template <class T, class V>
FieldInfo Inner(std::string name, V& (*at)(T&)) {
    // Unlike Prop, this hands out the address of the value itself, so a write through it lands in
    // the object with no setter run. It suits only members that need no follow-up work when they
    // change.
    FieldInfo info;
    info.name = std::move(name);
    info.type = &TypeOf<V>();
    info.storage = FieldStorage::Member;
    // The function must return a reference to something inside the owner; the address is used
    // after the call, so it may not point at a local or a temporary.
    info.address = [at](void* owner) -> void* { return &at(*static_cast<T*>(owner)); };
    return info;
}

// The rows every kind of sprite shares. "collection" names a registered collection and shows
// its first picture; "sprite" then picks a picture of it by name, so data writes the collection
// first. A name that is not there is a miss, as it is for code: the sprite keeps what it showed.
template <class T>
std::vector<FieldInfo> SpriteRows() {
    // Each kind of sprite gets its own instantiation, so the casts inside Prop go to that exact
    // class. A sprite with no collection reads back as an empty name instead of dereferencing
    // null.
    return {
        Prop<T, std::string>(
            "collection",
            [](const T& s) { return s.collection() != nullptr ? s.collection()->name() : std::string(); },
            [](T& s, const std::string& name) {
                std::shared_ptr<const SpriteCollection> found = SpriteCollection::Find(name);
                // A registered collection with no pictures is passed over like an unknown name,
                // since there is no picture 0 to take a name from. Otherwise picture 0 shows at
                // once, which leaves the sprite with a valid picture even if data gives no
                // "sprite" row.
                if (found != nullptr && found->count() > 0) s.SetSprite(found, found->Get(0)->name);
            }),
        Prop<T, std::string>(
            "sprite", [](const T& s) { return std::string(s.spriteName()); },
            [](T& s, const std::string& name) { s.SetSprite(name); }),
        Prop<T, Color>(
            "color", [](const T& s) { return s.color(); }, [](T& s, const Color& c) { s.SetColor(c); }),
        Prop<T, Vector3>(
            "scale", [](const T& s) { return s.scale(); }, [](T& s, const Vector3& v) { s.SetScale(v); }),
    };
}

template <class T>
std::vector<FieldInfo> With(std::vector<FieldInfo> rows, std::vector<FieldInfo> more) {
    // The extra rows go after the shared ones and keep their order. For a clipped sprite that
    // makes six rows: collection, sprite, color, scale, clipBottomLeft, clipTopRight. Both vectors
    // are taken by value, so moving the rows out leaves the caller's lists untouched.
    for (FieldInfo& row : more) rows.push_back(std::move(row));
    return rows;
}

// One event of a clip in data: the frame it sits on and the text it fires.
struct ClipEvent {
    // A small record with named fields stands in for the clip's own pairs of frame and text, so
    // that a field table can describe each event. It exists only on the way in and out; the clip
    // does not hold these objects.
    int frame = 0;
    std::string text;
};

const StructFields& FieldsOf(const ClipEvent*) {
    static const std::vector<FieldInfo> rows = {
        Field("frame", &ClipEvent::frame),
        Field("text", &ClipEvent::text),
    };
    static const StructFields fields = StructFields::Of<ClipEvent>("ClipEvent", rows);
    return fields;
}

using ClipEvents = std::vector<std::shared_ptr<ClipEvent>>;

// Builds fresh records on each call. Changing one of them does not alter the clip until the list
// goes back through SetEvents.
ClipEvents EventsOf(const ClipPlayer& clip) {
    ClipEvents events;
    for (const auto& [frame, text] : clip.data.events)
        events.push_back(std::make_shared<ClipEvent>(ClipEvent{frame, text}));
    return events;
}

void SetEvents(ClipPlayer& clip, const ClipEvents& events) {
    // The new list replaces the old one instead of adding to it, so an empty list removes the
    // clip's events. The records carry their own copies of the texts, so clearing first cannot
    // pull a text away from a list that came from EventsOf.
    clip.data.events.clear();
    for (const std::shared_ptr<ClipEvent>& e : events) {
        // A null entry is skipped and the rest still go in: a list of an event on frame 3, a null
        // and an event on frame 8 hands over two events.
        if (e != nullptr) clip.data.events.emplace(e->frame, e->text);
    }
}

}  // namespace

// The pointer parameter only picks the overload and is not read, so callers may pass a null of the
// right type. As in the other tables here, rows and fields are function-local statics: they are
// built once, rows first because fields is made from them, and the returned reference stays valid
// after the call.
const StructFields& FieldsOf(const Sprite*) {
    static const std::vector<FieldInfo> rows = SpriteRows<Sprite>();
    static const StructFields fields = StructFields::Of<Sprite>("Sprite", rows);
    return fields;
}

const StructFields& FieldsOf(const SpriteRenderer*) {
    // These rows name public members directly, so setting one runs no setter, unlike the sprite
    // tables built from SpriteRows.
    static const std::vector<FieldInfo> rows = {
        Field("sprite", &SpriteRenderer::sprite), Field("size", &SpriteRenderer::size),
        Field("color", &SpriteRenderer::color),   Field("flipX", &SpriteRenderer::flipX),
        Field("flipY", &SpriteRenderer::flipY),
    };
    static const StructFields fields = StructFields::Of<SpriteRenderer>("SpriteRenderer", rows);
    return fields;
}

const StructFields& FieldsOf(const ClippedSprite*) {
    using T = ClippedSprite;
    // The shared rows are instantiated for ClippedSprite instead of being borrowed from Sprite's
    // table. The owner arrives as an untyped pointer, and reading it as a base class would be
    // right only if that base sat at the same address.
    static const std::vector<FieldInfo> rows =
        With<T>(SpriteRows<T>(), {
                                     Prop<T, Vector2>(
                                         "clipBottomLeft", [](const T& s) { return s.clipBottomLeft(); },
                                         [](T& s, const Vector2& v) { s.SetClipBottomLeft(v); }),
                                     Prop<T, Vector2>(
                                         "clipTopRight", [](const T& s) { return s.clipTopRight(); },
                                         [](T& s, const Vector2& v) { s.SetClipTopRight(v); }),
                                 });
    static const StructFields fields = StructFields::Of<T>("ClippedSprite", rows);
    return fields;
}

const StructFields& FieldsOf(const SlicedSprite*) {
    using T = SlicedSprite;
    static const std::vector<FieldInfo> rows =
        With<T>(SpriteRows<T>(), {
                                     Prop<T, Vector2>(
                                         "dimensions", [](const T& s) { return s.dimensions(); },
                                         [](T& s, const Vector2& v) { s.SetDimensions(v); }),
                                 });
    static const StructFields fields = StructFields::Of<T>("SlicedSprite", rows);
    return fields;
}

const StructFields& FieldsOf(const AnimatedSprite*) {
    using T = AnimatedSprite;
    // The setters take const int& because Prop expects a function of exactly (T&, const V&); a
    // lambda taking a plain int would not convert to that pointer type.
    static const std::vector<FieldInfo> rows = With<T>(
        SpriteRows<T>(),
        {
            Prop<T, int>(
                "frameCount", [](const T& s) { return s.frameCount(); },
                [](T& s, const int& v) { s.SetFrameCount(v); }),
            Prop<T, int>(
                "frame", [](const T& s) { return s.frame(); }, [](T& s, const int& v) { s.SetFrame(v); }),
        });
    static const StructFields fields = StructFields::Of<T>("AnimatedSprite", rows);
    return fields;
}

const EnumFields& FieldsOf(const TextAnchor*) {
    // The names run three to a row, so the number is row * 3 + column: MiddleRight is row 1,
    // column 2, which gives 5. The numbers are written by hand and have to agree with the enum's
    // own values, so a reordered enum needs this list changed with it.
    static const EnumFields fields("TextAnchor", {{"UpperLeft", 0},
                                                  {"UpperCenter", 1},
                                                  {"UpperRight", 2},
                                                  {"MiddleLeft", 3},
                                                  {"MiddleCenter", 4},
                                                  {"MiddleRight", 5},
                                                  {"LowerLeft", 6},
                                                  {"LowerCenter", 7},
                                                  {"LowerRight", 8}});
    return fields;
}

const EnumFields& FieldsOf(const TextAlignment*) {
    static const EnumFields fields("TextAlignment", {{"Left", 0}, {"Center", 1}, {"Right", 2}});
    return fields;
}

const StructFields& FieldsOf(const TextMesh*) {
    using T = TextMesh;
    // Each row calls one setter with the value as it was read; no range is checked here, so any
    // limit on a size or a wrap width has to be kept by the setter.
    static const std::vector<FieldInfo> rows = {
        Prop<T, std::string>(
            "text", [](const T& t) { return t.text(); }, [](T& t, const std::string& v) { t.SetText(v); }),
        Prop<T, Color>(
            "color", [](const T& t) { return t.color(); }, [](T& t, const Color& c) { t.SetColor(c); }),
        Prop<T, Vector3>(
            "scale", [](const T& t) { return t.scale(); }, [](T& t, const Vector3& v) { t.SetScale(v); }),
        Prop<T, float>(
            "characterSize", [](const T& t) { return t.characterSize(); },
            [](T& t, const float& v) { t.SetCharacterSize(v); }),
        Prop<T, TextAnchor>(
            "anchor", [](const T& t) { return t.anchor(); },
            [](T& t, const TextAnchor& v) { t.SetAnchor(v); }),
        Prop<T, TextAlignment>(
            "alignment", [](const T& t) { return t.alignment(); },
            [](T& t, const TextAlignment& v) { t.SetAlignment(v); }),
        Prop<T, float>(
            "wordWrapWidth", [](const T& t) { return t.wordWrapWidth(); },
            [](T& t, const float& v) { t.SetWordWrapWidth(v); }),
        Prop<T, std::string>(
            "font", [](const T& t) { return t.font(); }, [](T& t, const std::string& v) { t.SetFont(v); }),
    };
    static const StructFields fields = StructFields::Of<T>("TextMesh", rows);
    return fields;
}

const StructFields& FieldsOf(const ClipPlayer*) {
    using T = ClipPlayer;
    // A pointer to member cannot name a field inside the nested data struct, so those rows go
    // through Inner, while muted sits on the player itself and uses Field. The lambdas spell out a
    // reference return type because without it they would return a copy and no longer match what
    // Inner takes.
    static const std::vector<FieldInfo> rows = {
        Inner<T, int>("frameCount", [](T& c) -> int& { return c.data.frameCount; }),
        Inner<T, float>("frameRate", [](T& c) -> float& { return c.data.frameRate; }),
        Inner<T, bool>("loop", [](T& c) -> bool& { return c.data.loop; }),
        Inner<T, std::map<std::string, int, std::less<>>>(
            "labels", [](T& c) -> std::map<std::string, int, std::less<>>& { return c.data.labels; }),
        Field("muted", &ClipPlayer::muted),
        Prop<T, ClipEvents>("events", &EventsOf, &SetEvents),
        // A clip that runs from the moment its object is made, as a looping stance cycle does.
        Prop<T, bool>(
            "playing", [](const T& c) { return c.isPlaying(); },
            [](T& c, const bool& on) {
                // The row comes last, so a reader that goes through the table in order has set the
                // frame count, rate, labels and events before Play runs. The current state is not
                // compared first: writing true to a clip that is already playing calls Play again.
                if (on) {
                    c.Play();
                } else {
                    c.Pause();
                }
            }),
    };
    static const StructFields fields = StructFields::Of<T>("ClipPlayer", rows);
    return fields;
}

const EnumFields& FieldsOf(const LineKind*) {
    static const EnumFields fields("LineKind", {{"Continuous", 0}, {"Points", 1}});
    return fields;
}

const StructFields& FieldsOf(const LineRenderer*) {
    // All seven rows are direct members with no setter behind them. The kind row takes its names
    // from the LineKind table above, where "Continuous" stands for 0 and "Points" for 1.
    static const std::vector<FieldInfo> rows = {
        Field("points", &LineRenderer::points),   Field("useWorldSpace", &LineRenderer::useWorldSpace),
        Field("kind", &LineRenderer::kind),       Field("width", &LineRenderer::width),
        Field("color", &LineRenderer::color),     Field("texture", &LineRenderer::texture),
        Field("drawEnd", &LineRenderer::drawEnd),
    };
    static const StructFields fields = StructFields::Of<LineRenderer>("LineRenderer", rows);
    return fields;
}

const EnumFields& FieldsOf(const AnchorPoint*) {
    // The numbering matches TextAnchor's, row * 3 + column, so LowerCenter is 2 * 3 + 1 = 7. The
    // enums are separate types, each with its own overload, so a change to one list does not carry
    // over to the other.
    static const EnumFields fields("AnchorPoint", {{"UpperLeft", 0},
                                                   {"UpperCenter", 1},
                                                   {"UpperRight", 2},
                                                   {"MiddleLeft", 3},
                                                   {"MiddleCenter", 4},
                                                   {"MiddleRight", 5},
                                                   {"LowerLeft", 6},
                                                   {"LowerCenter", 7},
                                                   {"LowerRight", 8}});
    return fields;
}

const StructFields& FieldsOf(const CameraAnchor*) {
    static const std::vector<FieldInfo> rows = {
        Field("anchorPoint", &CameraAnchor::anchorPoint),
        Field("offset", &CameraAnchor::offset),
    };
    static const StructFields fields = StructFields::Of<CameraAnchor>("CameraAnchor", rows);
    return fields;
}

const StructFields& FieldsOf(const MaterialParams*) {
    // Shader is the only member this table exposes; another one becomes reachable by name once it
    // has a row here.
    static const std::vector<FieldInfo> rows = {Field("shader", &MaterialParams::shader)};
    static const StructFields fields = StructFields::Of<MaterialParams>("MaterialParams", rows);
    return fields;
}
