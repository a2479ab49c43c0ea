/*
 * Checks the sound mixer at two levels, against SDL_mixer's own view of its channels and music.
 * The first fixture writes a small folder of sound files and calls MixerSound directly. The second
 * hands an opened MixerAudioBackend to Audio and then speaks to Audio, reading back through the
 * Mix_ calls what reached the mixer. The variable that picks the audio driver is set before a
 * mixer opens, and mixers are closed before the folder is deleted. Fades advance by Engine::Step,
 * so their timing does not depend on the clock.
 */
#include "window/MixerSound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "EngineFixture.h"
#include "engine/Audio.h"

namespace {
// A second of silence as a WAV file: long enough to still be playing when a test looks.
void WriteWav(const std::filesystem::path& path) {
    const uint32_t rate = 22050;
    // One channel of two-byte samples: 22050 * 2 = 44100 bytes last one second.
    const uint32_t bytes = rate * 2;
    std::ofstream out(path, std::ios::binary);
    // Numbers go out in the machine's own byte order, and WAV wants the low byte first, so this
    // relies on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // plain samples
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::string silence(bytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// The mixer runs on the silent audio driver, so the tests need no sound card.
class MixerSoundTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A folder of this process's own: test processes run side by side.
        folder = std::filesystem::path(::testing::TempDir()) / ("mixer-sounds-" + std::to_string(::getpid()));
        // A process id can come round again, so a folder left by an earlier run is cleared first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        WriteWav(folder / "boing.wav");
        WriteWav(folder / "gameplay1.wav");
        // One file has the wrong extension and the other the right extension with unreadable
        // content; the second must not keep Open from succeeding and fails only when played.
        std::ofstream(folder / "notes.txt") << "not a sound";
        std::ofstream(folder / "broken.wav") << "not a wav either";
    }
    void TearDown() override {
        // Runs too for tests that never opened this mixer, so Close must accept that.
        mixer.Close();
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }

    std::filesystem::path folder;
    MixerSound mixer;
};

TEST_F(MixerSoundTest, SoundsAreKnownByTheirFileNamesOnly) {
    ASSERT_TRUE(mixer.Open(folder));
    EXPECT_TRUE(mixer.HasSound("boing"));
    EXPECT_TRUE(mixer.HasSound("boing.wav"));
    EXPECT_FALSE(mixer.HasSound("notes"));
    EXPECT_FALSE(mixer.HasSound("missing"));
    // A name is a key, never a path.
    EXPECT_FALSE(mixer.HasSound("../mixer-sounds/boing"));
    // This file does exist, so only a lookup by bare name can answer false.
    EXPECT_FALSE(mixer.HasSound(folder.string() + "/boing.wav"));
}

TEST_F(MixerSoundTest, ASoundWithAFilePlaysAndOneWithoutDoesNothing) {
    ASSERT_TRUE(mixer.Open(folder));
    // The result is a channel number, and 0 is a valid one; -1 means nothing was started.
    EXPECT_GE(mixer.Play("boing", 0.5f), 0);
    EXPECT_EQ(mixer.Play("missing", 1.0f), -1);
    EXPECT_EQ(mixer.Play("broken", 1.0f), -1);
    // Channel -1 asks for the count over all channels: the two failed calls took none.
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerSoundTest, WithoutAnAudioDeviceNothingPlaysAndNothingFails) {
    // Open was not called in this test. The calls without a result below pass simply by returning.
    EXPECT_EQ(mixer.Play("boing", 1.0f), -1);
    EXPECT_FALSE(mixer.PlayMusic("gameplay1"));
    mixer.StopMusic();
    mixer.SetMusicVolume(0.5f);
    mixer.Stop(3);
    mixer.SetPaused(3, true);
    EXPECT_FALSE(mixer.IsPlaying(3));
}

// The game's own calls, heard through the mixer once it is the audio service's back end.
class MixerBackendTest : public MixerSoundTest {
  protected:
    void SetUp() override {
        MixerSoundTest::SetUp();
        auto made = std::make_unique<MixerAudioBackend>();
        ASSERT_TRUE(made->Open(folder));
        // Taken before the move, which leaves made empty and gives the object to Audio.
        backend = made.get();
        Audio::SetBackend(std::move(made));
    }
    void TearDown() override {
        Audio::SetBackend(nullptr);  // closes the mixer before the folder goes
        MixerSoundTest::TearDown();
    }
    static int PlayingChannel() {
        // Finds the lowest busy channel, which is the right one as long as a test plays a single
        // effect. A paused channel counts as busy for Mix_Playing.
        for (int c = 0; c < MixerSound::kChannels; ++c) {
            if (Mix_Playing(c) != 0) return c;
        }
        return -1;
    }

    MixerAudioBackend* backend = nullptr;
};

TEST_F(MixerBackendTest, AnEffectWithAFilePlaysOnceAndOneWithoutEndsAtOnce) {
    PlayingSound boing = Audio::Play("boing");
    PlayingSound missing = Audio::Play("no such sound");
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(boing.IsPlaying());
    EXPECT_FALSE(missing.IsPlaying());
    boing.Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(boing.IsPlaying());
}

TEST_F(MixerBackendTest, ALoopWithoutAFileLastsUntilStoppedAsHeadless) {
    PlayingSound hum = Audio::Play(SoundRequest{.name = "no such hum", .category = "SFX", .loop = true});
    // The handle stays alive although no mixer channel is in use, so a loop's life cannot be read
    // from the mixer alone.
    EXPECT_TRUE(hum.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    hum.Stop();
    EXPECT_FALSE(hum.IsPlaying());
}

TEST_F(MixerBackendTest, EffectVolumesMultiplyTheirCategoryAndTheMasterAndFollowThem) {
    Audio::SetCategoryVolume("SFX", 0.5f);
    Audio::SetCategoryVolume("SFXMaster", 0.5f);
    PlayingSound boing = Audio::Play(SoundRequest{.name = "boing", .category = "SFX", .volume = 0.5f});
    const int channel = PlayingChannel();
    ASSERT_GE(channel, 0);
    // A volume of -1 only queries. The three halves multiply: 128 * 0.5 * 0.5 * 0.5 = 16. Raising
    // the category to 1 gives 32, and raising the sound's own volume then gives 64, all on the
    // channel already playing.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 8);
    Audio::SetCategoryVolume("SFX", 1.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    boing.SetVolume(1.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(MixerBackendTest, APausedEffectStillSoundsAndResumes) {
    PlayingSound boing = Audio::Play("boing");
    const int channel = PlayingChannel();
    ASSERT_GE(channel, 0);
    boing.Pause();
    EXPECT_EQ(Mix_Paused(channel), 1);
    boing.Resume();
    EXPECT_EQ(Mix_Paused(channel), 0);
    EXPECT_TRUE(boing.IsPlaying());
}

TEST_F(MixerBackendTest, MusicFollowsTheCurrentMusicAtTheMusicVolumes) {
    Audio::PlayMusic("gameplay1");
    Audio::SetCategoryVolume("BGM", 0.5f);
    Audio::SetCategoryVolume("BGMMaster", 0.5f);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_Playing(-1), 0);  // music is not an effect

    Audio::PlayMusic("shop");  // no file: the old music stops, nothing takes its place
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    Audio::PlayMusic("gameplay1");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    Audio::StopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerBackendTest, TheMusicAndVolumesSetBeforeTheMixerCameGoOnInIt) {
    // Drops the back end that SetUp installed, so the volume and the music below are set with no
    // mixer present and must be handed to the next one.
    Audio::SetBackend(nullptr);
    Audio::SetCategoryVolume("BGM", 0.5f);
    Audio::PlayMusic("gameplay1");
    auto made = std::make_unique<MixerAudioBackend>();
    ASSERT_TRUE(made->Open(folder));
    Audio::SetBackend(std::move(made));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
}

TEST_F(MixerBackendTest, FadesAndTheMusicPauseAreHeardInTheMixer) {
    Audio::PlayMusic("gameplay1");
    // Halfway through the half-second fade the music is at 64 of 128 and still running; it is
    // paused only when the fade ends. Resuming without a duration restores full volume at once,
    // with no step between.
    Audio::PauseMusic(0.5f);
    Engine::Step(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    Engine::Step(0.25f);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    Audio::ResumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    PlayingSound boing = Audio::Play(SoundRequest{.name = "boing", .category = "SFX", .fadeIn = 0.5f});
    const int channel = PlayingChannel();
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    Engine::Step(0.25f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    // Starts while the fade-in is only half done; the channel must still be free once the 0.1
    // seconds have passed.
    boing.FadeOut(0.1f);
    Engine::Step(0.1f);
    EXPECT_EQ(Mix_Playing(channel), 0);
}
}  // namespace
