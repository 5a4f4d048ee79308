#pragma once
// The game's one source of random numbers: xoshiro128** seeded through splitmix64. Every draw of
// the game goes through CMath_ios, which reads this generator, so a game is reproduced by its
// seed, its frame times and its input, the same on every compiler.

#include <cstdint>

class GameRandom {
public:
    GameRandom() = delete;

    // Restarts the sequence from a seed.
    static void seed(std::uint64_t value);
    static std::uint64_t getSeed();
    // The next 32 random bits.
    static std::uint32_t next();
    // An integer in [0, span) without the bias of a plain modulo; 0 for a span of 0.
    static std::uint32_t below(std::uint64_t span);
};
