#pragma once
// A tagged value: the parameter slots of tiles, passengers, trains and the global parameters.
// Every writer sets the tag together with the value; a fresh Var holds the int 0. Passengers and
// tiles hold dozens each: a plain 16-byte value, no virtual table.
// A getter reads the stored bits as its own type, so read a slot as the type it was written with.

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

    Type getType() const { return type_; }

    void setBool(bool b) { set(TYPE_BOOL, b ? 1u : 0u); }
    void setInt(int i) { set(TYPE_INT, static_cast<std::uint32_t>(i)); }
    void setFloat(float f) { set(TYPE_FLOAT, engine::floatBits(f)); }
    template <class T>
    void setPointer(T* p) {
        set(TYPE_POINTER, reinterpret_cast<std::uintptr_t>(static_cast<const volatile void*>(p)));
    }

    bool getBool() const { return (value_ & 0xFFu) != 0; }
    int getInt() const { return static_cast<int>(static_cast<std::uint32_t>(value_)); }
    float getFloat() const { return engine::floatFromBits(static_cast<std::uint32_t>(value_)); }
    // The pointer as the type it was stored with.
    template <class T>
    T* getPointer() const {
        return static_cast<T*>(reinterpret_cast<void*>(static_cast<std::uintptr_t>(value_)));
    }

  private:
    void set(Type type, std::uint64_t value) {
        type_ = type;
        value_ = value;
    }

    Type type_ = TYPE_INT;
    std::uint64_t value_ = 0;
};
