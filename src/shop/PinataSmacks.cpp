#include "shop/PinataSmacks.h"

#include "engine/GameObject.h"
#include "framework/Puppet.h"
#include "shop/Loto.h"

namespace {
constexpr const char* kFlash = "fairies/BigSmack";
// A pinata's eight hits come faster than their flashes grow: room for four pinatas' hits.
constexpr size_t kFlashRoom = 32;
}  // namespace

void PinataSmacks::Strike(Handle<PinataSmacks>& holder, Vector3 at) {
    if (!holder) {
        // The pool's parking is made now if it is not there yet: when the holder goes, a parking
        // that is missing means the whole world is going.
        Puppet::pooledGOs();
        GameObject* object = GameObject::Create("PinataSmacks");
        holder = object->AddComponent<PinataSmacks>();
        holder->struck_.reserve(kFlashRoom);
    }
    // Flashes that have grown are back in their pool already: only those still out are held.
    std::erase_if(holder->struck_, [](const Handle<GameObject>& held) {
        const GameObject* flash = held.Get();
        const Puppet* puppet = flash != nullptr ? flash->GetComponent<Puppet>() : nullptr;
        return puppet == nullptr || puppet->pooled;
    });
    if (GameObject* flash = Puppet::instantiate(kFlash, at)) holder->struck_.emplace_back(flash);
}

void PinataSmacks::MakeAhead() {
    Puppet::preload(kFlash, Loto::kHitsToBurst);
}

void PinataSmacks::OnDestroy() {
    // When the whole world goes (a reset), the parking may have gone before the holder: there
    // is nothing to hand the flashes back to then (parking them would make a new parking that
    // outlives the reset), and they go with the world.
    GameObject* parking = Puppet::_poolGameObjectInactive.Get();
    if (parking == nullptr || parking->destroyPending()) return;
    for (const Handle<GameObject>& held : struck_) {
        GameObject* flash = held.Get();
        if (flash == nullptr || flash->destroyPending()) continue;
        if (Puppet* puppet = flash->GetComponent<Puppet>()) puppet->Pool();
    }
    struck_.clear();
}
