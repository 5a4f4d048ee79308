// The SDL_mixer backend on SDL's dummy sound driver (the tests set SDL_AUDIODRIVER=dummy).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/sdl/MixerAudio.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// A short silent 16-bit mono WAV: a sound file the decoder accepts.
void writeSilence(const std::string& path) {
    // A tenth of a second at 44100 samples per second.
    const std::uint32_t samples = 4410;
    const std::uint32_t dataBytes = samples * 2;
    std::vector<std::uint8_t> bytes;
    auto put = [&](std::uint32_t v, int n) {
        // Writes the low n bytes, lowest first, as WAV needs: 44100 is 0xAC44 and becomes 44 AC 00
        // 00.
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    for (char c : std::string("RIFF")) bytes.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data header, then the samples, 8856 in all.
    put(36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<std::uint8_t>(c));
    // Chunk size 16, PCM, one channel, the sample rate, 44100 × 2 bytes per second, 2 bytes per
    // sample frame, 16 bits.
    put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
    for (char c : std::string("data")) bytes.push_back(static_cast<std::uint8_t>(c));
    put(dataBytes, 4);
    bytes.resize(bytes.size() + dataBytes, 0);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

TEST(MixerAudioTest, PlaysPausesAndKeepsSeparateVolumes) {
    TempFolder folder;
    const std::string track = folder.path() + "/music.wav";
    writeSilence(track);
    auto audio = MixerAudio::open();
    ASSERT_NE(audio, nullptr);
    // Looped, because a track this short could otherwise end before the checks that it is playing.
    audio->playBackgroundMusic(track, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->setBackgroundMusicVolume(0.25f);
    audio->setEffectsVolume(2.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
    // A volume above 1 is held at 1, and the music's 0.25 is not touched by it.
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    audio->playEffect(track, false);
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST(MixerAudioTest, AMissingFilePlaysNothingAndIsReportedOnce) {
    LogCapture log;
    auto audio = MixerAudio::open();
    ASSERT_NE(audio, nullptr);
    // Six attempts on two missing files must leave one line for each file.
    for (int i = 0; i < 3; ++i) {
        audio->playEffect("no_such_effect.mp3", false);
        audio->playBackgroundMusic("no_such_music.mp3", true);
    }
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    int effectLines = 0, musicLines = 0;
    for (const std::string& line : log.lines) {
        effectLines += line.find("no_such_effect.mp3") != std::string::npos ? 1 : 0;
        musicLines += line.find("no_such_music.mp3") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(effectLines, 1);
    EXPECT_EQ(musicLines, 1);
}

TEST(MixerAudioTest, AHugeSoundFileIsRefusedUnreadWithItsSize) {
    TempFolder folder;
    const std::string path = folder.write("huge.wav", "RIFF");
    // Extends the 4-byte file to 1073741824 bytes without writing that much data from the test.
    ASSERT_EQ(::truncate(path.c_str(), 1ll << 30), 0);
    LogCapture log;
    auto audio = MixerAudio::open();
    ASSERT_NE(audio, nullptr);
    audio->playEffect(path, false);
    audio->playBackgroundMusic(path, false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // One line for both calls: the music attempt does not repeat the effect's report, and opening
    // the audio logs nothing.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("it is 1073741824 bytes, more than the limit of"), std::string::npos) << log.lines[0];
}

}  // namespace
