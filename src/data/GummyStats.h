#pragma once

#include <array>

// What the special gummies hand the hero: each special's vertical and horizontal impulses and the
// cash of the cash gummies and the specials' bonus pickups, read at the special's saved level when
// the special needs them. Cash grows in rifts with the run's rift level.
//
// A special's level always lies inside its tables (0 is "not bought"); a level outside them, which
// only a corrupt save can give, takes the nearest end and is logged once per getter.
class GummyStats {
  public:
    GummyStats() = delete;

    // Read at the `Progress` level named above each group.
    // pogo
    static constexpr auto _pogoVertical =
        std::to_array<float>({16, 16, 17.49, 18.99, 20.48, 21.97, 23.47, 24.96});
    static constexpr auto _pogoHorizontal =
        std::to_array<float>({12, 12, 15.167, 18.33, 21.5, 24.667, 27.83, 30});
    // barrel
    static constexpr auto _barrelVertical =
        std::to_array<float>({20, 20, 21.87, 23.73, 25.6, 27.47, 29.33, 31.2});
    static constexpr auto _barrelHorizontal = std::to_array<float>({14, 14, 17, 20, 23, 26, 29, 32});
    // flappy
    static constexpr auto _flappyVertical = std::to_array<float>({7.5, 7.5, 8.34, 9.18, 10.02, 10.86, 11.7});
    static constexpr auto _flappyHorizontal = std::to_array<float>({16, 16, 19.4, 22.8, 26.2, 30.6, 33});
    static constexpr auto _flappyChestCash =
        std::to_array<float>({1, 1500, 10000, 60000, 270000, 1000000, 3150000});
    // drill
    static constexpr auto _drillVertical = std::to_array<float>({18.5, 18.5, 21.09, 23.68, 26.27, 28.86});
    static constexpr auto _drillHorizontal = std::to_array<float>({20, 20, 23.75, 27.5, 31.25, 35});
    static constexpr auto _moleCash = std::to_array<float>({1, 485, 2725, 12600, 47550, 147000});
    // hotPepper
    static constexpr auto _hotPepperVertical = std::to_array<float>({6, 6, 6.672, 7.344, 8.016, 8.688, 9.36});
    static constexpr auto _hotPepperHorizontal = std::to_array<float>({18, 18, 21.2, 24.4, 27.6, 30.8, 34});
    // manboy
    static constexpr auto _manboyVertical = std::to_array<float>({20, 22, 24, 26, 28, 30, 32, 34});
    static constexpr auto _manboyHorizontal = std::to_array<float>({20, 20, 24, 28, 32, 36, 40});
    static constexpr auto _manboyConstantBoost =
        std::to_array<float>({0.06, 0.07, 0.08, 0.09, 0.1, 0.11, 0.12});
    static constexpr auto _manboyCashMinor =
        std::to_array<float>({1200, 1200, 2000, 3000, 5000, 8000, 15000});
    // stickyBall
    static constexpr auto _stickyBallVertical = std::to_array<float>({17.5, 19.95, 22.4, 24.85, 27.3, 30});
    static constexpr auto _stickyBallHorizontal = std::to_array<float>({30, 30, 35, 40, 45, 50});
    static constexpr auto _duplidogSpeedAdd = std::to_array<float>({1.5, 1.8, 2.1, 2.4, 2.7, 3});
    // no level
    static constexpr auto _nyanVertical = std::to_array<float>({30});
    static constexpr auto _nyanHorizontal = std::to_array<float>({40});
    // explosives
    static constexpr auto _airExplosiveVertical =
        std::to_array<float>({7.5, 8.1, 8.7, 9.3, 9.9, 10.5, 11.1, 11.7});
    static constexpr auto _explosiveVertical =
        std::to_array<float>({12.5, 13.5, 14.5, 15.5, 16.5, 17.5, 18.5, 19.5});
    static constexpr auto _explosiveHorizontal =
        std::to_array<float>({15, 16.43, 17.86, 19.29, 20.71, 22.14, 23.57, 25});
    // always read at entry 1, whatever the level
    static constexpr auto _duplidogTime = std::to_array<int>({300, 330, 360, 390, 420, 450});
    // balloon
    static constexpr auto _fireworkVertical =
        std::to_array<float>({7.5, 8.1, 8.7, 9.3, 9.9, 10.5, 11.1, 11.7});
    static constexpr auto _fireworkHorizontal =
        std::to_array<float>({5, 5.71, 6.43, 7.14, 7.86, 8.57, 9.29, 10});
    // cashFilled
    static constexpr auto _cashFilled =
        std::to_array<float>({50, 100, 500, 3500, 20000, 90000, 340000, 1000000});
    // corruptedCop
    static constexpr auto _corruptedCop = std::to_array<int>({1, 2, 2, 3, 3, 4, 4, 5});

    static float pogoVertical();
    static float pogoHorizontal();
    static float barrelVertical();
    static float barrelHorizontal();
    static float flappyVertical();
    static float flappyHorizontal();
    // Pays the flappy chest and the genie card.
    static float flappyChestCash();
    static float drillVertical();
    static float drillHorizontal();
    // Pays the worm diamonds.
    static float moleCash();
    static float hotPepperVertical();
    static float hotPepperHorizontal();
    static float manboyVertical();
    static float manboyHorizontal();
    // The manboy's steady push each update.
    static float manboyConstantBoost();
    // Pays each minor manboy item.
    static float manboyCashMinor();
    static float stickyBallVertical();
    static float stickyBallHorizontal();
    static float nyanVertical();
    static float nyanHorizontal();
    static float airExplosiveVertical();
    // The flying exploder shares the walking one's horizontal table.
    static float airExplosiveHorizontal();
    static float explosiveVertical();
    static float explosiveHorizontal();
    // The dupli dog's duration in fixed ticks, the same at every level.
    static int dupliDogTime();
    // Speed the dupli dog adds on each landing.
    static float duplidogSpeedAdd();
    static float fireworkVertical();
    static float fireworkHorizontal();
    // The walking cash gummy (and the tomato counter); the flying one pays half as much again.
    static float cashGummy();
    static float airCashGummy();
    // The cash bags pay what the walking cash gummy pays.
    static float pricklyCash();
    // The number of pieces of the good-police escalator.
    static int corruptedCop();
};
