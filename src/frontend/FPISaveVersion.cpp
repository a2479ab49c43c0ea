#include "data/Master.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/RealTimeClock.h"
#include "data/Times.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/CheckedNumbers.h"
#include "frontend/FPI.h"

std::vector<Vector2> FPI::bonusPercentAppear() {
    std::vector<Vector2> pairs;
    bonusPercentAppear(pairs);
    return pairs;
}

void FPI::SetBonusPercentAppear(const std::vector<Vector2>& pairs) {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    // Written in place: the pinata sets them at every card it deals.
    std::vector<float>& codes = progress->bonusPercentAppear1;
    std::vector<float>& weights = progress->bonusPercentAppear2;
    codes.resize(pairs.size());
    weights.resize(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        codes[i] = pairs[i].x;
        weights[i] = pairs[i].y;
    }
}

void FPI::bonusPercentAppear(std::vector<Vector2>& into) {
    into.clear();
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    const auto& codes = progress->bonusPercentAppear1;
    const auto& weights = progress->bonusPercentAppear2;
    // A save whose lists differ in length pairs what it can; a missing weight reads as 0.
    for (size_t i = 0; i < codes.size(); ++i)
        into.emplace_back(codes[i], i < weights.size() ? weights[i] : 0.0f);
}

void FPI::CheckIfLatestVersion() {
    PlexStats* plex = SaveObject::Get<PlexStats>();
    Progress* progress = SaveObject::Get<Progress>();
    Times* times = SaveObject::Get<Times>();
    MissionSave* missions = SaveObject::Get<MissionSave>();
    if (plex == nullptr || progress == nullptr || times == nullptr || missions == nullptr) return;
    const int stored = plex->version;
    if (stored != Master::version && stored != 0) {
        SetBonusPercentAppear({});
        if (stored <= 3) {
            const double offset = times->lastPinataTick - times->now;
            if (RealTimeClock* clock = RealTimeClock::instance()) clock->UpdateTimeInside();
            times->lastPinataTick = times->now + static_cast<double>(static_cast<float>(offset));
        }
        if (stored <= 5) {
            if (progress->rift > 0) {
                progress->recipesSeen = true;
                progress->candyGiveaway = progress->rift;
                progress->hadTuto = true;
            }
            float levelsBought = 0.0f;
            for (const Vector2& answer : Master::caller().Echo<Vector2>("checkBoughtAdvancement"))
                levelsBought += answer.x;
            // Formed in single precision like every money product; a sum past the 64-bit range
            // keeps the most earnings that can be held rather than turning negative.
            const float earnings = levelsBought * 10000.0f + static_cast<float>(progress->golds);
            plex->earn2 = CheckedNumbers::ToInt64(static_cast<double>(earnings));
            missions->numMissionsAllowed = progress->rift * 3;
            updated = true;
        }
        if (stored <= 8 && progress->rift > 0) {
            progress->reachedTimeAttack = true;
            updated2 = true;
        }
        if (stored <= 10) progress->showNyan = true;  // the bounds 9 and 10 set the same flag
        if (stored <= 11) {
            plex->NL = progress->revizPlayed ? 15 : 25;
            plex->firstCharge = true;
            plex->NLM = 3.0f;
        }
    }
    plex->version = Master::version;
    // A pinata timer an hour in the future means the device clock went back.
    if (times->lastPinataTick > times->now + 3600.0) {
        times->lastPinataTick = times->now;
        times->pinataReady = true;
    }
    if (progress->unlockedRecipes.size() >= 2 && progress->kirbyLevel == 0) updated3 = true;
}
