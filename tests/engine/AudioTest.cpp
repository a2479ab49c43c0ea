/*
 * Checks Audio as the layer between the game and a replaceable back end: which calls it passes on,
 * in what order, and what it remembers itself. Most order checks install ScriptedBackend, which
 * writes its calls as text into the fixture's list, to be compared with the expected lines. The
 * others read the history and fades kept by the recording back end. Fades advance only through
 * Engine::Step, so tests step by hand and know the exact volume at each point. Volumes, music and
 * its paused state live in Audio and carry over to a new back end; voices do not.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace {
// Writes down every call it gets, and lets a test end a voice as a mixer would.
class ScriptedBackend : public AudioBackend {
  public:
    // Borrowed from the fixture, which takes the back end out in TearDown while the list is still
    // alive. With null, calls are dropped.
    std::vector<std::string>* calls = nullptr;
    // Ids of voices that count as finished. A test adds one to end that voice without a Stop call.
    std::set<int> heardOut;

    bool Start(int voice, const SoundRequest& request) override {
        Note("start " + std::to_string(voice) + " " + request.name);
        return true;
    }
    // A voice sounds until its id is in heardOut, so here even a one-shot keeps playing, unlike
    // with the recording and null back ends.
    bool IsSounding(int voice) const override { return heardOut.count(voice) == 0; }
    void Stop(int voice) override { Note("stop " + std::to_string(voice)); }
    void SetPaused(int voice, bool paused) override {
        Note((paused ? "pause " : "resume ") + std::to_string(voice));
    }
    void SetVolume(int voice, float volume) override {
        Note("volume " + std::to_string(voice) + " " + std::to_string(volume));
    }
    void SetPitch(int voice, float pitch) override {
        Note("pitch " + std::to_string(voice) + " " + std::to_string(pitch));
    }
    // The fade time is left out of the note; a fade shows only through the music volume calls that
    // follow.
    void PlayMusic(std::string_view name, float) override { Note("music " + std::string(name)); }
    void StopMusic(float) override { Note("music off"); }
    void SetCategoryVolume(std::string_view category, float volume) override {
        Note("category " + std::string(category) + " " + std::to_string(volume));
    }
    void SetMusicVolume(float volume) override { Note("music volume " + std::to_string(volume)); }
    void SetMusicPaused(bool paused) override { Note(paused ? "music pause" : "music resume"); }

  private:
    void Note(std::string call) const {
        if (calls != nullptr) calls->push_back(std::move(call));
    }
};

class AudioTest : public EngineFixture {
  protected:
    void TearDown() override {
        // Drops the back end a test installed, which also makes sure no ScriptedBackend outlives
        // the list it writes to.
        Audio::SetBackend(nullptr);
        EngineFixture::TearDown();
    }

    static SoundRequest Loop(std::string name, std::string category = "SFX") {
        SoundRequest r;
        r.name = std::move(name);
        r.category = std::move(category);
        r.loop = true;
        return r;
    }

    // Installs a scripted back end that writes into `calls`.
    ScriptedBackend& Script() {
        auto backend = std::make_unique<ScriptedBackend>();
        // The reference is taken before the pointer is moved away. The object itself stays where
        // it is, so the reference holds until another back end replaces it.
        ScriptedBackend& script = *backend;
        script.calls = &calls;
        Audio::SetBackend(std::move(backend));
        return script;
    }

    // Calls that match `prefix`, in order.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) found.push_back(c);
        return found;
    }

    std::vector<std::string> calls;
};

TEST_F(AudioTest, LoopsPlayUntilStoppedAndOneShotsEndAtOnce) {
    // The first pass uses the back end the fixture starts with and the second the null one, since
    // both must give the game the same answers.
    for (bool recording : {true, false}) {
        SCOPED_TRACE(recording ? "recording" : "null");
        if (!recording) Audio::SetBackend(std::make_unique<NullAudioBackend>());
        PlayingSound shot = Audio::Play("hit");
        PlayingSound loop = Audio::Play(Loop("engine"));
        EXPECT_FALSE(shot.IsPlaying());
        EXPECT_TRUE(loop.IsPlaying());
        loop.Pause();
        EXPECT_FALSE(loop.IsPlaying());
        EXPECT_EQ(Audio::PlayingInCategory("SFX").size(), 1u);  // a paused voice is still held
        loop.Resume();
        EXPECT_TRUE(loop.IsPlaying());
        loop.Stop();
        EXPECT_FALSE(loop.IsPlaying());
        EXPECT_TRUE(Audio::PlayingInCategory("SFX").empty());
    }
}

TEST_F(AudioTest, StoppedVoiceIsForgottenAndItsHandleReachesNothing) {
    Script();
    PlayingSound loop = Audio::Play(Loop("engine"));
    loop.Stop();
    // A second Stop and the changes after it must not reach the back end, as the expected list
    // ends with the first stop.
    loop.Stop();
    loop.SetVolume(0.5f);
    loop.SetPitch(2.0f);
    loop.Pause();
    const std::string id = std::to_string(loop.id);
    const std::vector<std::string> expected{"start " + id + " engine", "stop " + id};
    EXPECT_EQ(calls, expected);
}

TEST_F(AudioTest, VoiceHeardOutByTheBackendEndsForTheGame) {
    ScriptedBackend& script = Script();
    PlayingSound shot = Audio::Play("hit");
    PlayingSound other = Audio::Play("ping");
    EXPECT_TRUE(shot.IsPlaying());
    // Ends the voice from the back end's side. Audio must notice this when asked, both for the
    // handle and for the category's list, where only the other voice remains.
    script.heardOut.insert(shot.id);
    EXPECT_FALSE(shot.IsPlaying());
    const std::vector<PlayingSound> left = Audio::PlayingInCategory("SFX");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, other.id);
}

TEST_F(AudioTest, NewBackendHearsEveryCallAndInheritsVolumesAndMusic) {
    Audio::SetCategoryVolume("BGMMaster", 0.25f);
    Audio::PlayMusic("gameplay1");
    PlayingSound before = Audio::Play(Loop("old"));
    // Installing the back end replays the category volume and the music, which is why they head
    // the expected list although they were set earlier. The old loop is not restarted.
    Script();
    EXPECT_FALSE(before.IsPlaying());  // the old back end's voices end with it

    PlayingSound loop = Audio::Play(Loop("engine", "SFX3"));
    loop.Pause();
    loop.Resume();
    loop.SetVolume(0.5f);
    loop.SetPitch(2.0f);
    Audio::SetCategoryVolume("SFX", 0.75f);
    Audio::StopMusic();
    loop.Stop();
    const std::string id = std::to_string(loop.id);
    const std::vector<std::string> expected{"category BGMMaster 0.250000",
                                            "music gameplay1",
                                            "start " + id + " engine",
                                            "pause " + id,
                                            "resume " + id,
                                            "volume " + id + " 0.500000",
                                            "pitch " + id + " 2.000000",
                                            "category SFX 0.750000",
                                            "music off",
                                            "stop " + id};
    EXPECT_EQ(calls, expected);
    // The scripted back end keeps no history, so the record is empty even though a sound was
    // played.
    EXPECT_TRUE(Audio::history().empty());
    EXPECT_EQ(Audio::currentMusic(), "");
}

TEST_F(AudioTest, RecordingKeepsOnlyTheLatestRequests) {
    const size_t limit = RecordingAudioBackend::kHistoryLimit;
    // Plays s0 to s(limit + 9), and the music adds one more request. That is 11 over the limit, so
    // s0 to s10 drop out and s11 is the oldest left.
    for (size_t i = 0; i < limit + 10; ++i) Audio::Play("s" + std::to_string(i));
    Audio::PlayMusic("theme");
    const std::vector<SoundRequest>& kept = Audio::history();
    ASSERT_EQ(kept.size(), limit);
    EXPECT_EQ(kept.front().name, "s11");
    EXPECT_EQ(kept.back().name, "theme");
    EXPECT_EQ(kept.back().category, "BGM");
}

TEST_F(AudioTest, NullBackendKeepsNoHistory) {
    Audio::SetBackend(std::make_unique<NullAudioBackend>());
    Audio::Play("hit");
    Audio::PlayMusic("theme");
    EXPECT_TRUE(Audio::history().empty());
    EXPECT_EQ(Audio::currentMusic(), "theme");
    // Passing null brings back the recording back end, which is handed the running theme before
    // the new hit.
    Audio::SetBackend(nullptr);
    Audio::Play("hit");
    EXPECT_EQ(Audio::history().size(), 2u);  // the music went on in the recording back end
}

TEST_F(AudioTest, EngineResetSilencesAndForgetsEverything) {
    // A loop is used because a one-shot would already have ended and could not show that the reset
    // stops voices.
    PlayingSound loop = Audio::Play(Loop("engine"));
    Audio::SetCategoryVolume("SFX", 0.1f);
    Audio::PlayMusic("theme");
    Engine::Reset();
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_TRUE(Audio::history().empty());
    EXPECT_EQ(Audio::currentMusic(), "");
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("SFX"), 1.0f);
}

TEST_F(AudioTest, FadeOutFollowsRealTimeAndStopsTheVoiceAtTheEnd) {
    Script();
    Time::timeScale = 0.0f;  // a paused game still hears its fades end
    PlayingSound loop = Audio::Play(Loop("engine"));
    loop.FadeOut(0.5f);
    // Half of the 0.5 seconds takes the volume from 1 to 0.5. The second step reaches 0, and only
    // then is the voice stopped, so the last volume call comes before the stop.
    Engine::Step(0.25f);
    EXPECT_NEAR(loop.volume(), 0.5f, 1e-4f);
    EXPECT_TRUE(loop.IsPlaying());
    Engine::Step(0.25f);
    EXPECT_FALSE(loop.IsPlaying());
    const std::string id = std::to_string(loop.id);
    const std::vector<std::string> expected{"volume " + id + " 0.500000", "volume " + id + " 0.000000",
                                            "stop " + id};
    EXPECT_EQ(Calls("volume " + id).size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()), expected);
}

TEST_F(AudioTest, FadeInRisesFromSilenceToTheRequestedVolumeAndIsRecorded) {
    SoundRequest r = Loop("QM3_SFX_Cactus_Reward_Blast_end");
    r.volume = 0.8f;
    r.fadeIn = 0.15f;
    PlayingSound voice = Audio::Play(r);
    EXPECT_FLOAT_EQ(voice.volume(), 0.0f);
    // Half of 0.15 seconds gives half of 0.8. The next step runs past the end, 0.175 seconds in
    // all, and the volume stays at the requested 0.8.
    Engine::Step(0.075f);
    EXPECT_NEAR(voice.volume(), 0.4f, 1e-4f);
    Engine::Step(0.1f);
    EXPECT_FLOAT_EQ(voice.volume(), 0.8f);
    EXPECT_TRUE(voice.IsPlaying());  // a fade in never stops

    ASSERT_EQ(Audio::history().size(), 1u);
    EXPECT_FLOAT_EQ(Audio::history()[0].fadeIn, 0.15f);
    ASSERT_EQ(Audio::fades().size(), 1u);
    const AudioFade& fade = Audio::fades()[0];
    EXPECT_EQ(fade.voice, voice.id);
    EXPECT_FLOAT_EQ(fade.to, 0.8f);
    EXPECT_FLOAT_EQ(fade.seconds, 0.15f);
    // This flag tells a fade that finishes its voice from one that only changes the volume.
    EXPECT_FALSE(fade.ends);
}

TEST_F(AudioTest, APausedVoiceHoldsItsFadeAndASetVolumeTakesOver) {
    PlayingSound held = Audio::Play(Loop("held"));
    PlayingSound taken = Audio::Play(Loop("taken"));
    held.FadeOut(0.2f);
    taken.FadeOut(0.2f);
    held.Pause();
    taken.SetVolume(0.7f);
    // The step is longer than both fades, yet neither voice moves: one is paused, and the other's
    // fade was dropped when its volume was set.
    Engine::Step(0.5f);
    EXPECT_FLOAT_EQ(held.volume(), 1.0f);
    EXPECT_FLOAT_EQ(taken.volume(), 0.7f);
    held.Resume();
    EXPECT_TRUE(taken.IsPlaying());
    // The held fade still has its full 0.2 seconds left, so 0.1 brings it to 0.5 and another 0.1
    // ends the voice.
    Engine::Step(0.1f);
    EXPECT_NEAR(held.volume(), 0.5f, 1e-4f);
    Engine::Step(0.1f);
    EXPECT_FALSE(held.IsPlaying());
    EXPECT_TRUE(taken.IsPlaying());
}

TEST_F(AudioTest, AFadeOfNoTimeActsAtOnceAndAGoneVoiceIgnoresFades) {
    Script();
    PlayingSound loop = Audio::Play(Loop("engine"));
    loop.FadeOut(0.0f);
    EXPECT_FALSE(loop.IsPlaying());
    // Clears the start and stop, so whatever the later fades of the gone voice sent would stand
    // out.
    calls.clear();
    loop.FadeOut(1.0f);
    loop.Fade(1.0f, 1.0f);
    Engine::Step(0.5f);
    EXPECT_TRUE(calls.empty());
    PlayingSound shot = Audio::Play("hit");  // a one-shot the recording back end ends at once
    // Replacing the back end ends the shot's voice, so the fade asked of it afterwards leaves no
    // record.
    Audio::SetBackend(nullptr);
    shot.FadeOut(0.5f);
    EXPECT_TRUE(Audio::fades().empty());
}

TEST_F(AudioTest, MusicPauseFadesOutThenPausesAndKeepsTheTrack) {
    Audio::PlayMusic("gameplay1");
    Script();
    // Removes the replayed track, so the list holds only what the pause causes.
    calls.clear();
    // A slowed game must not stretch the fade: two steps of 0.25 finish 0.5 seconds as they would
    // at full speed.
    Time::timeScale = 0.1f;
    Audio::PauseMusic(0.5f);
    // The game sees the music as paused at once, while the back end hears the pause only after the
    // volume has reached 0.
    EXPECT_TRUE(Audio::musicPaused());
    Engine::Step(0.25f);
    Engine::Step(0.25f);
    const std::vector<std::string> paused{"music volume 0.500000", "music volume 0.000000", "music pause"};
    EXPECT_EQ(calls, paused);
    EXPECT_EQ(Audio::currentMusic(), "gameplay1");

    calls.clear();
    Audio::ResumeMusic(0.5f);
    EXPECT_FALSE(Audio::musicPaused());
    Engine::Step(0.25f);
    Engine::Step(0.25f);
    // The resume comes before the volume rises, as a fade on music that is still paused could not
    // be heard.
    const std::vector<std::string> resumed{"music resume", "music volume 0.500000", "music volume 1.000000"};
    EXPECT_EQ(calls, resumed);
}

TEST_F(AudioTest, MusicResumedWhileItsPauseFadesTurnsBackWithoutPausing) {
    Audio::PlayMusic("gameplay1");
    Script();
    calls.clear();
    Audio::PauseMusic(1.0f);
    Engine::Step(0.5f);
    // The pause has only brought the volume to 0.5 and the back end was never paused. Resuming in
    // no time therefore sends the full volume but no resume, and the long step after it must not
    // bring the pause back.
    Audio::ResumeMusic(0.0f);
    Engine::Step(1.0f);
    const std::vector<std::string> expected{"music volume 0.500000", "music volume 1.000000"};
    EXPECT_EQ(calls, expected);
}

TEST_F(AudioTest, MusicPausedAtOnceComesBackFromSilenceWhenTheResumeFades) {
    Audio::PlayMusic("gameplay1");
    Script();
    calls.clear();
    Audio::PauseMusic();
    Audio::PauseMusic(2.0f);  // already paused: nothing more
    Audio::ResumeMusic(1.0f);
    Engine::Step(1.0f);
    // A pause without a fade leaves the volume as it was. The resume therefore sets it to 0 first,
    // or the music would come back at full volume before its fade began.
    const std::vector<std::string> expected{"music pause", "music volume 0.000000", "music resume",
                                            "music volume 1.000000"};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(Audio::fades().empty());  // the scripted back end keeps no record
}

TEST_F(AudioTest, PausingWithoutMusicDoesNothingAndANewTrackPlaysUnpaused) {
    Audio::PauseMusic(0.5f);
    EXPECT_FALSE(Audio::musicPaused());
    EXPECT_TRUE(Audio::fades().empty());

    Audio::PlayMusic("gameplay1");
    Audio::PauseMusic(0.5f);
    ASSERT_EQ(Audio::fades().size(), 1u);
    // Voice 0 in a fade record stands for the music.
    EXPECT_EQ(Audio::fades()[0].voice, 0);
    EXPECT_TRUE(Audio::fades()[0].ends);
    Audio::PlayMusic("shop");
    EXPECT_FALSE(Audio::musicPaused());
    // The new back end is told of the current track alone; the step would show a pause or a fade
    // left over from the earlier one.
    Script();
    Engine::Step(1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"music shop"});  // the old pause no longer runs
}

TEST_F(AudioTest, NewMusicWithAFadeRisesFromSilence) {
    Script();
    Audio::PlayMusic("QM3 - Debrief", 0.5f);
    Engine::Step(0.25f);
    Engine::Step(0.25f);
    // The fade is complete after two steps, so the third must add no call.
    Engine::Step(0.25f);
    const std::vector<std::string> expected{"music QM3 - Debrief", "music volume 0.000000",
                                            "music volume 0.500000", "music volume 1.000000"};
    EXPECT_EQ(calls, expected);
}

TEST_F(AudioTest, ANewBackendInheritsThePausedMusic) {
    Audio::PlayMusic("gameplay1");
    Audio::PauseMusic();
    Script();
    // The track is sent first and the pause after it, so the new back end has music to pause.
    const std::vector<std::string> expected{"music gameplay1", "music pause"};
    EXPECT_EQ(calls, expected);
    Engine::Reset();
    EXPECT_FALSE(Audio::musicPaused());
}

TEST_F(AudioTest, RecordingKeepsLongNamesWhole) {
    const std::string longName = "QM3_SFX_Coins_Total_Pop_Up_Sound_with_a_much_longer_name_than_usual";
    const size_t limit = RecordingAudioBackend::kHistoryLimit;
    // The last index is limit + 2, so the long name lands at the end only while the limit is even.
    // Alternating the names makes long and short ones take each other's places as old entries drop
    // out.
    for (size_t i = 0; i < limit + 3; ++i) Audio::Play(i % 2 == 0 ? longName : std::string("hit"));
    const std::vector<SoundRequest>& kept = Audio::history();
    ASSERT_EQ(kept.size(), limit);
    EXPECT_EQ(kept.back().name, longName);
    EXPECT_EQ(kept[kept.size() - 2].name, "hit");
    EXPECT_EQ(kept.back().category, "SFX");
    // The record is full and has already dropped entries here; after the clear, the next request
    // must still be the first and only one.
    Audio::Clear();
    Audio::Play("after");
    ASSERT_EQ(Audio::history().size(), 1u);
    EXPECT_EQ(Audio::history()[0].name, "after");
}
}  // namespace
