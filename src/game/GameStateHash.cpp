/*
 * Folds the state of a running game into one 64-bit number by feeding a single Hash in a fixed
 * order: global slots, passengers, trains, tiles, then the scene's waiting requests, elapsed time
 * and step. The result depends on that order, so two runs agree only if their lists stand in the
 * same order as well. Each parameter slot goes in as its type tag and then its value. Pointers are
 * first turned into a list place, a tile index or a plain set-or-not.
 */
#include "game/GameStateHash.h"

#include <string>

#include "engine/base/FloatText.h"

#include "game/GameScene.h"
#include "sim/CharaObject.h"
#include "sim/CharaParam.h"
#include "sim/TrainManager.h"
#include "sim/TrainObject.h"
#include "stage/GlobalParam.h"
#include "world/ObjectManager.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"

namespace {

// FNV-1a over 32-bit words: simple, and the same everywhere.
class Hash {
  public:
    // The bytes are taken by shifting, lowest first, so the machine's byte order does not matter:
    // 0x0102 enters as 02, 01, 00, 00. The unsigned product wraps at 64 bits, which the hash
    // relies on.
    void add(std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            value_ ^= (word >> shift) & 0xFFu;
            value_ *= 0x100000001B3ull;
        }
    }
    void add(int number) { add(static_cast<std::uint32_t>(number)); }
    // A cast to an integer would drop the fraction and make 1.25 and 1.75 count the same, so the
    // float goes in through floatBits.
    void add(float number) { add(engine::floatBits(number)); }
    void add(const Vector3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const std::string& text) {
        // The length goes first so that neighbouring texts cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        add(static_cast<int>(text.size()));
        // Where char is signed, a byte such as 0xE3 would widen to 0xFFFFFFE3; going through
        // unsigned char gives 0xE3 everywhere.
        for (char c : text) add(static_cast<std::uint32_t>(static_cast<unsigned char>(c)));
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

// Null becomes -1, which cannot be mistaken for the tile at index 0.
int tileNumber(const SimTile* tile) {
    return tile ? static_cast<int>(SimTileData::getInstance()->getTileIndex(tile)) : -1;
}

// A slot's tag and value; a pointer by `pointee`, which names what it points at.
template <class Pointee>
void addSlot(Hash& hash, const Var& slot, Pointee pointee) {
    // The tag keeps false and the integer 0 apart, since both add the same value word. A type
    // without a case below adds its tag alone.
    hash.add(static_cast<int>(slot.getType()));
    switch (slot.getType()) {
        case Var::TYPE_BOOL:
            hash.add(slot.getBool() ? 1 : 0);
            break;
        case Var::TYPE_INT:
            hash.add(slot.getInt());
            break;
        case Var::TYPE_FLOAT:
            hash.add(slot.getFloat());
            break;
        case Var::TYPE_POINTER:
            hash.add(pointee(slot));
            break;
    }
}

// Its place in the object manager's list: object ids run on over the games of a process.
int passengerNumber(const CharaObject* chara) {
    const ObjectManager* objects = ObjectManager::getInstance();
    // A null pointer ends the loop at once and gives -1, as does a passenger that is not in the
    // list. Only addresses are compared; the passenger itself is not read.
    for (int i = 0; chara && i < objects->getPassengerCount(); ++i) {
        if (objects->getPassenger(i) == chara) return i;
    }
    return -1;
}

// The tag says only that a slot holds a pointer, so the slot's number decides which type it is
// read as. A new slot that points at a tile or passenger needs a case here, or a change of target
// goes unnoticed.
int passengerSlotPointee(int slot, const Var& value) {
    switch (slot) {
        case CHARA_PARAM_HIT_PARTNER: return passengerNumber(value.getPointer<CharaObject>());
        case CHARA_PARAM_PREV_TILE:
        case CHARA_PARAM_TILE:
        case CHARA_PARAM_NEXT_TILE:
        case CHARA_PARAM_SLOPE_TO: return tileNumber(value.getPointer<SimTile>());
        // A slot that holds one thing or another (a caption, a tile) counts only as set or not.
        default: return value.getPointer<void>() ? 1 : 0;
    }
}

void addPassengers(Hash& hash) {
    const ObjectManager* objects = ObjectManager::getInstance();
    // The count marks where the passengers end and the trains begin in the stream of words.
    hash.add(objects->getPassengerCount());
    for (int i = 0; i < objects->getPassengerCount(); ++i) {
        const auto* chara = static_cast<const CharaObject*>(objects->getPassenger(i));
        hash.add(chara->getPosition());
        hash.add(chara->getDirection());
        hash.add(chara->getStateName());
        for (int slot = 0; slot < CHARA_PARAM_NUM; ++slot) {
            addSlot(hash, chara->param(slot), [slot](const Var& v) { return passengerSlotPointee(slot, v); });
        }
    }
}

void addTrains(Hash& hash) {
    const TrainManager* trains = TrainManager::getInstance();
    hash.add(trains->getTrainCount());
    for (int i = 0; i < trains->getTrainCount(); ++i) {
        const TrainObject* train = trains->getTrain(i);
        hash.add(train->getRailId());
        hash.add(train->getPosition());
        hash.add(train->getStateName());
        for (int slot = 0; slot < TRAIN_PARAM_NUM; ++slot) {
            addSlot(hash, train->getParam(slot), [](const Var& v) { return v.getPointer<void>() ? 1 : 0; });
        }
    }
}

void addTiles(Hash& hash) {
    const SimTileData* tiles = SimTileData::getInstance();
    SimTile* const* all = tiles->getTiles();
    for (std::size_t i = 0; i < tiles->getTileCount(); ++i) {
        const SimTile* tile = all[i];
        if (!tile) continue;
        // Empty entries are skipped, so the index is added to show which entries are filled: the
        // same tile at 3 or at 4 gives different results.
        hash.add(static_cast<int>(i));
        for (int slot = 0; slot < TILE_PARAM_NUM; ++slot) {
            addSlot(hash, tile->getParam(slot), [slot](const Var& v) {
                const bool toTile = slot == TILE_PARAM_SLOPE_BOTTOM || slot == TILE_PARAM_SLOPE_TOP;
                return toTile ? tileNumber(v.getPointer<SimTile>()) : v.getPointer<void>() ? 1 : 0;
            });
        }
    }
}

}  // namespace

std::uint64_t gameStateHash(const GameScene& scene) {
    Hash hash;
    const GlobalParam& g = *GlobalParam::getInstance();
    for (int slot = 0; slot < GLOBAL_PARAM_NUM; ++slot) {
        // Pointers among the global slots are looked up as passengers, so one that is not in the
        // passenger list counts as -1, just like null.
        addSlot(hash, g.slots[slot],
                [](const Var& v) { return passengerNumber(v.getPointer<CharaObject>()); });
    }
    addPassengers(hash);
    addTrains(hash);
    addTiles(hash);
    hash.add(scene.exitRequests.getCount());
    for (int i = 0; i < scene.exitRequests.getCount(); ++i) {
        const ExitPeopleRequest& r = *scene.exitRequests.get(i);
        hash.add(r.exit);
        hash.add(r.colour);
        hash.add(r.rate);
        hash.add(r.remaining);
        hash.add(r.timer);
    }
    hash.add(scene.elapsed);
    hash.add(scene.step);
    return hash.value();
}
