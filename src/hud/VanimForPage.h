#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/Caller.h"
#include "ui/UIPage.h"

class GameObject;
class MovieClip;

// Makes a UI page's show and hide reactions out of its clip's "show" and "hide" sequences: the
// page waits while a sequence plays and goes on at the first of the clip's "stop",
// "showFinish" or "hideFinish" events. On the page's own object it has to be listed before the
// page: a page switches its object off in its own set-up, and whatever comes after it there wakes
// only when the page is first shown, too late to switch off a clip nobody asked for.
class VanimForPage : public Component {
  public:
    Handle<MovieClip> mc;
    bool shown = false;

    virtual void OnShow(bool instant);
    virtual void OnHide(bool instant);
    virtual void OnHideFinished();
    void OnReactionFinished();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "VanimForPage"; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    // The creation hook.
    virtual void Init();
    void StartUp();

  private:
    std::string DeactivateTag() const;
    Connection hideFinishListen_;
    Connection showFinishListen_;
    Connection freezeListen_;
    Connection unfreezeListen_;
};

// A clip popup that also carries a card; showing it takes the card and the clip away from any
// other such popup on screen.
class Vanim2PartsPopup : public VanimForPage {
  public:
    Handle<GameObject> myCard;
    bool awaken = false;

    // Called by the card popup that owns it when it registers with the UI.
    void Awake2();
    void OnShow(bool instant) override;
    void OnHideFinished() override;

    std::string TypeName() const override { return "Vanim2PartsPopup"; }

  protected:
    void Init() override;

  private:
    void ShowCard(bool on);
    Connection othersListen_;
    Connection hideListen_;
};

// A screen transition whose clip covers the screen, holds while the screens are swapped, and
// uncovers it.
class TransitionVanim : public Transition {
  public:
    Handle<MovieClip> mc;

    void Awake2() override;
    void Show(bool instant = false, bool openAnyway = false) override;
    void Hide(bool instant = false, bool noReaction = false) override;
    void onTransition();
    void OnTransitionEnd();

    std::string TypeName() const override { return "TransitionVanim"; }
};

// A scene switcher for trying clips out: any release of the pointer goes back to "Main".
class VanimSceneController : public Component {
  public:
    void RunDemoScene(const std::string& scene);

    std::string TypeName() const override { return "VanimSceneController"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};
