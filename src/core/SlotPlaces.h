#pragma once
// Where each parameter slot of an object is kept in its array: the slots read every frame first,
// side by side, the rest after them in order. A crowd too large for the caches then brings in
// only the lines the frame reads, not lines that hold one hot slot among cold ones.

#include <array>
#include <cstddef>
#include <cstdint>

// The place of every slot 0..Slots-1, `first` taking places 0, 1, 2... in the order given.
template <std::size_t Slots, std::size_t First>
constexpr std::array<std::uint8_t, Slots> slotPlaces(const int (&first)[First]) {
    static_assert(Slots <= 256 && First <= Slots);
    std::array<std::uint8_t, Slots> place{};
    std::array<bool, Slots> placed{};
    std::uint8_t next = 0;
    for (const int slot : first) {
        place[std::size_t(slot)] = next++;
        placed[std::size_t(slot)] = true;
    }
    for (std::size_t slot = 0; slot < Slots; ++slot) {
        if (!placed[slot]) place[slot] = next++;
    }
    return place;
}

// True when no two slots share a place and every place is inside the array.
template <std::size_t Slots>
constexpr bool eachSlotHasItsOwnPlace(const std::array<std::uint8_t, Slots>& places) {
    std::array<bool, Slots> taken{};
    for (const std::uint8_t place : places) {
        if (place >= Slots || taken[place]) return false;
        taken[place] = true;
    }
    return true;
}
