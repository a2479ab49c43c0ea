#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"
#include "framework/Caller.h"

class GameObject;
class MissionDisplayPart2;
class MissionSlot2;

// A mission of the run's HUD: its parts show the slot's mission and flash or pop as the player
// makes progress.
class MissionIcon : public Component {
  public:
    // The slot it shows (page data).
    int slot = 0;
    std::shared_ptr<MissionSlot2> missionSlot;
    std::vector<Handle<MissionDisplayPart2>> allMyParts;
    // The child "description", moved under the run's mission banner.
    Handle<GameObject> description;

    // Full redraw of every part.
    void UpdateAllInfo();

    std::string TypeName() const override { return "MissionIcon"; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Activate();
    void UpdateProgress();
    void UpdateParts(bool updateProgress);
    Connection showListen_;
    Connection progressListen_;  // on the slot's own bus, while shown
};

const StructFields& FieldsOf(const MissionIcon*);
inline const bool kMissionIconComponentType =
    ComponentTypes::Register<MissionIcon>(FieldsOf(static_cast<const MissionIcon*>(nullptr)));
