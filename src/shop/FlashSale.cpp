/*
 * Picks the offer of a flash sale, ends the sale, and drives the displays that show it. The state
 * lives in the save: Times holds the seconds left and the history of offers sold, Progress holds
 * the current offer and whether the sale is announced (wasInSale). checkSale sets the offer with
 * wasInSale false, and FinishSaleForReal clears both. The displays read that state when they are
 * enabled or on each Update, so they need no link to the picking code.
 */
#include "shop/FlashSale.h"

#include <algorithm>

#include "data/Master.h"
#include "data/Progress.h"
#include "data/Times.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/TextMesh.h"
#include "framework/Caller.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "shop/StoreCards.h"
#include "ui/UI.h"

namespace {
// Adds the id only when it is absent, so repeated picks do not pile up copies in the saved
// history.
void EnsureAllInOneInHistory(Times* times) {
    auto& sold = times->flashSold;
    if (std::find(sold.begin(), sold.end(), FlashSale::allInOneOfferId) == sold.end()) {
        sold.push_back(FlashSale::allInOneOfferId);
    }
}
}  // namespace

void FlashSale::DecideForADiscount() {
    UI::PreloadPage("sc_BuyWithMoney");
    PuppetMaster::WaitToDo([] { checkSale(); }, 2, std::nullopt, GameState::Generic);
}

namespace {
// An offer that answers with no id is not for sale; only real ids count.
std::vector<std::string> AskOffers() {
    std::vector<std::string> answers = PuppetMaster::caller().Echo<std::string>("EchoMoneyBuyAvailable");
    std::erase_if(answers, [](const std::string& id) { return id.empty(); });
    return answers;
}
}  // namespace

void FlashSale::checkSale() {
    Times* times = SaveObject::Get<Times>();
    Progress* progress = SaveObject::Get<Progress>();
    if (times == nullptr || progress == nullptr) return;
    EnsureAllInOneInHistory(times);
    allSales = AskOffers();
    // No offer answered, so the history starts over and the offers are asked a second time. The
    // all-in-one id goes straight back in because clear() removed it too. If the second round is
    // empty as well, the sale is ended instead of picking from an empty list.
    if (allSales.empty()) {
        times->flashSold.clear();
        times->flashSold.push_back(allInOneOfferId);
        allSales = AskOffers();
    }
    if (allSales.empty()) {
        FinishSaleForReal();
        return;
    }
    // A reference into allSales, so the list must not change before the last use of `chosen`
    // below.
    const std::string& chosen =
        allSales[static_cast<size_t>(Random::Range(0, static_cast<int>(allSales.size())))];
    progress->currentSale = chosen;
    times->flashSold.push_back(chosen);
    // Picked but not yet announced: while this is false, ShowOnlyIfFlash hides its child and the
    // section tabs do not select themselves for the offer.
    progress->wasInSale = false;
}

void FlashSale::FinishSale() {
    // One listen at a time, however often the clock asks.
    PuppetMaster::caller().CancelListen("newGameplaySession", Bind<&FlashSale::FinishSaleForReal>());
    PuppetMaster::caller().Listen("newGameplaySession", Bind<&FlashSale::FinishSaleForReal>());
}

void FlashSale::FinishSaleForReal() {
    // Cancelled before the save is looked up, so the listener goes even when there is no Progress.
    // It also makes the end happen once: a listener left behind would wipe a later sale at the
    // next session.
    PuppetMaster::caller().CancelListen("newGameplaySession", Bind<&FlashSale::FinishSaleForReal>());
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    progress->currentSale.clear();
    progress->wasInSale = false;
}

// ---- displays -----------------------------------------------------------------------------

namespace {
TextMesh* TextAmongChildren(const Component& c) {
    TextMesh* text = c.gameObject()->GetComponentInChildren<TextMesh>(true);
    if (text == nullptr) ReportMissingPiece(c, "a text among its children");
    return text;
}
// saleFinish is used as the seconds remaining, not as a point in time. A missing save counts as
// run out.
float SaleSecondsLeft() {
    const Times* times = SaveObject::Get<Times>();
    return times == nullptr ? 0.0f : times->saleFinish;
}
}  // namespace

void FlashSaleUpdateTextWithTime::Update() {
    TextMesh* text = TextAmongChildren(*this);
    if (text == nullptr) return;
    const float left = SaleSecondsLeft();
    // The fraction is cut off, so 59.9 seconds are shown as 59, and the last part of a second is
    // still shown as a running sale with 0 seconds.
    if (left > 0.0f) {
        text->SetText(Localization::Translate("flash sales desc") + " " + UI::Timify(static_cast<int>(left)) +
                      " " + Localization::Translate("flash sales desc2"));
    } else {
        text->SetText("0:00");
    }
}

void GoToFlashButton::Update() {
    TextMesh* text = TextAmongChildren(*this);
    if (text == nullptr) return;
    if (forHoliday) {
        // 86400 seconds make a day and the rest is cut off: 200000 seconds show "2 days", and
        // anything under a day shows "0 days".
        const int days = static_cast<int>(Master::timeTillEventFinished / 86400.0);
        text->SetText(std::to_string(days) + " days");
        return;
    }
    const float left = SaleSecondsLeft();
    if (left > 0.0f) {
        text->SetText(UI::Timify(static_cast<int>(left)));
        return;
    }
    // Run out: the text blinks, one toggle every `flash` + 1 frames.
    if (curFlash <= 0) {
        // With flash at 7, this pass sets 7, the next seven passes count down to 0, and the eighth
        // toggles again. The text itself remembers the phase: empty means "0:00" comes next.
        curFlash = flash;
        text->SetText(text->text().empty() ? "0:00" : "");
    } else {
        --curFlash;
    }
}

// Collects the offer ids of the section's page once, for OnEnable to compare with the current
// sale. Without a page the list stays empty and no sale matches this tab.
void CheckMeIfIHaveFlashSale::Awake() {
    if (UIPage* page = pageToCheck.Get()) {
        for (BuyWithMoneyButton* offer :
             page->gameObject()->GetComponentsInChildren<BuyWithMoneyButton>(true))
            myItems.push_back(offer->myBuy);
    }
    // A piece found under this name replaces the handle. The mark starts hidden, and OnEnable
    // decides whether it shows.
    if (Transform* mark = FindPiece(*this, "myFlash")) myFlash = mark->gameObject();
    if (GameObject* mark = myFlash.Get()) mark->SetActive(false);
}

void CheckMeIfIHaveFlashSale::OnEnable() {
    GameObject* mark = myFlash.Get();
    UIPage* page = pageToCheck.Get();
    // This section follows the holiday event, not the flash sale, so it returns before the saved
    // sale is looked at.
    if (page != nullptr && page->gameObject()->name() == "sc_BuyWithMoneySection4") {
        const bool holiday = Master::isHolidayEvent();
        if (holiday) alreadySent = true;
        if (mark != nullptr) mark->SetActive(holiday);
        return;
    }
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr || !progress->wasInSale) return;
    // The sale belongs to this tab when its offer is among the page's ids; the tab is then
    // selected as well as marked.
    if (std::find(myItems.begin(), myItems.end(), progress->currentSale) != myItems.end()) {
        alreadySent = true;
        gameObject()->SendMessage("Select", true);
        if (mark != nullptr) mark->SetActive(true);
    } else if (mark != nullptr) {
        mark->SetActive(false);
    }
}

void ShowOnlyIfFlash::Awake() {
    if (transform().childCount() > 0)
        go = transform().GetChild(0)->gameObject();
    else
        ReportMissingPiece(*this, "its first child, the one it shows");
    // Listening from Awake on lets the child disappear at once when the sale ends, without waiting
    // for the component to be enabled again.
    noMoreSale_ = PuppetMaster::caller().Listen("NoMoreSale", Handler<void()>([this] {
                                                    if (GameObject* child = go.Get()) child->SetActive(false);
                                                }));
}

void ShowOnlyIfFlash::OnEnable() {
    // With this switch on, enabling leaves the child as it is, and only "NoMoreSale" hides it.
    if (isOnlyNoMoreSale) return;
    const Progress* progress = SaveObject::Get<Progress>();
    GameObject* child = go.Get();
    if (child == nullptr || progress == nullptr) return;
    // Both tests are needed, since checkSale stores an offer before the sale is announced.
    child->SetActive(!progress->currentSale.empty() && progress->wasInSale);
}

// Lists the fields under their data names; curFlash is left out because it is running state. The
// tables are local statics, built on the first call, because the header's registration constant
// calls this during static initialisation.
const StructFields& FieldsOf(const GoToFlashButton*) {
    static const std::vector<FieldInfo> rows = {
        Field<GoToFlashButton, int>("flash", &GoToFlashButton::flash),
        Field<GoToFlashButton, bool>("forHoliday", &GoToFlashButton::forHoliday),
    };
    static const StructFields fields = StructFields::Of<GoToFlashButton>("GoToFlashButton", rows);
    return fields;
}

// Only the page is listed: myItems and the mark are looked up in Awake.
const StructFields& FieldsOf(const CheckMeIfIHaveFlashSale*) {
    static const std::vector<FieldInfo> rows = {
        Reference("pageToCheck", &CheckMeIfIHaveFlashSale::pageToCheck),
    };
    static const StructFields fields =
        StructFields::Of<CheckMeIfIHaveFlashSale>("CheckMeIfIHaveFlashSale", rows);
    return fields;
}

// The child in `go` is not listed, since Awake takes it from the transform.
const StructFields& FieldsOf(const ShowOnlyIfFlash*) {
    static const std::vector<FieldInfo> rows = {
        Field<ShowOnlyIfFlash, bool>("isOnlyNoMoreSale", &ShowOnlyIfFlash::isOnlyNoMoreSale),
    };
    static const StructFields fields = StructFields::Of<ShowOnlyIfFlash>("ShowOnlyIfFlash", rows);
    return fields;
}
