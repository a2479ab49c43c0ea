/*
 * Gives each HUD test empty templates, a GameHelper of its own with a blank level, and shortcuts
 * to the saved progress and to child objects; a derived SetUp must call this one first.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Progress.h"
#include "data/StartUpFixture.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "run/BasicLevel.h"
#include "run/GameHelper.h"

// A fresh save and a run state the test owns, with helpers to make stand-in objects.
class HudFixture : public StartUpFixture {
  protected:
    void SetUp() override {
        Templates::Clear();
        StartUpFixture::SetUp();
        run = std::make_unique<GameHelper>();
        // The fixture owns the run; instance only points at it.
        GameHelper::instance = run.get();
        run->currentLevel = std::make_shared<BasicLevel>();
    }
    void TearDown() override {
        // Cleared before the run is destroyed, so instance never refers to a dead object.
        GameHelper::instance.Reset();
        run.reset();
        StartUpFixture::TearDown();
        Templates::Clear();
    }

    static Progress& progress() { return *SaveObject::Get<Progress>(); }

    static GameObject* Child(GameObject* parent, const std::string& name, Vector3 at = {}) {
        GameObject* child = GameObject::Create(name);
        // The child keeps its local values rather than its world place, and at is then set
        // relative to the parent.
        child->transform().SetParent(&parent->transform(), false);
        child->transform().SetLocalPosition(at);
        return child;
    }

    std::unique_ptr<GameHelper> run;
};
