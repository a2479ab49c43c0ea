#include "ui/UIButton.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Input.h"
#include "engine/PlanarCamera.h"
#include "framework/Inputs.h"
#include "framework/PuppetMaster.h"
#include "ui/UI.h"
#include "ui/UIControl.h"
#include "ui/UiState.h"

namespace {
UiState::ButtonStatics& Buttons() {
    return uiState.buttons;
}

// The UI camera serves the interface layers; everything else is seen through the game camera.
constexpr int kUILayer = 5;
constexpr int kUILayerAlt = 15;
// More buttons than one frame's touches can reach.
constexpr size_t kTouchRoom = 16;
}  // namespace

std::vector<std::string>& UIButton::specialPermissions() {
    return Buttons().specialPermissions;
}

std::vector<Handle<UIButton>>& UIButton::selecteds() {
    return Buttons().selecteds;
}

void UIButton::Awake2() {
    RegisterToGroup(group);
    fpi = UI::FPI();
    SF = UIMethod::Resolve(fpi.Get(), function);
    myCollider = gameObject()->GetComponentInChildren<Collider2D>(true);
    disableAllButListen_ = UI::caller().Listen("DisableAllBut", Bind<&UIButton::OnDisableAllBut>(this));
    // Every button hears "DisableAllBut", and as many may wait for "RecoverFromDisable" at once:
    // that list, and the touch lists, get their room as buttons are built, not while a tutorial
    // switches the buttons off or a finger touches one.
    const auto buttons = static_cast<size_t>(UI::caller().RecordCount("DisableAllBut"));
    UI::caller().ReserveListeners("RecoverFromDisable", std::bit_ceil(buttons));
    for (std::vector<Handle<UIButton>>* touches : {&Buttons().selecteds, &Buttons().selectedsSpare})
        if (touches->capacity() < kTouchRoom) touches->reserve(kTouchRoom);
    if (gameObject()->layer == kUILayer || gameObject()->layer == kUILayerAlt) {
        myCamera = UI::camera();
    } else if (GameObject* gameCamera = GameObject::Find("gameCamera")) {
        myCamera = gameCamera->GetComponent<PlanarCamera>();
    } else if (GameObject* levelCamera = GameObject::Find("LevelCamera")) {
        // The level's own camera shows the field where the game has no camera of that name.
        myCamera = levelCamera->GetComponent<PlanarCamera>();
    }
}

bool UIButton::canBeSelected() const {
    UIControl* control = myControl.Get();
    if (control != nullptr && !control->isAllActive()) {
        const auto& allowed = specialPermissions();
        if (std::find(allowed.begin(), allowed.end(), gameObject()->name()) == allowed.end()) return false;
    }
    return _available;
}

void UIButton::Update() {
    Collider2D* collider = myCollider.Get();
    if (collider == nullptr || Input::touchCount() == 0) return;
    PlanarCamera* camera = myCamera.Get();
    if (camera == nullptr) return;
    const std::vector<Touch>& touches = Input::touches();
    for (size_t i = touches.size(); i-- > 0;) {
        if (touches[i].phase != TouchPhase::Began) continue;
        const float depth = std::fabs(transform().position().z - camera->transform().position().z);
        const Vector3 world =
            camera->ScreenToWorldPoint({touches[i].position.x, touches[i].position.y, depth});
        if (collider->OverlapPoint(world.xy())) MouseSelect();
    }
}

void UIButton::MouseSelect() {
    if (!canBeSelected()) return;
    Inputs::SuspendThisFrame();
    selecteds().emplace_back(this);
    // One shared tag: every touched button replaces the pending choice, so one choice runs for
    // all the buttons touched in the frame.
    PuppetMaster::WaitToDo([] { ActualSelect(); }, 0, std::string_view("actualSelectButton"));
}

void UIButton::ActualSelect() {
    // Take the list: the selection may touch buttons again, which starts a new one (the spare).
    std::vector<Handle<UIButton>> touched = std::move(Buttons().selectedsSpare);
    touched.clear();
    touched.swap(selecteds());
    Guard::Call("the selection of a touched button", [&touched] {
        UIButton* choice = touched.empty() ? nullptr : touched.front().Get();
        for (size_t i = touched.size(); i-- > 0;) {
            UIButton* candidate = touched[i].Get();
            if (candidate == nullptr) continue;
            // Nearest to the camera wins: the smallest world z.
            if (choice == nullptr || candidate->transform().position().z < choice->transform().position().z)
                choice = candidate;
        }
        if (choice != nullptr) choice->Select(false);
    });
    // Buttons touched during the selection are dropped with the rest; both lists keep their
    // room, so the next touch allocates nothing.
    selecteds().clear();
    touched.clear();
    Buttons().selectedsSpare = std::move(touched);
}

bool UIButton::Select(bool instant) {
    if (!instant && !canBeSelected()) return false;
    CleanSelect(instant);
    return true;
}

void UIButton::CleanSelect(bool instant) {
    Handle<UIButton> self(this);
    gameObject()->SendMessage("OnSelect", instant);
    if (!self) return;
    GroupSelectMe(instant);
    if (!self) return;
    if (UIControl* control = myControl.Get()) control->selectedButton = self;
    Invoke();
}

void UIButton::Invoke() {
    if (toInvoke) {
        std::function<void(UIItem*)> callback = toInvoke;
        callback(this);
        return;
    }
    SF.Invoke(this);
}

void UIButton::Highlight(bool instant) {
    UIControl* control = myControl.Get();
    if (!instant && control != nullptr && (!control->isAllActive() || !_available || highlit)) return;
    Handle<UIButton> self(this);
    gameObject()->SendMessage("OnHighlight", instant);
    if (!self) return;
    control = myControl.Get();
    if (control != nullptr &&
        (control->highlightMeansSelect == HighlightToSelectType::yes ||
         (control->highlightMeansSelect == HighlightToSelectType::controller && UI::usesControllers()))) {
        Select(instant);
        if (!self) return;
    }
    highlit = true;
}

void UIButton::UnHighlight(bool instant) {
    UIControl* control = myControl.Get();
    if (control == nullptr || (control->isAllActive() && _available && highlit) || instant) {
        Handle<UIButton> self(this);
        gameObject()->SendMessage("OnUnHighlight", instant);
        if (self) highlit = false;
    }
}

void UIButton::UnSelect(bool instant) {
    gameObject()->SendMessage("OnUnSelect", instant);
}

void UIButton::UnGroupSelect(bool instant) {
    Handle<UIButton> self(this);
    UnSelect(instant);
    if (self) UnHighlight(instant);
}

void UIButton::SetMyControl(UIControl* control) {
    myControl = control;
    if (group.empty() && control != nullptr) RegisterToGroup(control->gameObject()->name());
}

void UIButton::available(bool value) {
    if (value == _available) return;
    Handle<UIButton> self(this);
    GameObject* object = gameObject();
    const bool wasActiveSelf = object->activeSelf();
    if (!wasActiveSelf) object->SetActive(true);
    // Reactions on a button under an inactive parent still hear the change: lift it out meanwhile.
    Handle<GameObject> parent;
    if (self && !object->activeInHierarchy() && object->transform().parent() != nullptr) {
        parent = object->transform().parent()->gameObject();
        object->transform().SetParent(nullptr, true);
    }
    if (self) object->SendMessage(value ? "OnAvailable" : "OnUnavailable");
    if (!self) return;
    if (GameObject* p = parent.Get()) object->transform().SetParent(&p->transform(), true);
    object->SetActive(wasActiveSelf);
    _available = value;
}

void UIButton::DisableAllBut(std::initializer_list<std::string_view> names) {
    UI::caller().Call("DisableAllBut", std::span<const std::string_view>(names.begin(), names.size()));
}

void UIButton::RecoverFromDisableAll() {
    UI::caller().Call("RecoverFromDisable");
}

void UIButton::OnDisableAllBut(std::span<const std::string_view> names) {
    const bool named = std::find(names.begin(), names.end(), gameObject()->name()) != names.end();
    if (!named && _available && !wasOnDisable) {
        available(false);
        wasOnDisable = true;
        recoverListen_.Cancel();
        recoverListen_ =
            UI::caller().Listen("RecoverFromDisable", Bind<&UIButton::OnRecoverFromDisable>(this));
    } else if (named) {
        available(true);
        wasOnDisable = false;
        recoverListen_.Cancel();
    }
}

void UIButton::OnRecoverFromDisable() {
    recoverListen_.Cancel();
    wasOnDisable = false;
    available(true);
}

void UIButton::OnDestroy() {
    if (UIControl* control = myControl.Get()) control->UpdateBehaviours();
    UIGrouped::OnDestroy();
}

const StructFields& FieldsOf(const UIButton*) {
    static const std::vector<FieldInfo> rows = {
        Field<UIButton, std::string>("group", &UIButton::group),
        Field<UIButton, std::string>("function", &UIButton::function),
    };
    static const StructFields fields = StructFields::Of<UIButton>("UIButton", rows);
    return fields;
}
