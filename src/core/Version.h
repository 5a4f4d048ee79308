#pragma once
// The program's version: printed by --version and written into every replay, whose reader refuses
// the replays of other versions.
inline constexpr const char* kEkimaeVersion = "0.1.0";
