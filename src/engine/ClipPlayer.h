#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/TimeScale.h"
#include "engine/WalkList.h"

// A vector animation clip as data: a number of frames at a frame rate, named labels, and texts
// fired as events when the playhead crosses their frame. The clip's look is not drawn here.
struct ClipData {
    int frameCount = 1;
    float frameRate = 30.0f;
    bool loop = false;
    std::map<std::string, int, std::less<>> labels;  // label -> frame (0-based)
    std::multimap<int, std::string> events;          // frame -> event text
};

// A clip's listeners are never taken back one by one: none is dead.
struct ClipListenerPolicy {
    template <class Listener>
    static bool IsDead(const Listener&) {
        return false;
    }
    template <class Listener>
    static void Drop(const Listener&) {}
};

class ClipPlayer : public Component, public TimeScaled {
  public:
    template <class Sig>
    using Listeners = WalkList<std::function<Sig>, ClipListenerPolicy>;

    // Room for the listeners a clip has in play (its movie clip's, its opponent's), made as the
    // clip is built rather than when an object first listens in a later frame.
    ClipPlayer() {
        onEvent.Reserve(2);
        onStopPlay.Reserve(1);
    }

    ClipData data;
    bool muted = false;
    // The scale of the object's timeline: slow motion slows the clip too.
    float timeScale = 1.0f;
    // The clip's own playback speed, set by the object it plays on; the timeline scales it.
    float speed = 1.0f;

    Kind timeScaledKind() const override { return Kind::Animation; }
    void ApplyTimeScale(float scale) override { timeScale = scale; }

    int currentFrame() const { return frame_; }
    bool isPlaying() const { return playing_; }

    void Play();
    void Stop();
    void Pause();
    void Restart();
    void GotoAndPlay(std::string_view label);
    void GotoAndStop(std::string_view label);
    void GotoFrame(int frame);
    void AdvanceFrames(int frames);
    void AdvanceSeconds(float seconds);

    // Told when the clip stops playing (its end, or Stop while playing).
    Listeners<void(ClipPlayer*)> onStopPlay;
    // Told of every event text the playhead crosses, with the playhead on the event's frame.
    // A listener that moves the playhead, restarts or stops the clip ends the step there: the
    // rest of the stretch is abandoned and its events do not fire. A listener added while the
    // clip tells its listeners hears from the next event on.
    Listeners<void(const std::string&)> onEvent;

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    // Fires the events of the frames from `first` through `through`; false once a listener
    // has moved or stopped the clip since `revision`, and the step must end where it is.
    bool Cross(int first, int through, unsigned revision);
    void FireStop();
    // Tells each listener present as the walk begins. Each is called through a copy of its own:
    // one added meanwhile may move the list.
    template <class Sig, class... A>
    static void Tell(Listeners<Sig>& listeners, A&&... args) {
        typename Listeners<Sig>::Walk walk(listeners);
        for (size_t i = 0; i < walk.count(); ++i) {
            std::function<Sig> listener = listeners[i];
            if (listener) listener(args...);
        }
    }
    int frame_ = 0;
    float carry_ = 0.0f;
    bool playing_ = false;
    // Bumped by every jump of the playhead and every stop, so a step can tell that one of its
    // listeners took the clip elsewhere.
    unsigned revision_ = 0;
};

// ---- template types ----
// In data a clip is its frame count, rate, loop flag, labels (name to frame) and events, each
// event a frame and the text it fires: {"frame": 12, "text": "askForStop"}.
const StructFields& FieldsOf(const ClipPlayer*);
inline const bool kClipPlayerComponentType =
    ComponentTypes::Register<ClipPlayer>(FieldsOf(static_cast<const ClipPlayer*>(nullptr)));
