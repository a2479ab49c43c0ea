/*
 * Connects the settings, language and credits screens to the saved Settings object. When the
 * settings page shows, its sliders and language button are filled from the save; in the other
 * direction, the slider, language and quality handlers write the player's choice back and then
 * apply or display it. A language is stored as an index into FPI::languages, while its button is
 * found by a fixed prefix plus the language name, so the two helpers for index and name must agree
 * on that list. Opening the language menu raises a short-lived flag that ChangeLanguage reads to
 * decide whether to close the menu.
 */
#include <string>

#include "data/Settings.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"
#include "ui/UISlider.h"

namespace {
constexpr const char* kLanguageButton = "btChangeLanguage";
constexpr int kHighestQuality = 5;

void ShowPage(const std::string& name) {
    if (UIPage* page = UI::GetPage(name)) page->Show();
}

// The index of a language name, or 0 (English) for a name that is not in the list.
int LanguageIndex(std::string_view name) {
    for (size_t i = 0; i < FPI::languages.size(); ++i) {
        if (name == FPI::languages[i]) return static_cast<int>(i);
    }
    return 0;
}

const char* LanguageName(int index) {
    // The index comes from the save, so one outside the list gives null here instead of reading
    // past its end.
    if (index < 0 || index >= static_cast<int>(FPI::languages.size())) return nullptr;
    return FPI::languages[static_cast<size_t>(index)];
}

UIButton* LanguageButton(int index) {
    const char* name = LanguageName(index);
    if (name == nullptr) return nullptr;
    return UI::GetButton(std::string(kLanguageButton) + name, false);
}

// Takes just the x of the reference and keeps the moved item's own y and z; if either item is
// missing, nothing moves.
void MoveToX(const std::string& moved, const std::string& reference) {
    UIItem* a = UI::Get(moved, false);
    UIItem* b = UI::Get(reference, false);
    if (a == nullptr || b == nullptr) return;
    const Vector3 at = a->transform().position();
    a->transform().SetPosition({b->transform().position().x, at.y, at.z});
}
}  // namespace

void FPI::ShowSettings(UIItem* /*item*/) {
    ShowPage("sc_settings");
}

void FPI::OnShowSettings(UIItem* /*item*/) {
    Settings* settings = SaveObject::Get<Settings>();
    if (settings == nullptr) return;
    if (auto* sfx = UI::Get<UISlider>("SFXSlider", false)) sfx->percent(settings->SFXVol);
    if (auto* bgm = UI::Get<UISlider>("BGMSlider", false)) bgm->percent(settings->BGMVol);
    UIButton* button = LanguageButton(settings->language);
    // A missing button makes StartLanguage run, and the lookup is then repeated because the first
    // result was null.
    if (button == nullptr) {
        StartLanguage(true);
        button = LanguageButton(settings->language);
    }
    if (button != nullptr) button->Select(true);
    MoveToX("bt_Restart", "bt_credits");
    UIItem* restart = UI::Get("bt_Restart", false);
    UIItem* support = UI::Get("bt_support", false);
    UIItem* push = UI::Get("bt_pushNoti", false);
    // The push button takes its x from support and its y and z from restart, so this has to follow
    // the MoveToX call that places restart.
    if (push != nullptr && restart != nullptr && support != nullptr) {
        const Vector3 at = restart->transform().position();
        push->transform().SetPosition({support->transform().position().x, at.y, at.z});
    }
}

void FPI::OnSFXSliderUpdated(UISlider* slider) {
    Settings* settings = SaveObject::Get<Settings>();
    if (slider == nullptr || settings == nullptr) return;
    settings->SFXVol = slider->percent();
    Audio::SetCategoryVolume("SFXMaster", settings->SFXVol);
}

void FPI::OnBGMSliderUpdated(UISlider* slider) {
    Settings* settings = SaveObject::Get<Settings>();
    if (slider == nullptr || settings == nullptr) return;
    settings->BGMVol = slider->percent();
    Audio::SetCategoryVolume("BGMMaster", settings->BGMVol);
}

void FPI::ChangeLanguage(UIItem* item) {
    Settings* settings = SaveObject::Get<Settings>();
    if (item == nullptr || settings == nullptr) return;
    const std::string& name = item->gameObject()->name();
    const size_t at = name.find("Language");
    // "Language" has 8 letters, so the language name starts 8 past the match: in
    // "btChangeLanguage" plus a name, the match is at 8 and the name begins at 16. An item without
    // that word selects index 0.
    settings->language = at == std::string::npos ? 0 : LanguageIndex(std::string_view(name).substr(at + 8));
    SetLanguage();
    if (!whileShow) {
        if (UIPage* menu = UI::GetPage("LanguageMenu", false)) menu->Hide();
    }
}

void FPI::ShowLanguageMenu(UIItem* /*item*/) {
    // From here until the wait below runs out, a ChangeLanguage call still applies its language
    // but leaves the menu open.
    whileShow = true;
    Settings* settings = SaveObject::Get<Settings>();
    const char* current = settings != nullptr ? LanguageName(settings->language) : nullptr;
    if (UIPage* menu = UI::GetPage("LanguageMenu")) {
        menu->Show();
        if (auto* control = menu->gameObject()->GetComponent<UIControl>()) control->UnselectEverything();
    }
    SelectLanguageLaLa(current != nullptr ? current : "");
    Handle<FPI> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (FPI* fpi = self.Get()) fpi->whileShow = false;
        },
        2);
}

void FPI::SelectLanguageLaLa(const std::string& language) {
    UI::caller().Call("UnselectEveryLanguage");
    const std::string name = kLanguageButton + language;
    UIButton* button = UI::GetButton(name, false);
    if (button == nullptr) {
        StartLanguage(true);
        button = UI::GetButton(name, false);
    }
    if (button != nullptr) button->Select(true);
}

void FPI::ChangeQuality(UIItem* item) {
    Settings* settings = SaveObject::Get<Settings>();
    if (settings == nullptr) return;
    const int next = settings->quality + 1;
    // Steps through 0 to 5 and wraps: 2 becomes 3, and 5 gives 6, which is past the highest and
    // becomes 0. The new value is stored even when there is no item whose label could show it.
    settings->quality = next > kHighestQuality ? 0 : next;
    if (item == nullptr) return;
    if (auto* text = item->gameObject()->GetComponentInChildren<TextMesh>(true))
        text->SetText(std::to_string(settings->quality));
}

void FPI::CreditPopup(UIItem* /*item*/) {
    ShowPage("sc_credits");
}
