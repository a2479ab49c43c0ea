#pragma once

#include <string>

#include "engine/ComponentTypes.h"
#include "engine/Object.h"
#include "ui/UIItem.h"
#include "ui/UIReaction.h"

class GameObject;
class Renderer;
class Sprite;

// A multiplier card of the debrief page: face down under a grey cover until its step flips it,
// sometimes with a burst of glow and rays.
class UIDebriefCard : public UIItem {
  public:
    Handle<Renderer> grisaille;
    Handle<Sprite> glow;
    Handle<Sprite> rays;
    bool dontShowGlow = false;

    void Awake2() override;
    // Asks the front end to turn the card over; the turn calls FlipTransition at mid-turn.
    void Show(bool noGlow = false);
    void FlipTransition();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "UIDebriefCard"; }

  protected:
    void OnEnable() override;
};

// The debrief page's template file carries its cards.
inline const bool kUIDebriefCardComponentType = ComponentTypes::Register<UIDebriefCard>("UIDebriefCard");

// The reveal of an unlocked hero: a silhouette; the first tap shows the hero behind a white
// flash, the second closes the page and lets the debrief go on.
class UIReactionShowHurlaza : public UIReaction {
  public:
    Handle<Sprite> whiteFlash;
    Handle<GameObject> hiddenGO;
    Handle<GameObject> revealedGO;
    bool shown = false;

    Tween OnCalled(bool instant, bool onlyFetchTweens) override;
    void OnClick();

    std::string TypeName() const override { return "UIReactionShowHurlaza"; }
};

// The hero reveal pages' template file carries the reaction, with its flash and its two looks.
const StructFields& FieldsOf(const UIReactionShowHurlaza*);
inline const bool kUIReactionShowHurlazaComponentType = ComponentTypes::Register<UIReactionShowHurlaza>(
    FieldsOf(static_cast<const UIReactionShowHurlaza*>(nullptr)));
