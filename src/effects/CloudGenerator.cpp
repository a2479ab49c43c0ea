/*
 * Creates scenery by distance travelled: on each update a generator takes its movement since lPosX
 * off a random distance and drops a piece when that runs out. Start has to set lPosX first, or the
 * first update would count the generator's whole distance from 0 as movement. Clouds return to
 * their pool by themselves, while BGPaneAdjust works once, at its start.
 */
#include "effects/CloudGenerator.h"

#include <algorithm>

#include "effects/Cameraman.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
// Clouds and props are created parented to the generator, which moves left with the level.
GameObject* Take(const std::string& path, Transform& parent) {
    GameObject* piece = Puppet::instantiate(path, Vector3{0, 0, 0});
    if (piece != nullptr) piece->transform().SetParent(&parent, false);
    return piece;
}

float ScreenShapeRatio() {
    Cameraman* cam = Cameraman::inst.Get();
    PlanarCamera* view = cam != nullptr ? cam->camera() : nullptr;
    if (view == nullptr) return 1;
    const Vector2 px = view->pixelSize();
    return px.y > 0 ? (16.0f / 9.0f) / (px.x / px.y) : 1.0f;
}
}  // namespace

void CloudGenerator::Start() {
    offset = ScreenShapeRatio() < 1 ? 500.0f : 0.0f;
    lPosX = transform().position().x;
    curDistForCloud = Random::Range(minDistForCloud, maxDistForCloud) * 1.3f;
    if (myCloud == "1") {
        // The wait belongs to the static puppet and may outlive the generator, hence the handle.
        Handle<CloudGenerator> self = this;
        PuppetMaster::WaitToDo(
            [self] {
                CloudGenerator* gen = self.Get();
                if (gen == nullptr) return;
                const int from[] = {-200, 0, 400, 800, 1200};
                for (int x : from) gen->CreateCloud(static_cast<float>(Random::Range(x, x + 1000)));
            },
            1);
    }
}

void CloudGenerator::Update() {
    const float x = transform().position().x;
    // Movement to the right counts as 0: from 100 to 90 takes 10 off, from 100 to 130 takes
    // nothing.
    curDistForCloud -= std::max(lPosX - x, 0.0f);
    if (curDistForCloud <= 0) {
        curDistForCloud = Random::Range(minDistForCloud, maxDistForCloud) * 1.3f;
        CreateCloud();
    }
    lPosX = x;
}

void CloudGenerator::CreateCloud() {
    CreateCloud(offset + 2000);
}

void CloudGenerator::CreateCloud(float x) {
    GameObject* cloud = Take(myCloudPath, transform());
    if (cloud == nullptr) return;
    Transform& t = cloud->transform();
    // World x is set first; the next line reads the local x that results and keeps it while it
    // sets height and depth inside the generator.
    t.SetPosition({x, t.position().y, t.position().z});
    t.SetLocalPosition({t.localPosition().x, Random::Range(minCloudHeight, maxCloudHeight), -10});
    if (Sprite* s = cloud->GetComponent<Sprite>()) {
        // With the default alpha of 0.6 this gives 0.66 to 0.78.
        s->SetColor({color.r, color.g, color.b, color.a * Random::Range(1.1f, 1.3f)});
        const int pick = myCloud == "6" ? Random::Range(1, 4) : Random::Range(1, 6);
        s->SetSprite("env" + myCloud + "_cloud1" + std::to_string(pick));
    }
    const float s = Random::Range(1.25f * minScale, 1.75f * maxScale);
    // A negative x scale mirrors about half of the clouds.
    t.SetLocalScale({Random::Range(0.0f, 1.0f) < 0.5f ? -s : s, s, 0});
}

void Cloud::Update() {
    if (transform().position().x >= -2000) return;
    if (Puppet* p = gameObject()->GetComponent<Puppet>()) p->Pool();
}

void GroundAssetsGenerator::Start() {
    lPosX = transform().position().x;
    curDistForAsset = Random::Range(minDistForAsset, maxDistForAsset);
}

void GroundAssetsGenerator::Update() {
    const float x = transform().position().x;
    // Moving right gives the distance back.
    curDistForAsset -= lPosX - x;
    if (curDistForAsset <= 0) {
        curDistForAsset = Random::Range(minDistForAsset, maxDistForAsset);
        CreateAsset();
    }
    lPosX = x;
}

void GroundAssetsGenerator::CreateAsset() {
    GameObject* prop = Take(myGroundPath, transform());
    if (prop == nullptr) return;
    Transform& t = prop->transform();
    // Clears whatever position a reused prop had. Then x is placed in world space, and the last
    // step zeroes local y and z without touching that x.
    t.SetLocalPosition({0, 0, 0});
    t.SetPosition({2000, t.position().y, t.position().z});
    t.SetLocalPosition({t.localPosition().x, 0, 0});
    if (Sprite* s = prop->GetComponent<Sprite>())
        s->SetSprite("env" + myAssets + "_bgForeground_00" + std::to_string(Random::Range(0, 2)));
}

void BGPaneAdjust::Start() {
    if (GameObject* container = GameObject::Find("CamContainer")) {
        const Vector3 at = container->transform().position();
        container->transform().SetPosition({0, 0, at.z});
    }
    GameObject* holder = GameObject::Find("gameplayCam");
    PlanarCamera* view = holder != nullptr ? holder->GetComponentInChildren<PlanarCamera>(true) : nullptr;
    if (view == nullptr) return;
    // The offset counts to the right from either edge: on a 1920-pixel screen, 20 means pixel 20
    // from the left anchor but 1940, off the screen, from the right one.
    const float screenX = anchorsLeft ? offset : view->pixelSize().x + offset;
    const Vector3 world = view->ScreenToWorldPoint({screenX, 0, 0});
    const Vector3 at = transform().position();
    transform().SetPosition({world.x, at.y, at.z});
}
