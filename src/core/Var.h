#pragma once
// A tagged value: the parameter slots of tiles, passengers, trains and the global parameters.
// Every writer sets the tag together with the value; a fresh Var holds the int 0. Passengers and
// tiles hold dozens each, read every frame by crowds of thousands: 8 bytes, no virtual table.
// A getter reads the stored bits as its own type, so read a slot as the type it was written with.

#include <cassert>
#include <cstdint>

#include "engine/base/FloatBits.h"

class Var {
  public:
    enum Type : std::int32_t {
        TYPE_BOOL = 1,
        TYPE_INT = 2,
        TYPE_FLOAT = 3,
        TYPE_POINTER = 4,
    };

    Type getType() const { return static_cast<Type>(bits_ >> kValueBits); }

    void setBool(bool b) { set(TYPE_BOOL, b ? 1u : 0u); }
    void setInt(int i) { set(TYPE_INT, static_cast<std::uint32_t>(i)); }
    void setFloat(float f) { set(TYPE_FLOAT, engine::floatBits(f)); }
    template <class T>
    void setPointer(T* p) {
        set(TYPE_POINTER, reinterpret_cast<std::uintptr_t>(static_cast<const volatile void*>(p)));
    }

    bool getBool() const { return (bits_ & 0xFFu) != 0; }
    int getInt() const { return static_cast<int>(static_cast<std::uint32_t>(bits_)); }
    float getFloat() const { return engine::floatFromBits(static_cast<std::uint32_t>(bits_)); }
    // The pointer as the type it was stored with.
    template <class T>
    T* getPointer() const {
        return static_cast<T*>(reinterpret_cast<void*>(static_cast<std::uintptr_t>(bits_ & kValueMask)));
    }

  private:
    // The tag sits in the top three bits, the value below it. Ints, floats and bools read their
    // bits as they lie; no address a process is given reaches the top three bits (x86-64 and
    // AArch64 user space end far below, the browser's are 32 bits).
    static constexpr int kValueBits = 61;
    static constexpr std::uint64_t kValueMask = (std::uint64_t{1} << kValueBits) - 1;

    void set(Type type, std::uint64_t value) {
        assert((value & ~kValueMask) == 0);
        bits_ = static_cast<std::uint64_t>(type) << kValueBits | value;
    }

    std::uint64_t bits_ = std::uint64_t{TYPE_INT} << kValueBits;
};
static_assert(sizeof(Var) == 8);
