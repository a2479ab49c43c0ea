#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/Caller.h"

class UIButton;

// Whether highlighting a button also selects it.
enum class HighlightToSelectType { no = 0, yes = 1, controller = 2 };

// The navigation of one page: when its buttons may be used at all (a hold-back after the page
// shows, no announcing page shown over it, the global switch), the cursor, and the controller's
// left stick and A button.
class UIControl : public Component {
  public:
    Handle<GameObject> myItem;
    bool allowPagesBehind = false;
    float inputHoldbackTime = 0.2f;
    float realInputHoldbackTime = 0.0f;
    bool onHoldback = false;
    bool isEnabled = false;
    int controlQueue = 0;
    std::vector<Handle<UIButton>> buttons;
    std::vector<Handle<UIButton>> currentButtons;
    Handle<UIButton> _theSelectedButton;  // the cursor
    Handle<UIButton> selectedButton;      // the button last selected
    bool keepSelectedButton = false;
    bool interrupted = false;
    std::array<bool, 4> controlSwitch{true, true, true, true};
    bool grid = true;
    std::vector<std::function<void()>> unregisters;
    bool basicControls = true;
    bool selectButtonOnShow = false;
    HighlightToSelectType highlightMeansSelect = HighlightToSelectType::no;
    bool lastShown = false;
    bool started = false;
    bool alwaysControl = false;

    // The navigations currently shown, and the global switch.
    static std::vector<Handle<UIControl>>& controlled();
    static bool& canControl;

    // Fully active: shown, past its hold-back, nothing announced over it, and the switch on.
    bool isAllActive() const { return isEnabled && !onHoldback && controlQueue <= 0 && canControl; }

    void UpdateBehaviours();
    void SetMyItem(GameObject* item);
    void UnselectEverything();
    void SetNewSetOfButtons(std::vector<Handle<UIButton>> set) { currentButtons = std::move(set); }
    void RefreshControls();
    UIButton* FindHighestLeftestButton();

    void OnSelectButton();
    void OnMoveCursor(Vector2 direction);
    void HighlightNextButton(Vector2 direction);
    // The members of the current set that lie in the direction from the cursor.
    std::vector<UIButton*> GoodButtons(Vector2 direction) const;
    // Negative: x comes before y; positive: after; 0: the same button.
    int SortGoodButtons(const UIButton* x, const UIButton* y, Vector2 direction) const;
    UIButton* cursor() const;

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void EnableSteps();
    void DisableSteps();
    void OnShowMe();
    void OnHideMe();
    void BeginHoldback();
    Routine Holdback(float seconds);
    Routine SelectAtEndOfFrame(Handle<UIButton> button);
    void OnShownPage(UIControl* other);
    void OnHidPage(UIControl* other);
    void StopListeningToPages();

    Connection shownPageListen_;
    Connection hidPageListen_;
};

// Templates add it by name; none sets its fields.
inline const bool kUIControlComponentType = ComponentTypes::Register<UIControl>("UIControl");
