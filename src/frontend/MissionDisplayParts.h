#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

class ClippedSprite;
class LocalizedTextMesh;
class Mission2;
class Sprite;
class TextMesh;

// One aspect of a mission on a strip or a HUD icon. Its owner pushes the mission to all its
// parts: a full update (updateProgress false) redraws everything, a progress update comes when
// the mission's progress changed.
class MissionDisplayPart2 : public Component {
  public:
    // The part also redraws on progress updates.
    bool isProgressDisplay = false;

    virtual void update(Mission2* mission, bool updateProgress);

  protected:
    // A part that redraws on full updates only skips a progress update unless told otherwise.
    bool SkipsProgress(bool updateProgress) const { return updateProgress && !isProgressDisplay; }
};

// Shown exactly while the mission is accomplished or collected.
class MissionAccomplished : public MissionDisplayPart2 {
  public:
    void update(Mission2* mission, bool updateProgress) override;
    std::string TypeName() const override { return "MissionAccomplished"; }
};

// Shown exactly while the mission has failed.
class MissionFailIcon : public MissionDisplayPart2 {
  public:
    void update(Mission2* mission, bool updateProgress) override;
    std::string TypeName() const override { return "MissionFailIcon"; }
};

// A number that the strip's reward counts down: the mission's tokens or its tier.
class MissionCounter : public MissionDisplayPart2 {
  public:
    int number = 0;
    Handle<TextMesh> txt;

    // One less; the number hides once none is left.
    void decrease();

  protected:
    void Awake() override;
    void Show(int value);
    TextMesh* Text();
};

class MissionCandies : public MissionCounter {
  public:
    void update(Mission2* mission, bool updateProgress) override;
    std::string TypeName() const override { return "MissionCandies"; }
};

class MissionTier : public MissionCounter {
  public:
    void update(Mission2* mission, bool updateProgress) override;
    std::string TypeName() const override { return "MissionTier"; }
};

class MissionDescription : public MissionDisplayPart2 {
  public:
    Handle<TextMesh> txt;
    Handle<LocalizedTextMesh> loco;
    void update(Mission2* mission, bool updateProgress) override;
    std::string TypeName() const override { return "MissionDescription"; }

  protected:
    void Awake() override;

  private:
    // Finds the components it draws on; the owner may redraw before this part woke.
    void Fetch();
    // The id lowered for a mission without a translation, kept for its room.
    std::string lowered_;
};

class MissionProgress : public MissionDisplayPart2 {
  public:
    Handle<TextMesh> txt;
    void update(Mission2* mission, bool updateProgress) override;
    std::string TypeName() const override { return "MissionProgress"; }

  protected:
    void Awake() override;

  private:
    // Finds the components it draws on; the owner may redraw before this part woke.
    void Fetch();
};

class MissionProgressPercentSprite : public MissionDisplayPart2 {
  public:
    Handle<ClippedSprite> spr;
    void update(Mission2* mission, bool updateProgress) override;
    std::string TypeName() const override { return "MissionProgressPercentSprite"; }

  protected:
    void Awake() override;
};

class MissionIconWithProgress : public MissionDisplayPart2 {
  public:
    Handle<ClippedSprite> icon;
    Handle<Sprite> bg;
    void update(Mission2* mission, bool updateProgress) override;
    std::string TypeName() const override { return "MissionIconWithProgress"; }

  protected:
    void Awake() override;

  private:
    // Finds the components it draws on; the owner may redraw before this part woke.
    void Fetch();
};

class MissionDisplayPicture : public MissionDisplayPart2 {
  public:
    Handle<Sprite> spr;
    // Shows the picture's background version.
    bool empty = false;
    void update(Mission2* mission, bool updateProgress) override;
    std::string TypeName() const override { return "MissionDisplayPicture"; }

  protected:
    void Awake() override;
};

// A white flash over the mission when it advances.
class MissionDisplayFlash : public MissionDisplayPart2 {
  public:
    Handle<Sprite> spr;
    Tween twe;
    double lastUpdateTime = 0.0;
    float lastProgress = 0.0f;
    void update(Mission2* mission, bool updateProgress) override;
    std::string TypeName() const override { return "MissionDisplayFlash"; }

  protected:
    void Awake() override;
    void Start() override;
};

// The amount left, popping up while the player plays.
class MissionPopLeft : public MissionDisplayPart2 {
  public:
    Handle<TextMesh> text;
    Tween twe;
    Color initialColor;
    float lastProgress = 0.0f;
    void update(Mission2* mission, bool updateProgress) override;
    std::string TypeName() const override { return "MissionPopLeft"; }

    // What the pop shows for a mission, or 0 when it shows nothing.
    static int Left(Mission2& mission);

  protected:
    void Awake() override;

  private:
    // Finds the components it draws on; the owner may redraw before this part woke.
    void Fetch();
};

inline const bool kMissionDisplayPartTypes =
    ComponentTypes::Register<MissionAccomplished>("MissionAccomplished") &&
    ComponentTypes::Register<MissionFailIcon>("MissionFailIcon") &&
    ComponentTypes::Register<MissionCandies>("MissionCandies") &&
    ComponentTypes::Register<MissionTier>("MissionTier") &&
    ComponentTypes::Register<MissionDescription>("MissionDescription") &&
    ComponentTypes::Register<MissionProgress>("MissionProgress") &&
    ComponentTypes::Register<MissionProgressPercentSprite>("MissionProgressPercentSprite") &&
    ComponentTypes::Register<MissionIconWithProgress>("MissionIconWithProgress") &&
    ComponentTypes::Register<MissionDisplayPicture>("MissionDisplayPicture") &&
    ComponentTypes::Register<MissionDisplayFlash>("MissionDisplayFlash") &&
    ComponentTypes::Register<MissionPopLeft>("MissionPopLeft");
