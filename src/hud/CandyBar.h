#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include "engine/ComponentTypes.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "framework/Caller.h"

class ClippedSprite;
class TextMesh;

// The candy counter and its dust gauge: the free candies (every candy earned counts twice) and
// the dust gathered toward the next one. When the dust passes the need, the gauge flashes and
// drains, two candies fly into the counter and the fill goes on toward the target. The
// time-attack variant counts time-attack points and books each level in the save.
class CandyBar : public Component {
  public:
    Handle<ClippedSprite> gauge;
    Handle<TextMesh> dustLeft;
    Handle<TextMesh> numCandies;
    int currentLevel = 0;
    int64_t currentDust = 0;
    int targetLevel = 0;
    int64_t targetDust = 0;
    int levelsToRemove = 0;
    bool busy = false;
    Tween twe;
    Color originalColor;
    bool isTimeAttack = false;
    int timeAttackRemove = 0;

    void UpdateGauge(int level, int toRemove, int64_t dust, bool instant);
    void UpdateLevel(int numFreeCandies);
    void UpdateGaugeInstant();
    void UpdateOnlyGauge();
    void FinishUpdateGauge();
    void BeginNextLevel();
    void BeginNextLevelFinish();
    // What the gauge fills toward now.
    int64_t Need() const;

    std::string TypeName() const override { return "CandyBar"; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void LaunchCandy(std::function<void()> landed);
    void Pop();
    void ShowCount(int count);
    Connection popupListen_;
    std::string dustText_;  // the gauge's text as last put together, kept for its room
};

// A candy that flies out of the bar and back into its counter.
class CandyForBar : public Component {
  public:
    Vector3 startPoint{-305.0615f, -77.9f, 0.1f};
    std::function<void()> actionFinish;

    void Go(std::function<void()> action);
    void Go2();
    void Go3();

    std::string TypeName() const override { return "CandyForBar"; }
};

const StructFields& FieldsOf(const CandyBar*);
const StructFields& FieldsOf(const CandyForBar*);
inline const bool kCandyBarComponentType =
    ComponentTypes::Register<CandyBar>(FieldsOf(static_cast<const CandyBar*>(nullptr)));
inline const bool kCandyForBarComponentType =
    ComponentTypes::Register<CandyForBar>(FieldsOf(static_cast<const CandyForBar*>(nullptr)));
