/*
 * Drives the ClipPlayer on the same object and answers the texts its frame events carry. A text
 * goes from the player's onEvent to Callback, which first passes it whole to the listeners on
 * caller and then runs the built-in commands. The subscription is made once, by Start or by an
 * earlier gotoAndPlay or Restart.
 */
#include "hud/MovieClip.h"

#include <algorithm>
#include <cctype>

#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"

const StructFields& FieldsOf(const MovieClip*) {
    static const std::vector<FieldInfo> rows = {Field("dontDoSounds", &MovieClip::dontDoSounds)};
    static const StructFields fields = StructFields::Of<MovieClip>("MovieClip", rows);
    return fields;
}

ClipPlayer* MovieClip::Player() {
    if (!clip) clip = gameObject()->GetComponent<ClipPlayer>();
    return clip.Get();
}

void MovieClip::Start() {
    StartUp();
}

void MovieClip::StartUp() {
    if (started) return;
    ClipPlayer* player = Player();
    // Leaves started false, so a call made before the object has a player does not use up the one
    // subscription; a later call tries again.
    if (player == nullptr) return;
    started = true;
    Handle<MovieClip> self(this);
    player->onEvent.Append([self](const std::string& text) {
        if (MovieClip* mc = self.Get()) mc->Callback(std::span(&text, 1));
    });
}

void MovieClip::gotoAndPlay(std::string_view sequence) {
    StartUp();
    if (ClipPlayer* player = Player()) player->GotoAndPlay(sequence);
}

void MovieClip::gotoAndStop(std::string_view sequence) {
    if (ClipPlayer* player = Player()) {
        player->GotoAndStop(sequence);
        player->Pause();
    }
}

void MovieClip::Stop() {
    if (ClipPlayer* player = Player()) player->Pause();
}

void MovieClip::Play() {
    if (ClipPlayer* player = Player()) player->Play();
}

void MovieClip::Restart() {
    StartUp();
    if (ClipPlayer* player = Player()) player->Restart();
}

Listener MovieClip::Listen(std::string_view toListen, Handler<void()> callback) {
    return caller.Listen(toListen, std::move(callback));
}

void MovieClip::DeactivateIfNobodyAsked() {
    if (!isAsked) gameObject()->SetActive(false);
}

void MovieClip::Callback(std::span<const std::string> texts) {
    if (texts.empty()) return;
    // A copy, so the text stays valid whatever the listeners do to its source.
    const std::string signal = texts.front();
    Handle<MovieClip> self(this);
    caller.Call(signal);
    // A listener run by Call may destroy this component, so no member is touched until the handle
    // shows it is still alive.
    if (!self) return;
    if (signal == "stop") {
        if (ClipPlayer* player = Player()) player->Pause();
        if (OnStopFromEvent) {
            auto action = OnStopFromEvent;  // it may disarm itself while it runs
            action();
        }
        return;
    }
    const size_t colon = signal.find(':');
    if (colon == std::string::npos) return;
    std::string command = signal.substr(0, colon);
    std::transform(command.begin(), command.end(), command.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The argument ends at a second colon, if there is one: "Sound:boom:2" gives the command
    // "sound" and the argument "boom".
    const size_t next = signal.find(':', colon + 1);
    const std::string argument =
        signal.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
    if (command == "sound") {
        if (!dontDoSounds) lastSound = Audio::Play(argument);
    } else if (command == "gotoandplay") {
        // The player ends the step that fired this event here, so the switch stands.
        gotoAndPlay(argument);
    }
}
