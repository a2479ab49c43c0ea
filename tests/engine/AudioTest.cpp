#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {
// Writes down every call it gets, and lets a test end a voice as a mixer would.
class ScriptedBackend : public AudioBackend {
  public:
    std::vector<std::string>* calls = nullptr;
    std::set<int> heardOut;

    bool Start(int voice, const SoundRequest& request) override {
        Note("start " + std::to_string(voice) + " " + request.name);
        return true;
    }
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
    void PlayMusic(std::string_view name, float) override { Note("music " + std::string(name)); }
    void StopMusic(float) override { Note("music off"); }
    void SetCategoryVolume(std::string_view category, float volume) override {
        Note("category " + std::string(category) + " " + std::to_string(volume));
    }

  private:
    void Note(std::string call) const {
        if (calls != nullptr) calls->push_back(std::move(call));
    }
};

class AudioTest : public EngineFixture {
  protected:
    void TearDown() override {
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
        ScriptedBackend& script = *backend;
        script.calls = &calls;
        Audio::SetBackend(std::move(backend));
        return script;
    }

    std::vector<std::string> calls;
};

TEST_F(AudioTest, LoopsPlayUntilStoppedAndOneShotsEndAtOnce) {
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
    EXPECT_TRUE(Audio::history().empty());
    EXPECT_EQ(Audio::currentMusic(), "");
}

TEST_F(AudioTest, RecordingKeepsOnlyTheLatestRequests) {
    const size_t limit = RecordingAudioBackend::kHistoryLimit;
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
    Audio::SetBackend(nullptr);
    Audio::Play("hit");
    EXPECT_EQ(Audio::history().size(), 2u);  // the music went on in the recording back end
}

TEST_F(AudioTest, EngineResetSilencesAndForgetsEverything) {
    PlayingSound loop = Audio::Play(Loop("engine"));
    Audio::SetCategoryVolume("SFX", 0.1f);
    Audio::PlayMusic("theme");
    Engine::Reset();
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_TRUE(Audio::history().empty());
    EXPECT_EQ(Audio::currentMusic(), "");
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("SFX"), 1.0f);
}
}  // namespace
