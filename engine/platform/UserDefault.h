#pragma once
// The persistent store of 32-bit integers by key (tutorial pages seen, best results, switches).
// Values live in memory; flush() writes the whole store to "store.txt" in the data folder so that
// a crash at any moment leaves either the previous or the new file. A file that cannot be read or is
// not a store is renamed aside (never written over) and the store starts empty; a store with bad
// lines is read without them, and the original is kept beside it.
// Data folder: setDirectory(), else $EKIMAE_DATA_DIR, else $XDG_DATA_HOME/ekimae, else
// ~/.local/share/ekimae (absolute paths only; others are ignored).

#include <functional>
#include <string>
#include <vector>

#include "engine/base/EngineSingleton.h"
#include "engine/platform/StoreFormat.h"

namespace engine {

// getInstance() reads the store file on first use; destroyInstance() deletes the store without
// writing it, and the next getInstance() reads the file again.
class UserDefault : public EngineSingleton<UserDefault> {
public:
    static_assert(sizeof(int) == 4, "the store holds 32-bit integers");

    // Overrides the data folder ("" restores the default); used when the store is next created.
    static void setDirectory(const std::string& folder);

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    // A key that could break the file (see isValidStoreKey) is refused with a log line.
    void setIntegerForKey(const std::string& key, int value);
    // Writes the values set since the last write. False, with a log line, when they could not be
    // written; the file on disk is then the previous one and the next flush tries again.
    bool flush() { return update(nullptr); }
    // With the data folder locked against the program's other processes: reads the file again (so
    // that what another process saved meanwhile is seen), puts this process's unwritten values over
    // it, runs `change` (which may read and set values, say to merge a result into what is there
    // now) and writes the file when anything differs. Nothing another process saved is lost.
    // False as flush(); `change` runs in every case.
    bool update(const std::function<void()>& change);

    std::string getFilePath() const;
    // The data folder the store lives in; "" when none could be found.
    const std::string& getDirectory() const { return folder_; }

private:
    friend class EngineSingleton<UserDefault>;
    UserDefault();
    void load();
    // Reads the file as it is now; false when it must not be written over.
    bool readFile();
    void moveAside(const std::string& problem);
    void keepCopyOfBadLines(const std::vector<StoreLineFault>& faults);
    std::string putAside(bool (*place)(const std::string& from, const std::string& to)) const;

    std::string folder_;  // "" when no data folder could be found
    StoreValues values_;
    StoreValues unwritten_;  // set by this process since its last write
    std::string keptBadText_;  // the text whose bad lines were reported and kept aside
    // An unreadable file that could not be moved aside: it must not be written over.
    bool fileIsProtected_ = false;
};

}  // namespace engine
