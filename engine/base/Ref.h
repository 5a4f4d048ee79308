#pragma once
// Reference counting for engine objects.
//
// Every engine object is made the same way: a static `create` constructs it, runs `init`, and hands
// it to the autorelease pool, which drops that first reference at the end of the frame unless
// something (a parent node, the director, a cache) has retained it. A failed `init` deletes the
// object and `create` returns null.

#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands one reference to the current autorelease pool, which releases it at the end of the frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

private:
    unsigned refCount_ = 1;
};

// Holds references that are released together when the frame ends (Director::mainLoop drains it).
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far, including objects added while releasing.
    void clear();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

// Retains a new value before releasing the old one, so assigning the same object is safe.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// The `create` pattern with a chosen initialiser (for classes with several init variants).
template <class T, class Initialise>
T* createObjectWith(Initialise&& initialise) {
    T* object = new (std::nothrow) T();
    if (object && initialise(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The `create` pattern: construct, init, autorelease; null when init fails.
template <class T, class... Args>
T* createObject(Args&&... args) {
    return createObjectWith<T>([&](T& object) { return object.init(std::forward<Args>(args)...); });
}

}  // namespace engine
