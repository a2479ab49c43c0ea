#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "framework/Caller.h"
#include "ui/UIHandlers.h"
#include "ui/UIReaction.h"

class GameObject;
class MovieClip;
class Sprite;
class UIPage;

// Plays a sound when triggered; it never holds up its page.
class UIReactionSound : public UIReaction {
  public:
    std::string sound;
    std::string TypeName() const override { return "UIReactionSound"; }

  protected:
    Tween OnCalled(bool instant, bool onlyFetchTweens) override;
};

// The glow over a card that flips: rays spin and flash, the glow fades, then the page hides.
class UIReactionGlowMeOnShow : public UIReaction {
  public:
    Handle<Sprite> rays;
    Handle<Sprite> glow;
    std::string TypeName() const override { return "UIReactionGlowMeOnShow"; }

  protected:
    void Awake() override;
    Tween OnCalled(bool instant, bool onlyFetchTweens) override;
};

// A shade laid behind its item. A shade shown while another is up (or in the menus) uses the
// second template.
class UIReactionShade2 : public UIReaction {
  public:
    std::string shadingPage;  // template paths of the two shades
    std::string shadingPage2;
    Handle<UIPage> shade;
    Handle<UIPage> shade2;
    Handle<UIPage> myShade;
    // Shades up across every instance.
    static int& alreadyShaded;

    std::string TypeName() const override { return "UIReactionShade2"; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    Tween OnCalled(bool instant, bool onlyFetchTweens) override;
    void OnUnCalled(bool instant) override;

  private:
    void Uncount();
    bool counted_ = false;  // this instance's shade is in `alreadyShaded`
};

// A reaction bound to the clip of its page; it plays nothing of its own.
class UIReactionVanimAnim : public UIReaction {
  public:
    Handle<MovieClip> mc;
    std::string TypeName() const override { return "UIReactionVanimAnim"; }

  protected:
    void Awake() override;
};

// A pooled flash that grows and goes back to its pool.
class UIReactionExpandMeBrief : public Component {
  public:
    Tween twe;
    // The large variant, for a big notification star.
    void overrideOnEnable();
    std::string TypeName() const override { return "UIReactionExpandMeBrief"; }

  protected:
    void OnEnable() override;

  private:
    void BackToPool();
};
// ---- notification stars ----
// The card glow a star turns into names it in its template.
inline const bool kUIReactionExpandMeBriefComponentType =
    ComponentTypes::Register<UIReactionExpandMeBrief>("UIReactionExpandMeBrief");

// A page's answer to the back key: while the page is shown it takes the key and calls the
// front-end handler named by `function` with the page.
class UIReactionReturn : public Component {
  public:
    std::string function;
    Handle<UIPage> page;
    UIMethod SF;
    Handle<UIHandlerObject> fpi;

    bool OnReturn();
    void CallFunction();
    std::string TypeName() const override { return "UIReactionReturn"; }

  protected:
    void Awake() override;

  private:
    Connection returnListen_;
};
// The pages that close with a button close with the back key too: their templates carry it.
const StructFields& FieldsOf(const UIReactionReturn*);
inline const bool kUIReactionReturnComponentType =
    ComponentTypes::Register<UIReactionReturn>(FieldsOf(static_cast<const UIReactionReturn*>(nullptr)));
