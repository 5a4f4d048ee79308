// One collision pass over a crowd that walks about one station floor.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "FastestRepetition.h"
#include "math/ObjHitManager.h"

namespace {

constexpr int kFloorAttr = 3;  // floor 1
constexpr float kMapSize = 128.0f;
// Multiplied out: 0.05 cells × 60 frames = 3 cells a second.
constexpr float kStep = 0.05f;  // about three cells a second at 60 frames a second

// Each shape keeps raw pointers to its element of positions_ and to the crowd itself, so the
// vector must not grow and the crowd must not move once the constructor has run.
class Crowd {
  public:
    // positions_ gets its full size up front, which keeps the addresses handed out below valid.
    // The fixed seed gives each run of the same size the same crowd.
    explicit Crowd(int n)
        : positions_(static_cast<size_t>(n)), shapes_(std::make_unique<ObjHit[]>(static_cast<size_t>(n))) {
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> where(0.0f, kMapSize);
        std::uniform_real_distribution<float> heading(0.0f, 6.2831855f);
        ObjHitManager* manager = ObjHitManager::getInstance();
        for (size_t i = 0; i < positions_.size(); ++i) {
            positions_[i] = {where(rng), 1.0f, where(rng)};
            const float a = heading(rng);
            velocities_.push_back({kStep * std::cos(a), 0.0f, kStep * std::sin(a)});
            ObjHit& hit = shapes_[i];
            hit.setObjHitDt(*getObjHitDt("chara_hit"));
            hit.attribute = kFloorAttr;
            hit.position = &positions_[i];
            hit.owner = this;
            hit.callback = &Crowd::onHit;
            manager->addObjHit(&hit);
        }
    }

    void walk() {
        for (size_t i = 0; i < positions_.size(); ++i) {
            Vector3& p = positions_[i];
            Vector3& v = velocities_[i];
            p += v;
            // The step is taken first and only the velocity turns, so a walker can stand just
            // outside for one frame: x 127.98 with v 0.04 goes to 128.02, flips, and is back at
            // 127.98 on the next step.
            if (p.x < 0.0f || p.x >= kMapSize) v.x = -v.x;
            if (p.z < 0.0f || p.z >= kMapSize) v.z = -v.z;
            shapes_[i].moved = true;
        }
    }

    long long contacts = 0;

  private:
    // Static, so that its address fits a plain function pointer; the crowd comes back through the
    // owner pointer set on each shape.
    static void onHit(void* owner, ObjHit*, ObjHit*) { ++static_cast<Crowd*>(owner)->contacts; }

    std::vector<Vector3> positions_;
    std::vector<Vector3> velocities_;
    std::unique_ptr<ObjHit[]> shapes_;
};

void BM_CollisionPass(benchmark::State& state) {
    ObjHitManager* manager = ObjHitManager::getInstance();
    manager->setHitAttr(kFloorAttr, kFloorAttr, true);
    manager->setEnable(true);
    {
        Crowd crowd(static_cast<int>(state.range(0)));
        manager->onMain();  // first registration and the pair list's growth happen here
        long long pairs = 0;
        for (auto _ : state) {
            // Walking is kept off the clock, leaving the collision pass as the timed work.
            state.PauseTiming();
            crowd.walk();
            state.ResumeTiming();
            manager->onMain();
            // Two list entries count as one pair: a length of 10 adds 5.
            pairs += manager->getCollisionListLength() / 2;
        }
        const auto passes = static_cast<double>(state.iterations());
        state.counters["pairs/pass"] = static_cast<double>(pairs) / passes;
        state.counters["contacts/pass"] = static_cast<double>(crowd.contacts) / passes;
    }
    // Runs after the inner block has destroyed the crowd and its shapes. The next run gets a new
    // manager, which is why the attribute pair and the enable flag are set at the top each time.
    ObjHitManager::deleteInstance();
}

BENCHMARK(BM_CollisionPass)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastestRepetition);

}  // namespace
