#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/StringHash.h"

// Base of every element the UI root registers by its object name. Elements come in packs and are
// looked up by name; the registry entry goes when the element's object is destroyed.
//
// Templates that carry UI elements build their tree under an inactive top object and activate it
// last, so every set-up hook sees the element's data filled in.
class UIItem : public Component {
  public:
    bool disableAtStart = false;  // deactivates its object when the pack registers it
    bool awoke = false;           // Awake2 has run

    // The element's one-time set-up, run when its object is first active.
    virtual void Awake2() {}

  protected:
    void Awake() override;
    // Removes the registry entry of the element's name and, while the pack still carries its
    // marker, destroys a pack that has nothing else left. Subclasses clean up first, then call it.
    void OnDestroy() override;
};

// The marker on a pack template's top object. It registers the pack's elements, moves the pack
// under the UI root and removes itself at the end of the frame of its creation.
class UIPack : public Component {
  public:
    Vector3 localPosition;  // applied again once the pack sits under the root
    bool guide = true;      // editing aid only

    // Packs that still carry their marker, by pack name.
    static std::unordered_map<std::string, Handle<UIPack>>& instantiatedPacks();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::string recordedName_;
    bool recorded_ = false;
};

// The text colour to use when the language is not the base one.
class CustomColorIfForeign : public Component {
  public:
    Color color;
    Color initialColor;
};

// Per-text settings for the languages drawn with the dynamic font, read by text fitting.
class ForeignTextParams : public Component {
  public:
    bool blockLineBreaks = false;
    Vector2 offset;
    Vector2 maxDimensions;
};

// Templates add it by name; none sets its fields.
inline const bool kUIPackComponentType = ComponentTypes::Register<UIPack>("UIPack");

// ---- hud2: template type ----
// A plain named element: a text or an icon the front end finds by name and fills in.
inline const bool kUIItemComponentType = ComponentTypes::Register<UIItem>("UIItem");

// The root's registry of elements by object name. Names hash as their text, so a lookup by a
// view of a name (a literal) makes no string.
using UIItemRegistry = StringMap<Handle<UIItem>>;
