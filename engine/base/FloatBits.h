#pragma once
// The bits of a float and back, for hashing and storing floats exactly. The browser build's C++
// library lacks std::bit_cast; the compilers' builtin behind it is there, and costs nothing even
// in unoptimised and sanitised builds (the simulation reads float slots all the time).

#include <cstdint>

namespace engine {

constexpr std::uint32_t floatBits(float value) { return __builtin_bit_cast(std::uint32_t, value); }
constexpr float floatFromBits(std::uint32_t bits) { return __builtin_bit_cast(float, bits); }

}  // namespace engine
