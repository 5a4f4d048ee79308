#pragma once
// Input scripts: timed actions, one a line, fed before their frame through the same input path
// as the window, so that a game can be reproduced from its seed, its frame time and its script.
//
//     # a comment; blank lines are skipped
//     120 tap X Y                   finger down before frame 120, up before frame 121
//     200 drag X1 Y1 X2 Y2 [STEPS]  down, STEPS moves one a frame (default 10), then up
//     300 key NAME                  pageup pagedown up down left right plus minus escape space
//                                   enter 1 2 3 w a s d m n f1 question
//     400 wheel NOTCHES [X Y]       positive away from the user; the pointer at (X, Y), else the middle
//     500 touch began|moved|ended|cancelled ID X Y [ID X Y...]   one touch event, fingers as given
//     600 button down|drag|up right|middle X Y [DX DY]          the other mouse buttons
//     700 close                     the window closed: the run ends before frame 700
//
// The last two are what a recorded game (a replay) holds: every event exactly as it came.
//
// Frames count from 1; points are in the design space, origin bottom left. Actions of
// one frame go out in the order of their lines; every tap and drag is a finger of its own, so two
// drags at the same time pinch or spread.

#include <cstddef>
#include <string>

#include "engine/input/InputScript.h"

namespace engine {

inline constexpr std::size_t kMaxInputScriptBytes = std::size_t(1) << 20;

// The script's name of a key ("pageup"...), or null for one the script cannot name.
const char* inputScriptKeyName(Key key);

// Reads the script at `path` into `script`. False with `problem` set ("FILE line N: what is
// wrong", or what is wrong with the file) at the first bad line; `script` is then left empty.
bool readInputScriptFile(const std::string& path, InputScript& script, std::string& problem);
// The same for a script's text; `name` stands for the file in the problem.
bool parseInputScript(const std::string& text, const std::string& name, InputScript& script,
                      std::string& problem);

}  // namespace engine
