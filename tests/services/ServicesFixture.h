#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "engine/Adverts.h"
#include "engine/AndroidBridge.h"
#include "engine/Consent.h"
#include "engine/GameObject.h"
#include "engine/GamesServices.h"
#include "engine/Permissions.h"
#include "engine/Preferences.h"
#include "engine/PublisherSdk.h"
#include "framework/SaveObject.h"
#include "services/PlexivaneGameObject.h"

// An empty preferences store, the save template, every platform service a fresh recording one
// (the games services signed out), and helpers to bring the glue up as the first scene does.
class ServicesFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Preferences::DeleteAll();
        GamesServices::Reset();
        RegisterSaveTemplate();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GamesServices::Reset();
        PublisherSdk::SetBackend(nullptr);
        Adverts::SetBackend(nullptr);
        Consent::SetBackend(nullptr);
        AndroidBridge::SetBackend(nullptr);
        Permissions::SetBackend(nullptr);
        Preferences::DeleteAll();
    }

    static PlexivaneGameObject* StartGlue() {
        GameObject* object = GameObject::Create("PlexivaneGameObject");
        return object->AddComponent<PlexivaneGameObject>();
    }

    static RecordingPublisherSdkBackend& sdk() { return *PublisherSdk::Recording(); }
    static RecordingAdvertsBackend& adverts() { return *Adverts::Recording(); }
    static RecordingConsentBackend& consent() { return *Consent::Recording(); }
    static RecordingAndroidBridgeBackend& bridge() { return *AndroidBridge::Recording(); }
    static LocalGamesServices& games() { return static_cast<LocalGamesServices&>(GamesServices::Get()); }

    // The bridge calls of one method, oldest first.
    static std::vector<BridgeCall> CallsOf(const std::string& method) {
        std::vector<BridgeCall> found;
        for (const BridgeCall& call : bridge().calls) {
            if (call.method == method) found.push_back(call);
        }
        return found;
    }
    // The event text of every analytics event of that name, oldest first.
    static std::vector<std::string> EventsNamed(const std::string& name) {
        std::vector<std::string> found;
        for (const BridgeCall& call : CallsOf("PlexivaneAPIAnalyticsAddEvent")) {
            if (std::get<std::string>(call.arguments.at(0)) == name)
                found.push_back(std::get<std::string>(call.arguments.at(1)));
        }
        return found;
    }
};
