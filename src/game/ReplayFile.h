#pragma once
// A recorded game: the program version, the stage, the seed and which tutorial pages the player
// had seen, then every input action with the frame it came before (the input script's own lines)
// and the frame times wherever they changed, then how many frames the game ran, its result line
// and a checksum over everything before it, so that a torn or edited file is refused:
//
//     ekimae-replay 1
//     version 0.1.0
//     stage 1
//     seed 7
//     tutorial 63
//     1 dt 0.0166666992
//     120 touch began 0 226 170
//     ...
//     frames 5400
//     result stage=1 seed=7 score=88 trains=9 seconds=90.0 end=overflow
//     checksum 9f0c2a41d3b7e865

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/input/InputScript.h"

// The most a replay may hold, for the recorder as for the reader: an hour of ten fingers moving
// on every frame is about 60 MB; a few hundred kilobytes is usual. A recording that outgrows it is
// not written (the recorder says so), so every replay the game writes can be played back.
inline constexpr std::size_t kMaxReplayBytes = std::size_t(64) << 20;
// The game's tutorial pages ("game_init0" to "game_init5") whose seen flags a replay keeps.
inline constexpr int kGameTutorialPages = 6;

struct Replay {
    std::string version;
    int stage = 0;
    std::uint32_t seed = 0;  // as --seed: unsigned 32-bit
    int tutorialSeen = 0;             // bit i: game tutorial page i had been shown
    std::map<int, float> frameTimes;  // from this frame on, frames last this long
    std::string actions;              // input script lines, in frame order
    int frames = 0;
    std::string result;

    // The frame time of `frame` (the last change at or before it).
    float frameTime(int frame) const;
};

// The file's text, checksum included.
std::string formatReplay(const Replay& replay);
// `body` (the lines of a replay up to its result line) closed by its checksum line.
std::string sealedReplay(std::string body);
// False with `problem` ("NAME: what is wrong") for a file of another version, a torn or edited
// one, an unknown stage or bad lines; `script` gets the actions.
bool parseReplay(const std::string& text, const std::string& name, Replay& replay,
                 engine::InputScript& script, std::string& problem);
// The same for a file, read through the file utilities under kMaxReplayBytes.
bool readReplayFile(const std::string& path, Replay& replay, engine::InputScript& script,
                    std::string& problem);
