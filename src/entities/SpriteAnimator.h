#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/GameObject.h"
#include "engine/StandInLook.h"

// Plays the named sprite clips of an object. Until a window draws the clips, what matters to
// the game is which clip runs, how often it was (re)started, and who hears its end.
class SpriteAnimator : public Component {
  public:
    // The clip name gets its room with the object, so starting a long-named clip in the middle
    // of a flight copies it into room already there.
    SpriteAnimator() { clip_.reserve(kClipRoom); }

    // Starts the clip from its first frame, also when it already runs.
    void Play(std::string_view clip) {
        clip_.assign(clip);
        playing_ = true;
        ++starts_;
        // Until clips are pictures, the object's stand-in shape shows which one runs.
        if (StandInLook* look = gameObject()->GetComponent<StandInLook>()) look->state.assign(clip_);
    }
    void Stop() { playing_ = false; }
    // The running clip comes to its end: the completion handler hears it.
    void Complete() {
        playing_ = false;
        if (completed) {
            auto handler = completed;  // the handler may replace itself
            handler();
        }
    }

    const std::string& currentClip() const { return clip_; }
    bool isPlaying() const { return playing_; }
    int starts() const { return starts_; }

    std::function<void()> completed;

    // ---- frame events ----
    // What a frame of a clip may carry: a text, a whole number and a float.
    struct FrameEvent {
        std::string text;
        int intValue = 0;
        float floatValue = 0;
    };
    // Hears the frame events of every clip: the clip, the frame number and the event.
    std::function<void(const std::string& clip, int frame, const FrameEvent& event)> eventTriggered;
    // The running clip reached a frame that carries an event.
    void RaiseFrameEvent(int frame, const FrameEvent& event) {
        if (!eventTriggered) return;
        auto handler = eventTriggered;  // the handler may replace itself
        handler(clip_, frame, event);
    }

    // ---- effects ----
    // The clip the object's template gives it as its own (an explosion's burst plays it).
    std::string defaultClip;

    std::string TypeName() const override { return "SpriteAnimator"; }

  protected:
    // The stand-in shape names the clip too: its copy gets the same room.
    void Awake() override {
        if (StandInLook* look = gameObject()->GetComponent<StandInLook>()) look->state.reserve(kClipRoom);
    }

  private:
    static constexpr size_t kClipRoom = 32;
    std::string clip_;
    bool playing_ = false;
    int starts_ = 0;
};

inline const bool kSpriteAnimatorComponentType = [] {
    static const StructFields fields = StructFields::Of<SpriteAnimator>(
        "SpriteAnimator", {Field<SpriteAnimator, std::string>("defaultClip", &SpriteAnimator::defaultClip)});
    return ComponentTypes::Register<SpriteAnimator>(fields);
}();
