#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;

// The flashes the pinata's hits show where they struck. A flash grows and goes back to its pool
// by itself; one still growing as the scene it was struck in goes is handed back then instead
// of going with the scene, so the next hits take it again rather than build one. The holder is
// an object of the scene, made with the scene's first flash, so it goes with the scene and hands
// its flashes back as it goes.
class PinataSmacks : public Component {
  public:
    // A flash at the point, held by the scene's holder (made when the scene has none yet).
    static void Strike(Handle<PinataSmacks>& holder, Vector3 at);
    // The flashes of one pinata's hits, made ahead into their pool (once) along with the page.
    static void MakeAhead();

    std::string TypeName() const override { return "PinataSmacks"; }

  protected:
    void OnDestroy() override;

  private:
    std::vector<Handle<GameObject>> struck_;
};
