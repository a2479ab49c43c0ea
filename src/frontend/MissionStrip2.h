#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "framework/Caller.h"

class CenterMe;
class GameObject;
class Mission2;
class MissionDisplayPart2;
class MissionSlot2;
class Renderer;

// The banner of one mission slot on the debrief's mission page: keeps its parts in step with the
// slot's mission and, when the page collects that mission, plays the whole reward: celebration,
// candies into the dust gauge, one reward card per tier, and the fold.
class MissionStrip2 : public Component {
  public:
    // The slot it shows, 0 to 2 (page data).
    int slot = 0;
    std::shared_ptr<MissionSlot2> missionSlot;
    std::vector<Handle<MissionDisplayPart2>> allMyParts;
    Color startColor;
    Color startColorText;
    std::vector<Handle<Renderer>> rends;
    Handle<CenterMe> cen;
    Handle<GameObject> content;
    Tween twe1;

    void UpdateInfo();
    void OnShow();

    std::string TypeName() const override { return "MissionStrip2"; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ArmFallback(bool guarded = false);
    void OnActivated();
    void DropSlotListeners();
    void OnShowCompletedStage1();
    void OnCollect();
    void LaunchCandy();
    void OnCandiesDistributed();
    void OnCollect2();
    void OnCollectFinish();
    void OnRefreshMissions();
    void Resurrect();
    void SetHighlight(bool on);
    void MarkPageMoved();

    // The mission being paid out: it leaves the slot when it is collected.
    Mission2* collected_ = nullptr;

    Connection showListen_;
    Connection refreshListen_;
    Connection resurrectListen_;
    Connection dustListen_;
    Connection collectFinishListen_;
    Connection completedListen_;
    Connection progressListen_;   // on the slot's own bus
    Connection collectedListen_;  // on the slot's own bus
};

const StructFields& FieldsOf(const MissionStrip2*);
inline const bool kMissionStrip2ComponentType =
    ComponentTypes::Register<MissionStrip2>(FieldsOf(static_cast<const MissionStrip2*>(nullptr)));
