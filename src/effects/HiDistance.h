#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "entities/Base.h"
#include "framework/Caller.h"

class FacebookEntry;
class GameObject;
class TextMesh;

// The best-distance marker that hovers in the field: the record, a friend's score, or a new
// record that flies up out of view once the debrief begins.
class HiDistance : public Component {
  public:
    float floatDiff = 0;
    float phase = 0;
    bool newRecording = false;
    Handle<GameObject> newRecordgo;  // shown for a new record or a friend's entry
    Handle<TextMesh> distance;
    Handle<TextMesh> distance2;
    int vY = 0;
    bool tao = false;  // the run was stopped by the stopwatch

    void ShowRecord();
    void ShowNewRecord();
    void ShowDistance(int dist);
    void ShowEntry(const std::shared_ptr<FacebookEntry>& entry);
    void OnBeginDebrief() { newRecording = true; }
    // A marker handed out again from its pool starts over as a plain one.
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

    std::string TypeName() const override { return "HiDistance"; }

  protected:
    void Awake() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    void ShowText(std::string_view figure);
    Connection debriefListen_;
    // The text shown, kept so a debrief writes its figure into the room of the last one.
    std::string shown_;
};

// The worm of the worm special: a chain of parts that trails the hero, each at a fixed
// distance from the one before.
class Worm : public Base {
  public:
    std::vector<Handle<GameObject>> allParts;  // head first
    std::vector<Color> allColors;              // one per part
    std::vector<float> allDistances;           // between neighbouring parts
    Handle<GameObject> toFollow;
    Handle<GameObject> front;
    Handle<GameObject> back;
    Handle<GameObject> toMove;

    // From part 4 to part 1, the way the special steers; zero for a worm too short for it.
    Vector2 mountAngle() const;
    void Explode();

    std::string TypeName() const override { return "Worm"; }

  protected:
    void Awake() override;
    unsigned Ticks() const override { return TickLateUpdate; }
    void LateUpdate() override;
};
