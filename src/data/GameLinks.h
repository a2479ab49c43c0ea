#pragma once

#include <optional>

// The save, the stats tables and the missions sit below the run, the hero, the front end and the
// shop, so they never include them. The few things they need to know of a session in play, and
// the few requests they send up, go through this table instead. run/DataLinks.cpp fills it before
// main runs, and every program that holds the game links that file, so the answers never depend
// on which other objects a program happened to pull in. Each entry reaches its object through
// that object's handle when asked, so nothing here can dangle. An entry nobody filled answers as
// between sessions with no hero and no front end on screen, and a request to nobody does nothing.
struct GameLinks {
    // Where the run stands: its door step and rift level (both 0 between sessions).
    struct RunPlace {
        int step = 0;
        int rift = 0;
    };

    // The run.
    bool (*ingame)() = [] { return false; };
    RunPlace (*runPlace)() = [] { return RunPlace{}; };
    int (*genieHave)() = [] { return 0; };
    // The run's scroll speed, absent between sessions.
    std::optional<float> (*runSpeed)() = [] { return std::optional<float>(); };
    void (*initializeGameMaster)() = [] {};

    // The hero.
    bool (*heroPresent)() = [] { return false; };
    bool (*heroIsReviz)() = [] { return false; };
    // The hero's own timeline scale; 1 without a hero or a timeline.
    float (*heroTimeScale)() = [] { return 1.0f; };

    // The front end and the shop.
    // The front end's run length, absent while there is no front end.
    std::optional<float> (*frontEndTotalDistance)() = [] { return std::optional<float>(); };
    void (*saveRefreshed)() = [] {};
    // The double-money countdown moved: the open shop redraws its consumables.
    void (*consumablesTicked)() = [] {};
    void (*enterFlashSale)() = [] {};
    void (*finishSale)() = [] {};
    void (*finishSaleForReal)() = [] {};
};

// Constant-initialised, so it holds its defaults before any code at all runs.
inline constinit GameLinks gameLinks{};
