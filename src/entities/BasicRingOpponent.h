#pragma once

#include <string>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "entities/Base.h"

class ClipPlayer;
class FakeCollider;

// The opponent standing in the ring before the launch. Its clip loops through its stances;
// the clip's frame events "open", "normal" and "defend" set `curStance`, which the hero reads
// when it hits: a perfect, an ordinary or an electrocuting launch.
class BasicRingOpponent : public Base {
  public:
    static Handle<BasicRingOpponent>& inst;

    float lTimeScale = 0;
    // Empty before the clip's first stance event: the hero then launches as on "normal".
    std::string curStance;
    Handle<ClipPlayer> clip;
    Handle<FakeCollider> coll;
    // The camera zoom the opponent asks for when it appears; below 1 zooms out.
    float zoomOutAmount = 1;
    // Set on the ring scene's placeholder before it is destroyed, so that it never starts.
    bool destroyed = false;
    // Knocked out by the launching hero.
    bool isKO = false;

    void OnOpen();
    virtual void OnNormal();
    void OnDefend();
    virtual void GetHit();
    void ZoomOut();
    void updateTimeScale();

    std::string TypeName() const override { return "BasicRingOpponent"; }

  protected:
    void Awake() override;
    // The first-frame set-up.
    void Start() override;
    void OnDestroy() override;
    // The stance events of the clip, listened to on the first frame.
    void ListenToStances();
};

// The opponents whose behaviour is the base's; they differ by their templates.
class BunnyOpponent : public BasicRingOpponent {
  public:
    std::string TypeName() const override { return "BunnyOpponent"; }
};
class GummyAnnouncerOpponent : public BasicRingOpponent {
  public:
    std::string TypeName() const override { return "GummyAnnouncerOpponent"; }
};
class MechaGummyAnnouncerOpponent : public BasicRingOpponent {
  public:
    std::string TypeName() const override { return "MechaGummyAnnouncerOpponent"; }
};
class TestRingOpponent : public BasicRingOpponent {
  public:
    std::string TypeName() const override { return "TestRingOpponent"; }
};
class Unknown1Opponent : public BasicRingOpponent {
  public:
    std::string TypeName() const override { return "Unknown1Opponent"; }
};
class Unknown4Opponent : public BasicRingOpponent {
  public:
    std::string TypeName() const override { return "Unknown4Opponent"; }
};
class Unknown5Opponent : public BasicRingOpponent {
  public:
    std::string TypeName() const override { return "Unknown5Opponent"; }
};

// A flying opponent without a clip: always open, it hovers about its start and flies off
// when hit.
class FlyRingOpponent : public BasicRingOpponent {
  public:
    Vector3 startPos;
    Vector3 targetPos;

    void GetHit() override;
    void ChangeTargetMacro();
    void ChangeTargetMicro();

    std::string TypeName() const override { return "FlyRingOpponent"; }

  protected:
    void Start() override;
};

// An ice-cream wizard that vanishes and reappears near its start; it cannot be touched while
// gone.
class IceCreamWizardOpponent : public BasicRingOpponent {
  public:
    Vector3 startPos;

    void OnNormal() override;
    void OnAppear();
    void OnDisappear();

    std::string TypeName() const override { return "IceCreamWizardOpponent"; }

  protected:
    void Start() override;
};

// Every opponent kind takes the same template fields.
template <class T>
const StructFields& OpponentFields(const char* name) {
    static const std::vector<FieldInfo> rows = {
        Field<T, float>("zoomOutAmount", &T::zoomOutAmount),
    };
    static const StructFields fields = StructFields::Of<T>(name, rows);
    return fields;
}

inline const bool kBasicRingOpponentComponentType =
    ComponentTypes::Register<BasicRingOpponent>(OpponentFields<BasicRingOpponent>("BasicRingOpponent"));
inline const bool kBunnyOpponentComponentType =
    ComponentTypes::Register<BunnyOpponent>(OpponentFields<BunnyOpponent>("BunnyOpponent"));
inline const bool kGummyAnnouncerOpponentComponentType = ComponentTypes::Register<GummyAnnouncerOpponent>(
    OpponentFields<GummyAnnouncerOpponent>("GummyAnnouncerOpponent"));
inline const bool kMechaGummyAnnouncerOpponentComponentType =
    ComponentTypes::Register<MechaGummyAnnouncerOpponent>(
        OpponentFields<MechaGummyAnnouncerOpponent>("MechaGummyAnnouncerOpponent"));
inline const bool kTestRingOpponentComponentType =
    ComponentTypes::Register<TestRingOpponent>(OpponentFields<TestRingOpponent>("TestRingOpponent"));
inline const bool kUnknown1OpponentComponentType =
    ComponentTypes::Register<Unknown1Opponent>(OpponentFields<Unknown1Opponent>("Unknown1Opponent"));
inline const bool kUnknown4OpponentComponentType =
    ComponentTypes::Register<Unknown4Opponent>(OpponentFields<Unknown4Opponent>("Unknown4Opponent"));
inline const bool kUnknown5OpponentComponentType =
    ComponentTypes::Register<Unknown5Opponent>(OpponentFields<Unknown5Opponent>("Unknown5Opponent"));
inline const bool kFlyRingOpponentComponentType =
    ComponentTypes::Register<FlyRingOpponent>(OpponentFields<FlyRingOpponent>("FlyRingOpponent"));
inline const bool kIceCreamWizardOpponentComponentType = ComponentTypes::Register<IceCreamWizardOpponent>(
    OpponentFields<IceCreamWizardOpponent>("IceCreamWizardOpponent"));
