#pragma once
// A map from names to engine objects that holds one reference to each.

#include <string>
#include <unordered_map>

namespace engine {

template <class T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    // Stores the object under the name, replacing (and releasing) an earlier one.
    void insert(const std::string& name, T* object) {
        if (!object) return;
        object->retain();
        auto [it, inserted] = objects_.try_emplace(name, object);
        if (!inserted) {
            it->second->release();
            it->second = object;
        }
    }
    T* find(const std::string& name) const {
        auto it = objects_.find(name);
        return it == objects_.end() ? nullptr : it->second;
    }
    bool erase(const std::string& name) {
        auto it = objects_.find(name);
        if (it == objects_.end()) return false;
        it->second->release();
        objects_.erase(it);
        return true;
    }
    // Releases and forgets every object that nothing but this map holds; how many went.
    size_t eraseUnshared() {
        size_t erased = 0;
        for (auto it = objects_.begin(); it != objects_.end();) {
            if (it->second->getReferenceCount() == 1) {
                it->second->release();
                it = objects_.erase(it);
                ++erased;
            } else {
                ++it;
            }
        }
        return erased;
    }
    void clear() {
        for (auto& entry : objects_) entry.second->release();
        objects_.clear();
    }
    size_t size() const { return objects_.size(); }

private:
    std::unordered_map<std::string, T*> objects_;
};

}  // namespace engine
