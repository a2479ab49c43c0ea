#include "window/MixerSound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "EngineFixture.h"
#include "engine/Audio.h"

namespace {
// A second of silence as a WAV file: long enough to still be playing when a test looks.
void WriteWav(const std::filesystem::path& path) {
    const uint32_t rate = 22050;
    const uint32_t bytes = rate * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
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
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        WriteWav(folder / "boing.wav");
        WriteWav(folder / "gameplay1.wav");
        std::ofstream(folder / "notes.txt") << "not a sound";
        std::ofstream(folder / "broken.wav") << "not a wav either";
    }
    void TearDown() override {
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
    EXPECT_FALSE(mixer.HasSound(folder.string() + "/boing.wav"));
}

TEST_F(MixerSoundTest, ASoundWithAFilePlaysAndOneWithoutDoesNothing) {
    ASSERT_TRUE(mixer.Open(folder));
    EXPECT_GE(mixer.Play("boing", 0.5f), 0);
    EXPECT_EQ(mixer.Play("missing", 1.0f), -1);
    EXPECT_EQ(mixer.Play("broken", 1.0f), -1);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerSoundTest, WithoutAnAudioDeviceNothingPlaysAndNothingFails) {
    EXPECT_EQ(mixer.Play("boing", 1.0f), -1);
    EXPECT_FALSE(mixer.PlayMusic("gameplay1"));
    mixer.StopMusic();
    mixer.SetMusicVolume(0.5f);
    mixer.Stop(3);
    MixerSound other;
    SoundBridge bridge;
    Audio::Play("boing");
    bridge.Update(other);
    EXPECT_EQ(Audio::history().size(), 1u);
}

TEST_F(MixerSoundTest, TheBridgePlaysEachAskedEffectOnceAndRecordsItAsBefore) {
    ASSERT_TRUE(mixer.Open(folder));
    SoundBridge bridge;
    Audio::Play("boing");
    Audio::Play("no such sound");
    bridge.Update(mixer);
    EXPECT_EQ(Mix_Playing(-1), 1);
    bridge.Update(mixer);
    EXPECT_EQ(Mix_Playing(-1), 1);
    ASSERT_EQ(Audio::history().size(), 2u);
    EXPECT_EQ(Audio::history()[0].name, "boing");
    // After the record is cleared, new calls are heard again.
    Audio::Clear();
    Audio::Play("boing");
    bridge.Update(mixer);
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(MixerSoundTest, EffectVolumesMultiplyTheirCategoryAndTheMaster) {
    ASSERT_TRUE(mixer.Open(folder));
    SoundBridge bridge;
    Audio::SetCategoryVolume("SFX", 0.5f);
    Audio::SetCategoryVolume("SFXMaster", 0.5f);
    Audio::Play("boing", 0.5f);
    bridge.Update(mixer);
    ASSERT_EQ(Mix_Playing(-1), 1);
    int channel = 0;
    while (Mix_Playing(channel) == 0) ++channel;
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 8);
}

TEST_F(MixerSoundTest, MusicFollowsTheCurrentMusicAtTheMusicVolumes) {
    ASSERT_TRUE(mixer.Open(folder));
    SoundBridge bridge;
    Audio::PlayMusic("gameplay1");
    Audio::SetCategoryVolume("BGM", 0.5f);
    Audio::SetCategoryVolume("BGMMaster", 0.5f);
    bridge.Update(mixer);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    // The looped music request is the music's, not an effect's.
    EXPECT_EQ(Mix_Playing(-1), 0);

    Audio::PlayMusic("shop");  // no file: the old music stops, nothing takes its place
    bridge.Update(mixer);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    Audio::PlayMusic("gameplay1");
    bridge.Update(mixer);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    Audio::StopMusic();
    bridge.Update(mixer);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}
}  // namespace
