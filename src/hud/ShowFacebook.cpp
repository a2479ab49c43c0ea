/*
 * Each widget's OnUpdate looks up the entry through Linked and writes one piece of it to a
 * component on its own object. The entry is fetched anew on each call, so a row can change friend
 * and be redrawn by calling OnUpdate again. With no link, no entry or no target component, a
 * widget leaves what it shows as it is.
 */
#include "hud/ShowFacebook.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "services/FacebookEntry.h"

std::shared_ptr<FacebookEntry> ShowFacebook::Linked() const {
    const FacebookEntryLink* link = gameObject()->GetComponentInParent<FacebookEntryLink>();
    return link != nullptr ? link->entry() : nullptr;
}

TextMesh* ShowFacebook::Text() const {
    return gameObject()->GetComponent<TextMesh>();
}

void ShowFacebookFace::OnUpdate() {
    const std::shared_ptr<FacebookEntry> entry = Linked();
    SpriteRenderer* renderer = gameObject()->GetComponent<SpriteRenderer>();
    if (entry != nullptr && renderer != nullptr) entry->ShowFace(renderer);
}

// Restarts at size 10 so that a short name grows back after a long one, then measures before each
// step down. A half width of exactly 244 fits; size 5 is the floor and is not measured.
void ShowNameLeaderboard::Fit(TextMesh& text, const std::string& name) {
    text.SetCharacterSize(10.0f);
    text.SetText(name);
    for (const float smaller : std::array<float, 4>{9.0f, 7.5f, 6.0f, 5.0f}) {
        if (text.bounds().extents.x <= kMaxHalfWidth) return;
        text.SetCharacterSize(smaller);
    }
}

void ShowNameLeaderboard::OnUpdate() {
    const std::shared_ptr<FacebookEntry> entry = Linked();
    if (TextMesh* text = Text(); text != nullptr && entry != nullptr) Fit(*text, entry->name);
}

void ShowRankLeaderboard::OnUpdate() {
    const std::shared_ptr<FacebookEntry> entry = Linked();
    if (TextMesh* text = Text(); text != nullptr && entry != nullptr)
        text->SetText(std::to_string(entry->rank));
}

void ShowScoreLeaderboard::OnUpdate() {
    const std::shared_ptr<FacebookEntry> entry = Linked();
    if (TextMesh* text = Text(); text != nullptr && entry != nullptr)
        text->SetText(entry->score + Localization::Translate("debrief distance mesure"));
}
