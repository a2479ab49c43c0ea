#include "ui/UIControl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/StableSortInPlace.h"
#include "framework/Inputs.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIControlReaction.h"
#include "ui/UiState.h"

namespace {
// More controls than are ever shown at once (a screen, its popup, a card).
constexpr size_t kShownRoom = 16;

UiState::ControlStatics& Controls() {
    return uiState.controls;
}
}  // namespace

namespace {
Vector2 PositionOf(const UIButton* b) {
    return b->transform().position().xy();
}

Vector2 Unit(Vector2 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : Vector2{};
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Horizontal offsets count three quarters: rows sit closer together than columns.
float WeightedDistance(Vector2 from, Vector2 to) {
    const float dy = to.y - from.y;
    const float dx = 0.75f * (to.x - from.x);
    return std::sqrt(dy * dy + dx * dx);
}

// The first-button score: high and to the left first; unavailable buttons last.
float HighLeftScore(const UIButton* b) {
    const Vector2 p = PositionOf(b);
    return p.y * 30.0f - p.x * 10.0f - (b->available() ? 0.0f : 1000000000.0f);
}
}  // namespace

std::vector<Handle<UIControl>>& UIControl::controlled() {
    return Controls().controlled;
}

void UIControl::Awake() {
    myItem = gameObject();
    UpdateBehaviours();
    _theSelectedButton = selectedButton;
    // Room made as the control wakes, so its first showing (maybe a popup's, over the flight)
    // takes none: the list of controls shown at once, and its own working copy of its buttons.
    if (auto& shown = controlled(); shown.capacity() < kShownRoom) shown.reserve(kShownRoom);
    currentButtons.reserve(buttons.size());
}

void UIControl::Start() {
    started = true;
    OnShowMe();
}

void UIControl::OnEnable() {
    EnableSteps();
}

void UIControl::OnDisable() {
    DisableSteps();
}

void UIControl::OnDestroy() {
    // A navigation destroyed while shown (a popup's pack unloaded without a hide) still owes
    // the pages beneath its "hidPage", or they stay blocked for good.
    if (isEnabled) OnHideMe();
    for (size_t i = unregisters.size(); i-- > 0;) unregisters[i]();
    unregisters.clear();
    auto& shown = controlled();
    shown.erase(std::remove(shown.begin(), shown.end(), Handle<UIControl>(this)), shown.end());
}

void UIControl::EnableSteps() {
    OnShowMe();
    if (!basicControls || !UI::usesControllers()) return;
    for (size_t i = unregisters.size(); i-- > 0;) unregisters[i]();
    unregisters.clear();
    for (int player = 4; player >= 1; --player) {
        if (!controlSwitch[static_cast<size_t>(player - 1)]) continue;
        Inputs::RegisterControl(InputPhase::ButtonDown, ControllerButton::A, player,
                                Bind<&UIControl::OnSelectButton>(this), 15, 10);
        Inputs::RegisterControl(InputPhase::AxisRepeat, AxisedControl::LeftStick, player,
                                Bind<&UIControl::OnMoveCursor>(this), 15, 10);
        // A bind names the same handler each time it is made, so the undo makes it again
        // rather than holding it: the undo then fits the function's own room and a page shown
        // again allocates nothing. Only this control runs its undos, while it is alive.
        unregisters.emplace_back([this, player] {
            Inputs::UnRegisterControl(InputPhase::ButtonDown, ControllerButton::A, player,
                                      Bind<&UIControl::OnSelectButton>(this));
        });
        unregisters.emplace_back([this, player] {
            Inputs::UnRegisterControl(InputPhase::AxisRepeat, AxisedControl::LeftStick, player,
                                      Bind<&UIControl::OnMoveCursor>(this));
        });
    }
}

void UIControl::DisableSteps() {
    lastShown = gameObject()->activeInHierarchy();
    if (!lastShown && started) OnHideMe();
    for (size_t i = unregisters.size(); i-- > 0;) unregisters[i]();
    unregisters.clear();
}

void UIControl::RefreshControls() {
    DisableSteps();
    EnableSteps();
}

void UIControl::OnShowMe() {
    if (!started || lastShown) return;
    lastShown = true;
    StopListeningToPages();
    shownPageListen_ = UI::caller().Listen("shownPage", Bind<&UIControl::OnShownPage>(this));
    hidPageListen_ = UI::caller().Listen("hidPage", Bind<&UIControl::OnHidPage>(this));

    controlQueue = 0;
    onHoldback = true;
    isEnabled = true;
    realInputHoldbackTime = inputHoldbackTime;
    currentButtons = buttons;
    BeginHoldback();
    if (!allowPagesBehind) UI::caller().Call("shownPage", this);

    if (!_theSelectedButton && UI::usesControllers()) _theSelectedButton = FindHighestLeftestButton();
    if (!selectedButton) {
        selectedButton = _theSelectedButton;
    } else {
        _theSelectedButton = selectedButton;
    }
    auto& shown = controlled();
    if (std::find(shown.begin(), shown.end(), Handle<UIControl>(this)) == shown.end())
        shown.emplace_back(this);

    if (UI::usesControllers()) {
        if (UIButton* c = _theSelectedButton.Get()) {
            c->Highlight(true);
        } else {
            for (const Handle<UIButton>& b : buttons) {
                if (UIButton* button = b.Get()) button->UnHighlight(true);
            }
        }
    } else if (_theSelectedButton && selectButtonOnShow) {
        Routines::Start(this, SelectAtEndOfFrame(_theSelectedButton));
    }
}

void UIControl::OnHideMe() {
    StopListeningToPages();
    controlQueue = 0;
    isEnabled = false;
    if (!allowPagesBehind) UI::caller().Call("hidPage", this);
    interrupted = false;
    if (keepSelectedButton) _theSelectedButton = selectedButton;
    selectedButton = nullptr;
    auto& shown = controlled();
    shown.erase(std::remove(shown.begin(), shown.end(), Handle<UIControl>(this)), shown.end());
}

void UIControl::StopListeningToPages() {
    shownPageListen_.Cancel();
    hidPageListen_.Cancel();
}

Routine UIControl::SelectAtEndOfFrame(Handle<UIButton> button) {
    co_await EndOfFrame{};
    if (UIButton* b = button.Get()) b->Select(true);
}

Routine UIControl::Holdback(float seconds) {
    co_await WaitForSeconds{seconds};
    if (!interrupted) onHoldback = false;
}

void UIControl::BeginHoldback() {
    if (interrupted || !gameObject()->activeInHierarchy()) return;
    Routines::Start(this, Holdback(realInputHoldbackTime));
}

bool UIControl::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "Interrupted") {
        onHoldback = true;
        interrupted = true;
        return true;
    }
    if (name == "ReactionFinished") {
        interrupted = false;
        // The page's animation was its hold-back: the input opens on the next frame.
        realInputHoldbackTime = inputHoldbackTime - 0.2f;
        BeginHoldback();
        return true;
    }
    return Component::ReceiveMessage(name, arg);
}

void UIControl::OnShownPage(UIControl* other) {
    if (other == nullptr || other->allowPagesBehind || other == this || alwaysControl) return;
    ++controlQueue;
}

void UIControl::OnHidPage(UIControl* other) {
    if (other == nullptr || other->allowPagesBehind || other == this || !isEnabled) return;
    controlQueue = std::max(0, controlQueue - 1);
}

void UIControl::SetMyItem(GameObject* item) {
    myItem = item;
    UpdateBehaviours();
}

void UIControl::UpdateBehaviours() {
    GameObject* item = myItem.Get();
    if (item == nullptr) item = gameObject();
    std::vector<UIControl*> navigations = item->GetComponentsInChildren<UIControl>();
    std::vector<UIControlSubcategory*> subcategories = item->GetComponentsInChildren<UIControlSubcategory>();

    // Lift nested navigations and sub-categories out for the moment: their buttons are theirs.
    struct Lifted {
        Handle<GameObject> object;
        Handle<GameObject> parent;
    };
    std::vector<Lifted> lifted;
    auto lift = [&](GameObject* object) {
        if (object == gameObject() || object == item) return;
        Transform* parent = object->transform().parent();
        if (parent == nullptr) return;
        lifted.push_back({object, parent->gameObject()});
        object->transform().SetParent(nullptr, true);
    };
    for (size_t i = navigations.size(); i-- > 0;) {
        if (navigations[i] != this) lift(navigations[i]->gameObject());
    }
    for (size_t i = subcategories.size(); i-- > 0;) lift(subcategories[i]->gameObject());

    buttons.clear();
    for (UIControlSubcategory* sub : subcategories) buttons.emplace_back(sub);
    for (UIButton* b : gameObject()->GetComponentsInChildren<UIButton>()) {
        if (std::find(buttons.begin(), buttons.end(), Handle<UIButton>(b)) == buttons.end())
            buttons.emplace_back(b);
    }
    const std::vector<Handle<UIButton>> members = buttons;
    for (const Handle<UIButton>& b : members) {
        if (UIButton* button = b.Get()) button->SetMyControl(this);
    }

    for (size_t i = lifted.size(); i-- > 0;) {
        GameObject* object = lifted[i].object.Get();
        GameObject* parent = lifted[i].parent.Get();
        if (object != nullptr)
            object->transform().SetParent(parent != nullptr ? &parent->transform() : nullptr, true);
    }
}

void UIControl::UnselectEverything() {
    const std::vector<Handle<UIButton>> members = buttons;
    for (const Handle<UIButton>& b : members) {
        if (UIButton* button = b.Get()) button->UnSelect(true);
    }
}

UIButton* UIControl::cursor() const {
    return _theSelectedButton.Get();
}

UIButton* UIControl::FindHighestLeftestButton() {
    std::erase_if(buttons, [](const Handle<UIButton>& b) { return !b; });
    if (buttons.empty()) return nullptr;
    // A stable sort on the exact score: a strict weak ordering, so equal scores keep their order.
    // (Treating scores within one of each other as equal is not transitive and cannot be sorted.)
    StableSortInPlace(buttons.begin(), buttons.end(),
                      [](const Handle<UIButton>& a, const Handle<UIButton>& b) {
                          return HighLeftScore(a.Get()) > HighLeftScore(b.Get());
                      });
    return buttons.front().Get();
}

void UIControl::OnSelectButton() {
    UIButton* c = cursor();
    if (c != nullptr && isAllActive()) c->Select(false);
}

void UIControl::OnMoveCursor(Vector2 direction) {
    Vector2 d = direction;
    if (grid) {
        const float a = std::fabs(d.x);
        const float b = std::fabs(d.y);
        if (std::fabs(a - b) < 0.5f) {
            // A diagonal on a grid is dropped rather than guessed; offer the next push at once.
            Inputs::CancelLastAxis();
            return;
        }
        d = a > b ? Vector2{d.x > 0 ? 1.0f : -1.0f, 0.0f} : Vector2{0.0f, d.y > 0 ? 1.0f : -1.0f};
    }
    d = Unit(d);
    if (!buttons.empty()) HighlightNextButton(d);
}

std::vector<UIButton*> UIControl::GoodButtons(Vector2 direction) const {
    std::vector<UIButton*> good;
    const UIButton* c = cursor();
    if (c == nullptr) return good;
    const Vector2 from = PositionOf(c);
    const float threshold = grid ? 0.1f : 0.5f;
    for (const Handle<UIButton>& h : currentButtons) {
        const UIButton* b = h.Get();
        if (b == nullptr || b == c || !b->available()) continue;
        if (Dot(direction, Unit(PositionOf(b) - from)) > threshold) good.push_back(const_cast<UIButton*>(b));
    }
    return good;
}

int UIControl::SortGoodButtons(const UIButton* x, const UIButton* y, Vector2 direction) const {
    if (x == y) return 0;
    const UIButton* c = cursor();
    const Vector2 from = c != nullptr ? PositionOf(c) : Vector2{};
    const float r = WeightedDistance(from, PositionOf(x)) / WeightedDistance(from, PositionOf(y));
    const float ax = Dot(direction, Unit(PositionOf(x) - from));
    const float ay = Dot(direction, Unit(PositionOf(y) - from));
    const float alignmentGap = grid ? 0.4f : 0.2f;
    if (r >= 0.5f && r <= 2.0f && std::fabs(ay - ax) >= alignmentGap) {
        return static_cast<int>((ay - ax) * 1000.0f);  // the better aligned first
    }
    return r > 1.0f ? 1 : -1;  // the nearer first
}

void UIControl::HighlightNextButton(Vector2 direction) {
    if (cursor() == nullptr) return;  // nothing to measure from
    std::vector<UIButton*> candidates = GoodButtons(direction);
    if (candidates.empty()) {
        if (currentButtons == buttons) return;
        currentButtons = buttons;  // the cursor leaves its sub-category
        candidates = GoodButtons(direction);
        if (candidates.empty()) return;
    }
    // The pairwise ordering is not consistent (its ties are not transitive, and equal distances
    // put each button before the other), so no sort may use it. A scan keeps the first candidate
    // that nothing later beats, which is the sort's first wherever the ordering is consistent.
    UIButton* best = candidates.front();
    for (size_t i = 1; i < candidates.size(); ++i) {
        if (SortGoodButtons(candidates[i], best, direction) < 0) best = candidates[i];
    }
    Handle<UIButton> chosen(best);
    best->Highlight(false);
    if (chosen) _theSelectedButton = chosen;
}
