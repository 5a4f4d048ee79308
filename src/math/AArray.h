#pragma once
// A growable array of plain values (pointers, small records). It owns only its buffers, never
// what its pointers point to.
//
// Each reallocation keeps the buffer it replaces alive until the next one, so a reference taken
// into the array stays readable while one append grows it; code that walks an array while objects
// are appended to it relies on this.

#include <algorithm>
#include <cassert>
#include <memory>
#include <type_traits>

template <class T>
class AArray {
    static_assert(std::is_trivially_copyable_v<T>, "AArray holds plain values only");

  public:
    AArray() = default;
    AArray(const AArray&) = delete;
    AArray& operator=(const AArray&) = delete;

    // Reallocates when n is above the capacity (growing by half again plus 4) or below a quarter of
    // it (shrinking); a reallocation cuts the count to n. Otherwise nothing changes.
    void Resize(int n) {
        if (n < 0) n = 0;
        if (capacity_ >= n && n >= (capacity_ >> 2)) return;
        const int newCapacity = n + (n >> 1) + 4;
        auto fresh = std::make_unique<T[]>(static_cast<size_t>(newCapacity));
        std::copy_n(buffer_.get(), std::min(count_, newCapacity), fresh.get());
        previous_ = std::move(buffer_);
        buffer_ = std::move(fresh);
        capacity_ = newCapacity;
        count_ = std::min(count_, n);
    }

    // Element i as an assignable slot: grows the buffer and raises the count as needed.
    T& operator[](int i) {
        assert(i >= 0);
        if (i >= capacity_) Resize(i + 1);
        if (count_ < i + 1) count_ = i + 1;
        return buffer_[static_cast<size_t>(i)];
    }

    // Reads element i, which must be below the count.
    const T& get(int i) const {
        assert(i >= 0 && i < count_);
        return buffer_[static_cast<size_t>(i)];
    }

    void add(const T& value) { (*this)[count_] = value; }

    // Removes element i, moving the later ones down one place.
    void remove(int i) {
        assert(i >= 0 && i < count_);
        T* data = buffer_.get();
        std::copy(data + i + 1, data + count_, data + i);
        --count_;
    }

    // Removes every element that `drop` holds true for, the others keeping their order, in one pass.
    template <class Predicate>
    void removeIf(Predicate drop) {
        T* data = buffer_.get();
        count_ = static_cast<int>(std::remove_if(data, data + count_, drop) - data);
    }

    // Drops every element and keeps the buffers.
    void clear() { count_ = 0; }

    int getCount() const { return count_; }
    int getCapacity() const { return capacity_; }

  private:
    std::unique_ptr<T[]> buffer_;
    std::unique_ptr<T[]> previous_;
    int capacity_ = 0;
    int count_ = 0;
};
