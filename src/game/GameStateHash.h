#pragma once
// One number for the whole state of a running game: the shared values, every passenger and train
// (position, direction, state, parameter slots), every tile's values and the batches still to
// come. Pointers count by what they point at (a tile's index, a passenger's place in the list),
// never by address, so two runs of the same game agree on every machine and compiler.

#include <cstdint>

class GameScene;

std::uint64_t gameStateHash(const GameScene& scene);
