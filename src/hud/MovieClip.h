#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"
#include "framework/Caller.h"

class ClipPlayer;

// The game's handle on a vector clip: it plays named sequences and turns the clip's frame
// events into events on a bus of its own, with three built-in commands: "stop", "sound:<name>"
// and "gotoandplay:<sequence>" (the command in any letter case, the argument as written).
class MovieClip : public Component {
  public:
    Handle<ClipPlayer> clip;  // the player on the same object, found on first use
    bool started = false;     // the frame events are subscribed
    // Run each time a "stop" frame event pauses the clip; a page arms it while its reaction plays.
    std::function<void()> OnStopFromEvent;
    bool isAsked = false;  // some page asked to show the clip
    Caller caller;
    PlayingSound lastSound;
    bool dontDoSounds = false;

    void gotoAndPlay(std::string_view sequence);
    void gotoAndStop(std::string_view sequence);
    void Stop();
    void Play();
    // Back to the first frame, playing.
    void Restart();
    Listener Listen(std::string_view toListen, Handler<void()> callback);
    void DeactivateIfNobodyAsked();
    // The texts of one dispatched frame event.
    void Callback(std::span<const std::string> texts);

    std::string TypeName() const override { return "MovieClip"; }

  protected:
    void Start() override;

  private:
    ClipPlayer* Player();
    void StartUp();
};

const StructFields& FieldsOf(const MovieClip*);
inline const bool kMovieClipComponentType =
    ComponentTypes::Register<MovieClip>(FieldsOf(static_cast<const MovieClip*>(nullptr)));
