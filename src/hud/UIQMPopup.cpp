/*
 * Fills a card popup with translated texts, a picture and a matching frame, then shows it. Show
 * sends two particular pictures to a full-screen reveal page after a wait, and all others straight
 * to ShowCard. During that wait the card's strings live in held_, from which the card is shown if
 * the reveal page cannot be found. The buttons end in Yes and No, which call whatever callbacks
 * the last card brought.
 */
#include "hud/UIQMPopup.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/ComponentTypes.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "hud/VanimForPage.h"
#include "ui/UI.h"

void UIQMPopup::Awake2() {
    UIPage::Awake2();
    if (auto* clip = gameObject()->GetComponent<Vanim2PartsPopup>()) clip->Awake2();
}

// The first match wins, so the order of the tests matters: a name holding both "gummy" and "qm" is
// pink, not blue. A name that matches nothing, an empty one included, is turquoise. The words are
// literals, so the returned view stays valid.
std::pair<int, std::string_view> UIQMPopup::CardColorOf(std::string_view image) {
    auto has = [&](std::string_view part) { return image.find(part) != std::string_view::npos; };
    if (has("gummy")) return {4, "pink"};
    if (has("qm")) return {0, "blue"};
    if (has("consumables")) return {1, "green"};
    if (has("stopwatch")) return {6, "purple"};
    if (has("premium") || has("opponent")) return {5, "orange"};
    return {2, "turquoise"};
}

void UIQMPopup::Show(std::string_view title, std::string_view card, std::string_view description,
                     std::string_view image, std::function<void(UIItem*)> yes,
                     std::function<void(UIItem*)> no) {
    // The two unlockable heroes get their full-screen reveal instead of a card.
    const char* reveal = image == "ui_icon_large_qm_dovadivuv" ? "sc_dovadivuvReveal"
                         : image == "ui_icon_large_qm_reviz"   ? "sc_revizReveal"
                                                               : nullptr;
    if (reveal != nullptr) {
        Handle<UIQMPopup> self(this);
        // The arguments are views that may not outlive this call, while the action runs later, so
        // the strings are copied. The page name needs no copy, as it points to a literal.
        held_.title.assign(title);
        held_.card.assign(card);
        held_.description.assign(description);
        held_.image.assign(image);
        PuppetMaster::WaitToDo(
            [page = reveal, self] {
                if (UIPage* shown = UI::GetPage(page)) {
                    shown->Show();
                    return;
                }
                // The reveal is what hands the debrief on to its next unlock; without it the
                // hero is announced on the card, whose closing does the same.
                Log::Warning(std::string("No page ") + page + ": the new hero is shown on the card");
                if (UIQMPopup* popup = self.Get()) {
                    const HeldCard& h = popup->held_;
                    // The callbacks given to Show are not carried through the wait; this card gets
                    // empty ones.
                    popup->ShowCard(h.title, h.card, h.description, h.image, {}, {});
                }
            },
            49, std::nullopt, GameState::Generic, 0, UpdatePhase::Fixed);
        return;
    }
    ShowCard(title, card, description, image, std::move(yes), std::move(no));
}

// The texts are written in place and the card's sprite name is put together on the stack: a
// debrief shows one card after another.
void UIQMPopup::ShowCard(std::string_view title, std::string_view card, std::string_view description,
                         std::string_view image, std::function<void(UIItem*)> yes,
                         std::function<void(UIItem*)> no) {
    // Replaced even by empty ones, so that an earlier card's callbacks cannot answer for this
    // card.
    yesCallback = std::move(yes);
    noCallback = std::move(no);
    if (TextMesh* t = titleText.Get()) t->AssignText(Localization::TranslateView(title));
    if (TextMesh* t = cardText.Get()) t->AssignText(Localization::TranslateView(card));
    if (TextMesh* t = descriptionText.Get()) t->AssignText(Localization::TranslateView(description));
    if (Sprite* s = imageSprite.Get()) s->SetSprite(image);
    const auto [entry, word] = CardColorOf(image);
    // With too few entries in `colors` the caption keeps the colour it had. Purple, entry 6, needs
    // at least seven.
    if (TextMesh* t = cardText.Get(); t != nullptr && entry < static_cast<int>(colors.size()))
        t->SetColor(colors[static_cast<size_t>(entry)]);
    if (Sprite* s = cardSprite.Get()) {
        constexpr std::string_view kPrefix = "ui_card_large_full_";
        // Room for the 19 characters of the prefix and a word of up to 16; "turquoise" makes 28 of
        // 35. The length is not checked, so a longer word added to CardColorOf needs a larger
        // buffer.
        std::array<char, kPrefix.size() + 16> name{};
        const size_t length = kPrefix.size() + word.size();
        std::copy(kPrefix.begin(), kPrefix.end(), name.begin());
        std::copy(word.begin(), word.end(), name.begin() + static_cast<std::ptrdiff_t>(kPrefix.size()));
        s->SetSprite(std::string_view(name.data(), length));
    }
    // Comes last, so the page does not appear with the previous card's contents.
    UIPage::Show(false);
}

void UIQMPopup::Yes() {
    // The callback gets this popup as its item and stays set after the call, until the next card
    // replaces it.
    if (yesCallback) yesCallback(this);
}

void UIQMPopup::No() {
    if (noCallback) noCallback(this);
}

const StructFields& FieldsOf(const UIQMPopup*) {
    using P = UIQMPopup;
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    // `group` is inherited, hence its row names UIPage as the owner.
    static const std::vector<FieldInfo> rows = {
        Field<UIPage, std::string>("group", &UIPage::group),
        Reference("titleText", &P::titleText),
        Reference("cardText", &P::cardText),
        Reference("descriptionText", &P::descriptionText),
        Reference("imageSprite", &P::imageSprite),
        Reference("cardSprite", &P::cardSprite),
        Field<P, std::vector<Color>>("colors", &P::colors),
    };
    static const StructFields fields = StructFields::Of<P>("UIQMPopup", rows);
    return fields;
}
