#include "save/SaveParam.h"

#include "engine/platform/StoreFormat.h"
#include "engine/platform/UserDefault.h"

namespace Lib {

void SaveParam::load(const std::string& key) {
    ints[key] = engine::UserDefault::getInstance()->getIntegerForKey(key, 0);
    unread_.erase(key);
}

int SaveParam::get(const std::string& key) {
    const auto [entry, added] = ints.try_emplace(key, 0);
    if (added) unread_.insert(key);
    return entry->second;
}

void SaveParam::set(const std::string& key, int value) {
    ints[key] = value;
    unread_.erase(key);
}

bool SaveParam::save() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    bool allKept = true;
    for (const auto& [key, value] : ints) {
        if (unread_.count(key)) continue;
        allKept = engine::isValidStoreKey(key) && allKept;  // the store refuses it with a log line
        store->setIntegerForKey(key, value);
    }
    return store->flush() && allKept;
}

}  // namespace Lib
