#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ComponentTypes.h"
#include "framework/Caller.h"
#include "ui/SerializedDictionary.h"
#include "ui/UIItem.h"

// An element that waits for the reactions on its object: "ReactionFinished" runs the pending
// callback, "Interrupted" records that a reaction holds the element.
class UIReacting : public UIItem {
  public:
    std::function<void()> onFinishCallback;
    bool interrupted = false;

    void ReactionFinished();
    void Interrupted() { interrupted = true; }

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
};

// An element that can belong to a named group with one selected member.
class UIGrouped : public UIReacting {
  public:
    std::string group;                       // editor data; empty: no group
    std::shared_ptr<ListOfStrings> myGroup;  // the root's member list of the group
    // The group whose list of members that are not pages holds this element (empty: none). A
    // name, looked up when it is needed, since the lists can go while an element still exists.
    std::string myGroupBt;

    static std::unordered_map<std::string, Handle<UIGrouped>>& groupSelected();
    static std::unordered_map<std::string, std::vector<Handle<UIGrouped>>>& groupsBt();

    void Awake2() override;
    virtual void UnGroupSelect(bool /*instant*/ = false) {}

    void RegisterToGroup(const std::string& groupName = "");
    void UnregisterToGroup();
    void GroupSelectMe(bool instant = false);
    static void SelectThis(UIGrouped* grouped);

    virtual bool isPage() const { return false; }

  protected:
    void OnDestroy() override;
};

// A screen, popup or HUD panel, shown and hidden as a whole; its reactions animate it.
class UIPage : public UIGrouped {
  public:
    bool _isShown = false;
    bool destroyWhenHid = false;  // destroy the pack on hide while the pack still carries its marker
    bool alreadyShown = false;
    // Every object of the page was woken ahead of its first showing (a page hides itself as it
    // wakes, before the objects inside it wake).
    bool wokenWhole = false;

    bool isShown() const { return _isShown; }
    bool isPage() const override { return true; }

    void Awake2() override;
    void UnGroupSelect(bool instant = false) override;

    virtual void Show(bool instant = false, bool openAnyway = false);
    virtual void Hide(bool instant = false, bool noReaction = false);
    void ShowGroup(bool instant = false, bool openAnyway = false);
    void ShowInside(bool openGroup, bool instant = false, bool openAnyway = false);
    void HideFinish();
    void ShowFinished();
    void onHideEverything();

  protected:
    void OnDestroy() override;
    virtual bool hidesOnHideEverything() const { return true; }

  private:
    void DestroyPackIfMarked();
    Connection hideEverythingListen_;
};

// A full-screen page that covers the screen, runs an action while covered and uncovers it.
class Transition : public UIPage {
  public:
    std::function<void()> transitAction;

    void TransitTo(std::function<void()> action);
    void OnShowFinished();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    bool hidesOnHideEverything() const override { return false; }
};

const StructFields& FieldsOf(const UIPage*);
const StructFields& FieldsOf(const Transition*);
inline const bool kUIPageComponentType =
    ComponentTypes::Register<UIPage>(FieldsOf(static_cast<const UIPage*>(nullptr)));
inline const bool kTransitionComponentType =
    ComponentTypes::Register<Transition>(FieldsOf(static_cast<const Transition*>(nullptr)));
