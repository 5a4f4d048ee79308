#pragma once
// A data folder of its own for a command that must not touch the player's (`replay`, `sim`):
// made under $TMPDIR with the process id in its name, removed by its owner when done, by the
// handler of TERM, INT and HUP when the process is stopped, and, after a kill that no handler
// sees, by the next command that makes one (the folders of processes that are gone).

#include <sys/types.h>

#include <string>

// A fresh folder, or "" with `problem`; the signal handlers are in place once it exists.
std::string makeScratchFolder(std::string& problem);

// Processes started to work in the folder (a batch's games): on a signal they are ended and waited
// for first, so that none writes into the folder again once it is gone.
void addScratchUser(pid_t pid);
void removeScratchUser(pid_t pid);
