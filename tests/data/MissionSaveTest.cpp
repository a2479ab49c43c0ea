/*
 * Checks the save text of mission records in both directions: which keys a record writes, and
 * which spellings are accepted when it is read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/MissionSave.h"
#include "framework/SaveText.h"

namespace {

Mission2DataRef Mission(const char* id, int slot) {
    auto data = std::make_shared<Mission2Data>();
    data->id = id;
    data->state = Mission2State::selected;
    data->progress = 0.5f;
    data->setSlotIndex(slot);
    return data;
}

// A set slot appears as "_slotIndex" among the fields and as "slotIndex" after the custom
// variables. A record with noSlot writes neither key.
TEST(MissionSaveTest, SlotIsWrittenTwiceOnceSetAndNotAtAllBefore) {
    MissionSave save;
    save.activeMissions = {Mission("m_1", 2), Mission("m_2", Mission2Data::noSlot)};
    const std::string text = SaveText::Write(save);
    EXPECT_NE(
        text.find("{\"___i\":\"Mission2Data\",\"progress\":0.50000000,\"state\":2,\"id\":\"m_1\","
                  "\"_slotIndex\":2,\"customVarsKeys\":{\"___i\":\"List<string>\",\"___contents\":[]},"
                  "\"customVarsValues\":{\"___i\":\"List<float>\",\"___contents\":[]},\"slotIndex\":2}"),
        std::string::npos)
        << text;
    // The id is written before both slot keys, so searching from the last record's id skips the
    // keys of the first one.
    const size_t second = text.find("\"m_2\"");
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(text.find("slotIndex", second), std::string::npos);
}

TEST(MissionSaveTest, RecordsReadBackWithStateByNumberOrName) {
    MissionSave save;
    save.activeMissions = {Mission("m_1", 1)};
    (*save.activeMissions[0])["numTokens"] = 3.0f;
    save.finishedIds = {"m_0"};
    MissionSave back;
    SaveText::Read(SaveText::Write(save), back);
    ASSERT_EQ(back.activeMissions.size(), 1u);
    // Compares the records themselves; the pointers differ after a read.
    EXPECT_EQ(*back.activeMissions[0], *save.activeMissions[0]);
    EXPECT_EQ(back.finishedIds, save.finishedIds);

    // The state comes by name here, and "slotIndex" alone is enough to set the slot. Reading into
    // the used object replaces its list, so the size stays 1.
    SaveText::Read(
        "{\"___i\":\"MissionSave\",\"activeMissions\":{\"___i\":\"L\",\"___contents\":["
        "{\"___i\":\"Mission2Data\",\"state\":\"accomplished\",\"slotIndex\":0}]}}",
        back);
    ASSERT_EQ(back.activeMissions.size(), 1u);
    EXPECT_EQ(back.activeMissions[0]->state, Mission2State::accomplished);
    EXPECT_EQ(back.activeMissions[0]->slotIndex(), 0);
}

}  // namespace
