// The music as the game hears it: decoded from MP3 by SDL_mixer, each track must be as long as
// its master and run from its last sample into its first without a jump, so the loop does not
// click or pause.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

// Interleaved stereo samples of a decoded file; empty when it cannot be decoded.
std::vector<std::int16_t> decode(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return {};
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    std::vector<std::int16_t> out(samples, samples + chunk->alen / sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return out;
}

// Sample frames of a 16-bit PCM WAV master (its data chunk size / block size).
long wavFrames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[44];
    if (!in.read(header, sizeof header)) return -1;
    auto le = [&](int at, int bytes) {
        long v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(header[at + i]);
        return v;
    };
    return le(40, 4) / le(32, 2);
}

class MusicLoop : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (ready_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static inline bool ready_ = false;
};

TEST_P(MusicLoop, DecodesToItsMasterLengthAndJoinsSmoothly) {
    ASSERT_TRUE(ready_) << SDL_GetError();
    const std::string name = GetParam();
    const auto samples = decode(std::string(EKIMAE_ASSET_DIR) + "/sounds/" + name + ".mp3");
    ASSERT_FALSE(samples.empty()) << Mix_GetError();
    const long frames = static_cast<long>(samples.size() / 2);
    const long master = wavFrames(std::string(EKIMAE_CONTENT_DIR) + "/wav/" + name + ".wav");
    ASSERT_GT(master, 30L * kRate);
    // The decoder drops the encoder's delay and padding; a leftover would be a gap in the loop.
    EXPECT_LE(std::labs(frames - master), 2L) << frames << " decoded frames for a master of " << master;

    // The step from the last frame back to the first is no bigger than the track's own steps.
    std::vector<int> steps;
    steps.reserve(samples.size());
    for (std::size_t i = 2; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 2]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 995 / 1000, steps.end());
    const int usual = steps[steps.size() * 995 / 1000];
    for (int channel = 0; channel < 2; ++channel) {
        const int seam = std::abs(samples[channel] - samples[samples.size() - 2 + channel]);
        EXPECT_LE(seam, usual) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicLoop, testing::Values("bgm_title", "bgm_main"));

}  // namespace
