/*
 * Deletes an object when its last reference goes, and keeps the one pool that owes a release for
 * each autorelease call.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::clear() {
    // Releasing may destroy objects whose destructors autorelease others; take batches until empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // The swap leaves objects_ empty, so an add made during the loop cannot disturb the
        // iteration.
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
