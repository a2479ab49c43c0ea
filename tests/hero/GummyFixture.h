#pragma once

#include <cstdint>
#include <string>

#include "data/PlayerStatsZF.h"
#include "effects/Currency.h"
#include "engine/GameObject.h"
#include "entities/BasicEnemy.h"
#include "entities/BasicRingOpponent.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/HeroFixture.h"
#include "run/GameMaster.h"

// A started run with its hero in the air, and gummies taken from their pools on demand. The
// gummies' own frame motion is stopped so a test steps them by hand.
class GummyFixture : public HeroFixture {
  protected:
    // The run's cash, the coins still on their way to the hero included (coins pay as they
    // reach the hero; the debrief counts the ones in flight too).
    static int64_t MoneyWithCoinsInFlight() {
        Currency::PayEveryCoinInFlight();
        return GameMaster::playerStats->killMoney();
    }
    void SetUp() override {
        HeroFixture::SetUp();
        savedTimeScale_ = GameHelper::timeTimeScale;
        GameHelper::timeTimeScale = 1;
    }
    void TearDown() override {
        GameHelper::timeTimeScale = savedTimeScale_;
        HeroFixture::TearDown();
    }

    MainChar* Flying(float height, float speed, float vY) {
        MainChar* hero = BeginWith("quesoroMoxen");
        if (hero == nullptr) return nullptr;
        if (BasicRingOpponent* opponent = BasicRingOpponent::inst.Get()) opponent->coll->SetEnabled(false);
        hero->BeginBeginBeginGame();
        hero->y(height);
        hero->vY = vY;
        hero->generalSpeed(speed);
        return hero;
    }

    static GameHelper& Run() { return *GameHelper::instance.Get(); }

    // A gummy of that template at the position, set up by its spawner's call, standing still.
    static BasicEnemy* Take(const std::string& path, Vector3 at) {
        GameObject* go = Puppet::instantiate(path, at);
        if (go == nullptr) return nullptr;
        BasicEnemy* e = go->GetComponent<BasicEnemy>();
        if (e == nullptr) return nullptr;
        // A new object enters the field on its first frame.
        Frame();
        e->init2(1);
        go->transform().SetPosition(at);
        Hold(e);
        return e;
    }

    static void Hold(BasicEnemy* e) {
        if (Puppet* p = e->pup()) p->CancelUpdate("mainUpdate");
    }

  private:
    float savedTimeScale_ = 0;
};
