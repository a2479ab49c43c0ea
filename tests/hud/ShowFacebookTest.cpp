/*
 * Checks how leaderboard rows write a friend's data into text meshes: long names are drawn
 * smaller, and the rank and score come from the entry linked to the row. The link sits on the row
 * and the widgets on its children, so one entry serves them all.
 */
#include "hud/ShowFacebook.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "services/FacebookEntry.h"

namespace {

class ShowFacebookTest : public EngineFixture {};

TEST_F(ShowFacebookTest, LongNamesShrinkStepByStepButAreNeverCut) {
    struct Case {
        int letters;
        float size;
    };
    // A default-font letter is 0.6 of the size wide: half-widths of 3, 2.7, 2.25 and 1.8 a
    // letter at sizes 10, 9, 7.5 and 6.
    const Case cases[] = {{20, 10.0f}, {82, 9.0f}, {100, 7.5f}, {130, 6.0f}, {200, 5.0f}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("name");
        TextMesh* text = go->AddComponent<TextMesh>();
        const std::string name(static_cast<size_t>(c.letters), 'a');
        ShowNameLeaderboard::Fit(*text, name);
        EXPECT_FLOAT_EQ(text->characterSize(), c.size) << c.letters;
        EXPECT_EQ(text->text(), name);
    }
}

TEST_F(ShowFacebookTest, RowWidgetsDrawTheLinkedFriendOnTheirFirstFrame) {
    GameObject* row = GameObject::Create("row");
    row->SetActive(false);
    auto* link = row->AddComponent<FacebookEntryLink>();
    auto child = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&row->transform(), false);
        return go->AddComponent<TextMesh>();
    };
    TextMesh* rank = child("rank");
    rank->gameObject()->AddComponent<ShowRankLeaderboard>();
    TextMesh* score = child("score");
    score->gameObject()->AddComponent<ShowScoreLeaderboard>();
    auto entry = std::make_shared<FacebookEntry>("Ana", "12,345", "id1");
    entry->rank = 3;
    link->SetEntry(entry);
    row->SetActive(true);
    Frame();
    EXPECT_EQ(rank->text(), "3");
    // A search that may match only at position 0 is a test for a prefix, so the widget is free to
    // write something after the score.
    EXPECT_EQ(score->text().rfind(entry->score, 0), 0u) << score->text() << " / " << entry->score;
}

}  // namespace
