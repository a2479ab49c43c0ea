#pragma once

#include <array>
#include <cstddef>

// A spawn option: how often a special spawner tries to place its gummy and how likely a try is.
struct SO {
    // Smallest and largest gap between two tries, counted on the run's special-spawn counter.
    float minSpawn = 0;
    float maxSpawn = 0;
    // The base chance, 0 to 1, that a try spawns the gummy; 0 never spawns.
    float percentSpawn = 0;

    constexpr SO() = default;
    constexpr SO(float min, float max, float percent) : minSpawn(min), maxSpawn(max), percentSpawn(percent) {}
    constexpr bool operator==(const SO&) const = default;
};

// One option per level, all with the same bounds.
template <std::size_t N>
constexpr std::array<SO, N> SpawnOptions(float minSpawn, float maxSpawn, const float (&percentSpawn)[N]) {
    std::array<SO, N> options;
    for (std::size_t i = 0; i < N; ++i) options[i] = SO(minSpawn, maxSpawn, percentSpawn[i]);
    return options;
}

// How often each special and bonus gummy can appear, by the special's saved level: a special not
// bought (level 0) gets no chance, and each level raises it. The speed-boost and bonus options
// start above zero, so the exploding, cash and balloon gummies appear before any upgrade.
//
// Each getter hands out a copy: the level timeline scales what it takes, and that must never reach
// the table. A level outside an array takes its nearest end and is logged once per getter.
class SpawnStats {
  public:
    SpawnStats() = delete;

    // Distance bounds of the options, on the special-spawn counter.
    static constexpr int miniGameMin = 8000;
    static constexpr int miniGameMax = 47000;
    static constexpr int soRareMin = 40000;
    static constexpr int soRareMax = 135000;
    static constexpr int spdBoostMin = 6000;
    static constexpr int spdBoostMax = 31000;
    static constexpr int bonusMin = 4500;
    static constexpr int bonusMax = 26000;
    static constexpr int nyanMin = 22000;
    static constexpr int nyanMax = 85000;
    static constexpr int never = 999999999;
    // The hot pepper's bounds are this much wider than the other mini-games'.
    static constexpr float pricklyMult = 1.2f;

    static SO pogoSpawn();
    static SO barrelSpawn();
    static SO flappySpawn();
    static SO drillSpawn();
    static SO policeGoodSpawn();
    static SO hotPepperSpawn();
    static SO manboySpawn();
    static SO honeyPotSpawn();
    // Only while the genie glitch is on.
    static SO genieSpawn();
    static SO kirbySpawn();
    // Only during a holiday event.
    static SO nyanSpawn();
    static SO rareHolidaySpawn();
    static SO explosiveWalker();
    static SO explosiveFlyer();
    static SO cashWalker();
    static SO cashFlyer();
    static SO balloonSpawn();

  private:
    // Options by level, index 0 first.
    static constexpr auto _gummyMiniGameSpawns =
        SpawnOptions(miniGameMin, miniGameMax, {0, 0.6, 0.61, 0.62, 0.63, 0.64, 0.65, 0.66});
    static constexpr auto _gummyMiniGameSpawns2 = SpawnOptions(
        miniGameMin * pricklyMult, miniGameMax* pricklyMult, {0, 0.55, 0.56, 0.57, 0.58, 0.59, 0.6, 0.61});
    static constexpr auto _gummyKirbySpawns = SpawnOptions(soRareMin, soRareMax, {0, 0.7});
    static constexpr auto _gummySoRareSpawns =
        SpawnOptions(soRareMin, soRareMax, {0, 0.6, 0.6125, 0.625, 0.6375, 0.65, 0.6625, 0.675});
    static constexpr auto _gummyNyanSpawns = SpawnOptions(nyanMin, nyanMax, {0, 0.6});
    // Outside a holiday its gummy never comes at all.
    static constexpr std::array<SO, 2> _rareHolidaySpawns = {{
        {static_cast<float>(never), static_cast<float>(never), 0},
        {static_cast<float>(nyanMin), static_cast<float>(nyanMax), 0.6f},
    }};
    static constexpr auto _gummySpdBoostSpawn =
        SpawnOptions(spdBoostMin, spdBoostMax, {0.45, 0.46, 0.47, 0.48, 0.49, 0.5, 0.51, 0.52});
    static constexpr auto _gummyBonusSpawns =
        SpawnOptions(bonusMin, bonusMax, {0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.39, 0.4});
};
