/*
 * Holds integers in memory and writes only those changed by set, all within one store update.
 * unsaved_ picks what is written, unread_ protects stored values that were never loaded, and
 * absent_ supplies the default when a key is read again. After a successful update the cache is
 * refreshed from the store.
 */
#include "save/SaveParam.h"

#include "engine/platform/StoreFormat.h"
#include "engine/platform/UserDefault.h"

namespace Lib {

void SaveParam::load(const std::string& key, int absent) {
    ints[key] = engine::UserDefault::getInstance()->getIntegerForKey(key, absent);
    if (absent != 0) {
        absent_[key] = absent;
    } else {
        absent_.erase(key);
    }
    unread_.erase(key);
    unsaved_.erase(key);
}

int SaveParam::get(const std::string& key) {
    const auto [entry, added] = ints.try_emplace(key, 0);
    if (added) unread_.insert(key);
    return entry->second;
}

void SaveParam::set(const std::string& key, int value) {
    ints[key] = value;
    unread_.erase(key);
    unsaved_.insert(key);
}

bool SaveParam::saveWith(const std::function<void(SaveParam&)>& change) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    bool allKept = true;
    const bool written = store->update([&] {
        if (change) change(*this);
        for (const std::string& key : unsaved_) {
            // One refused key makes the result false without keeping the other keys from being
            // written.
            allKept = engine::isValidStoreKey(key) && allKept;  // the store refuses it with a log line
            store->setIntegerForKey(key, ints[key]);
        }
    });
    if (!written) return false;
    for (auto& [key, value] : ints) {
        if (unread_.count(key) || !engine::isValidStoreKey(key)) continue;
        const auto absent = absent_.find(key);
        value = store->getIntegerForKey(key, absent == absent_.end() ? 0 : absent->second);
    }
    // Refused keys stay marked as unsaved, so later saves report false for them again.
    std::erase_if(unsaved_, [](const std::string& key) { return engine::isValidStoreKey(key); });
    return allKept;
}

}  // namespace Lib
