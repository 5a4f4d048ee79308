/*
 * A xoshiro128** generator whose state is filled by splitmix64, shared by all callers in the
 * process. The same seed and the same order of calls repeat the same numbers, so an added or
 * removed draw shifts all later ones. There is no locking.
 */
#include "math/GameRandom.h"

namespace {

std::uint64_t s_seed = 0;
std::uint32_t s_state[4];

// k must be 1 to 31, since a shift by 32 is undefined.
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Seeded once before main runs, so a draw before any seed is still reproducible.
const bool s_seeded = [] {
    GameRandom::seed(0);
    return true;
}();

}  // namespace

void GameRandom::seed(std::uint64_t value) {
    s_seed = value;
    // The two outputs come from different counter values and so differ, which keeps the state from
    // being all zero, where the generator would stay stuck.
    std::uint64_t x = value;
    const std::uint64_t a = splitmix64(x);
    const std::uint64_t b = splitmix64(x);
    s_state[0] = static_cast<std::uint32_t>(a);
    s_state[1] = static_cast<std::uint32_t>(a >> 32);
    s_state[2] = static_cast<std::uint32_t>(b);
    s_state[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint64_t GameRandom::getSeed() { return s_seed; }

std::uint32_t GameRandom::next() {
    // Taken from the state before it is advanced.
    const std::uint32_t result = rotl(s_state[1] * 5, 7) * 9;
    const std::uint32_t t = s_state[1] << 9;
    s_state[2] ^= s_state[0];
    s_state[3] ^= s_state[1];
    s_state[1] ^= s_state[2];
    s_state[0] ^= s_state[3];
    s_state[2] ^= t;
    s_state[3] = rotl(s_state[3], 11);
    return result;
}

std::uint32_t GameRandom::below(std::uint64_t span) {
    if (span == 0) return 0;
    if (span > 0xFFFFFFFFull) return next();
    // Lemire's multiply-and-reject.
    std::uint64_t m = static_cast<std::uint64_t>(next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    // Only a low half under span can need rejecting, so the division is usually skipped. The
    // threshold is 2^32 mod span, 1 for a span of 5, and redrawing below it makes all results
    // equally likely.
    if (low < span) {
        const auto threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}
