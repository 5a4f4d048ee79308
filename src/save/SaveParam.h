#pragma once
// The values the game keeps across launches (tutorial pages seen, sound switches, best results): a
// write-back cache in front of the engine's store. Callers load a key before its first get, change
// it with set, and save() when the change has to survive.

#include <map>
#include <set>
#include <string>

#include "core/Singleton.h"

namespace Lib {

class SaveParam : public Singleton<SaveParam> {
public:
    bool init() { return true; }
    // Reads the stored value of `key` (0 when none) into the cache, replacing what it held.
    void load(const std::string& key);
    // The cached value; a key never loaded or set is cached as 0.
    int get(const std::string& key);
    // Changes the cache only.
    void set(const std::string& key, int value);
    // Writes every loaded or set value, in key order, and flushes the store to disk. False (after
    // the store's log line) when something could not be written: the values stay cached, and the
    // next save() tries again. Whoever saves best results shows the player a short notice on false.
    bool save();

private:
    std::map<std::string, int> ints;
    // Keys cached as 0 by get() alone: their stored value was never read, so save() leaves it.
    std::set<std::string> unread_;
};

}  // namespace Lib
