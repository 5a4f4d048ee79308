#pragma once
// What a game killed while writing leaves in the data folder: the temporary files of a replay or
// an end picture that never got their names. The store clears its own when it is read.

// Removes those of processes that are gone from "replays/" and "shots/", one log line a folder.
void removeInterruptedWrites();
