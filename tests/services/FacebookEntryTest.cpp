/*
 * Checks the friend leaderboard: ten rows that show a window of the manager's friend list, links
 * that count where an entry is on screen, and the score, face and template instance an entry keeps
 * for itself. The paging tests put a manager and its rows into the engine, then drive them through
 * LeaderboardEntry's static calls, which take neither as an argument. So the objects have to exist
 * before a page is shown. Rows pass their friend on to display widgets below them, and a counting
 * widget stands in for the real ones.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "hud/ShowFacebook.h"
#include "services/FBManager.h"
#include "services/FacebookEntry.h"

namespace {
// Counts its redraws and remembers the friend its row showed.
class RecordingShow : public ShowFacebook {
  public:
    void OnUpdate() override { ++redraws; }
    int redraws = 0;
};

class FacebookEntryTest : public EngineFixture {
  protected:
    // Friend i is called "friend" plus i and scores i * 10, so friend 3 carries the text "30" and
    // a name alone tells which index a row took. Passing 0 gives a manager with an empty list.
    GS::FBManager* MakeManager(int friends) {
        GameObject* object = GameObject::Create("FBManager");
        GS::FBManager* manager = object->AddComponent<GS::FBManager>();
        for (int i = 0; i < friends; ++i) {
            manager->facebookEntries.push_back(
                std::make_shared<FacebookEntry>("friend" + std::to_string(i), std::to_string(i * 10), "id"));
        }
        Frame();  // the manager is found from its first frame on
        return manager;
    }

    // The ten rows of the page, each with one display widget.
    std::vector<LeaderboardEntry*> MakeRows() {
        std::vector<LeaderboardEntry*> rows;
        for (int i = 0; i < LeaderboardEntry::kRows; ++i) {
            GameObject* row = GameObject::Create("row" + std::to_string(i));
            LeaderboardEntry* entry = row->AddComponent<LeaderboardEntry>();
            // The row's distance from the first friend shown: when the page starts at 15, the row
            // with 4 shows friend19.
            entry->diffIndex = i;
            GameObject* widget = GameObject::Create("name");
            widget->transform().SetParent(&row->transform());
            widget->AddComponent<RecordingShow>();
            rows.push_back(entry);
        }
        return rows;
    }

    // The names the active rows show, top to bottom.
    static std::vector<std::string> Shown(const std::vector<LeaderboardEntry*>& rows) {
        std::vector<std::string> names;
        for (LeaderboardEntry* row : rows) {
            // A hidden row does not count even if it still holds an entry, and neither does an
            // active row without one.
            if (row->gameObject()->activeSelf() && row->entry()) names.push_back(row->entry()->name);
        }
        return names;
    }
};

// Both ends are included, so Friends(15, 24) gives ten names.
std::vector<std::string> Friends(int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back("friend" + std::to_string(i));
    return names;
}
}  // namespace

TEST_F(FacebookEntryTest, PagingKeepsTenRowsOfFriendsWithinTheList) {
    struct Case {
        int friends;
        int index;
        int firstShown;
        std::vector<std::string> shown;
    };
    // The start is held to a full page where the list allows one: 25 friends from 20 start at 25 -
    // 10 = 15, and -4 becomes 0. With 5 friends the start is 0 and the last five rows stay hidden.
    const Case cases[] = {
        {25, 20, 15, Friends(15, 24)},
        {25, 3, 3, Friends(3, 12)},
        {25, -4, 0, Friends(0, 9)},
        {5, 3, 0, Friends(0, 4)},
        {0, 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.friends) + " friends from " + std::to_string(c.index));
        // Clears the objects of the case before, so that its manager and rows do not answer for
        // this one.
        Engine::Reset();
        MakeManager(c.friends);
        const std::vector<LeaderboardEntry*> rows = MakeRows();
        LeaderboardEntry::ShowWithFirstIndex(c.index);
        EXPECT_EQ(LeaderboardEntry::firstShown, c.firstShown);
        EXPECT_EQ(Shown(rows), c.shown);
        EXPECT_EQ(LeaderboardEntry::CanScrollDown(), c.firstShown + 10 < c.friends);
        EXPECT_EQ(LeaderboardEntry::CanScrollUp(), c.firstShown > 0);
    }
}

TEST_F(FacebookEntryTest, ARowGivenAFriendRedrawsItsWidgets) {
    MakeManager(12);
    const std::vector<LeaderboardEntry*> rows = MakeRows();
    LeaderboardEntry::ShowWithFirstIndex(0);
    LeaderboardEntry::ShowWithFirstIndex(2);
    auto* widget = rows[0]->gameObject()->GetComponentInChildren<RecordingShow>();
    // One redraw for each page: the top row was given friend0 and then friend2.
    EXPECT_EQ(widget->redraws, 2);
    EXPECT_EQ(rows[0]->entry()->name, "friend2");
}

TEST_F(FacebookEntryTest, WithoutAManagerEveryRowHidesAndNothingScrolls) {
    const std::vector<LeaderboardEntry*> rows = MakeRows();
    LeaderboardEntry::FirstShow();
    EXPECT_TRUE(Shown(rows).empty());
    EXPECT_FALSE(LeaderboardEntry::CanScrollDown());
    EXPECT_FALSE(LeaderboardEntry::CanScrollUp());
}

TEST_F(FacebookEntryTest, LinksCountTheEnabledObjectsShowingAnEntry) {
    auto entry = std::make_shared<FacebookEntry>("amigo", "10", "id");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<FacebookEntryLink>()->SetEntry(entry);
    b->AddComponent<FacebookEntryLink>()->SetEntry(entry);
    EXPECT_EQ(entry->shown, 2);
    // Switching the object off only stops the count. The link keeps its entry, so switching it on
    // again counts without another SetEntry.
    a->SetActive(false);
    EXPECT_EQ(entry->shown, 1);
    a->SetActive(true);
    EXPECT_EQ(entry->shown, 2);
    b->GetComponent<FacebookEntryLink>()->SetEntry(nullptr);
    EXPECT_EQ(entry->shown, 1);
}

TEST_F(FacebookEntryTest, AnEntryHasOneInstancePerTemplate) {
    Templates::Register("ui/friendCard", [] { return GameObject::Create("friendCard"); });
    auto entry = std::make_shared<FacebookEntry>("amigo", "10", "id");
    GameObject* first = entry->GetGameObject("ui/friendCard");
    ASSERT_NE(first, nullptr);
    // The second request for the same path hands back the first object instead of creating
    // another.
    EXPECT_EQ(entry->GetGameObject("ui/friendCard"), first);
    EXPECT_EQ(first->GetComponent<FacebookEntryLink>()->entry(), entry);
}

TEST_F(FacebookEntryTest, ScoreIsParsedShownWithCommasAndOnlyEverRises) {
    struct Case {
        const char* text;
        int score;
        const char* shown;
    };
    // Text that is not wholly a number reads as 0, not as its leading digits: "12ab" does not
    // become 12.
    const Case cases[] = {{"1234567", 1234567, "1,234,567"}, {"12ab", 0, "0"}, {"", 0, "0"}};
    for (const Case& c : cases) {
        FacebookEntry entry("amigo", c.text, "id");
        EXPECT_EQ(entry.scoreInt, c.score);
        EXPECT_EQ(entry.score, c.shown);
    }
    FacebookEntry entry("amigo", "500", "id");
    // A score below the present 500 is dropped, while 1500 replaces both the number and its text.
    entry.SetScore(200);
    EXPECT_EQ(entry.scoreInt, 500);
    entry.SetScore(1500);
    EXPECT_EQ(entry.score, "1,500");
}

TEST_F(FacebookEntryTest, FacesOfEntriesShownNowhereAreReleasedOnceThirtyAreLoaded) {
    std::vector<std::unique_ptr<FacebookEntry>> entries;
    for (int i = 0; i < FacebookEntry::kNumberOfFaceMax; ++i) {
        entries.push_back(std::make_unique<FacebookEntry>("f", "1", "id"));
        entries.back()->face = "face";
        // Every other entry is on screen.
        entries.back()->shown = i % 2;
    }
    // One load short of the limit, nothing is released yet. The last entry's load then empties the
    // faces with a shown count of 0, the even indices, and leaves the odd ones.
    for (size_t i = 0; i + 1 < entries.size(); ++i) entries[i]->FinishedLoading();
    EXPECT_EQ(entries[0]->face, "face");
    entries.back()->FinishedLoading();
    EXPECT_TRUE(entries[0]->face.empty());
    EXPECT_EQ(entries[1]->face, "face");
    EXPECT_EQ(FacebookEntry::shownEntries().size(), entries.size() / 2);
}
