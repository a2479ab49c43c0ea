#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where a mission stands. Saved as its integer value, so the numbers never change.
enum class Mission2State : int32_t {
    notInitialized = 0,
    achievement = 1,   // an achievement that is still counting
    selected = 2,      // in one of the three slots, counting
    available = 3,     // unlocked and not picked yet
    locked = 4,        // one of its lock ids is closed
    accomplished = 5,  // goal reached
    finished = 6,      // collected
};

// The saved part of a mission. One record is shared by its mission and by the saved list of
// active missions: the mission changes it in place and the next save writes what it holds, so
// lists keep records through `Mission2DataRef`, never by value.
struct Mission2Data {
    static constexpr int noSlot = -100;

    float progress = 0.0f;
    Mission2State state = Mission2State::notInitialized;
    std::string id;
    int _slotIndex = noSlot;
    std::vector<std::string> customVarsKeys;  // names of the saved custom values
    std::vector<float> customVarsValues;      // their values, same positions

    // Slots 0..2; -10 for every achievement; -100 no slot yet; -2 collected or dropped.
    int slotIndex() const { return _slotIndex; }
    void setSlotIndex(int slot) { _slotIndex = slot; }

    // A custom value by name; a name not present yet is added with 0 (so reading adds it).
    float& operator[](std::string_view key);

    bool operator==(const Mission2Data&) const = default;
};

using Mission2DataRef = std::shared_ptr<Mission2Data>;
