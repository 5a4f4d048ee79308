#pragma once
// The values the game keeps across launches (tutorial pages seen, sound switches, best results): a
// write-back cache in front of the engine's store. Callers load a key before its first get, change
// it with set, and save() when the change has to survive.

#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/Singleton.h"

namespace Lib {

class SaveParam : public Singleton<SaveParam> {
public:
    bool init() { return true; }
    // Reads the stored value of `key` (`absent` when none, also when a later save reads it again)
    // into the cache, replacing what it held.
    void load(const std::string& key, int absent = 0);
    // The cached value; a key never loaded or set is cached as 0.
    int get(const std::string& key);
    // Changes the cache only.
    void set(const std::string& key, int value);
    // Writes the values set since the last save to the store and flushes it to disk; values only
    // read are left as the store has them (another process of the game may have saved newer ones).
    // False (after the store's log line) when something could not be written: the values stay
    // cached, and the next save() tries again. Whoever saves best results tells the player on false.
    bool save() { return saveWith(nullptr); }
    // As save(), with `change` run while the store is locked against other processes and read again:
    // what it loads is what the file holds now, so a merge in `change` (a result into the best
    // three) loses nothing another process saved meanwhile. Afterwards the loaded values are the
    // store's.
    bool saveWith(const std::function<void(SaveParam&)>& change);

private:
    std::map<std::string, int> ints;
    std::set<std::string> unsaved_;  // set since the last save
    // Keys cached as 0 by get() alone: their stored value was never read, so save() leaves it.
    std::set<std::string> unread_;
    std::map<std::string, int> absent_;  // the value of a key the store lacks, where it is not 0
};

}  // namespace Lib
