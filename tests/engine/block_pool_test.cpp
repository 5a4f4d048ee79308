/*
 * Pins down how a fixed-size block pool hands out memory, by comparing raw addresses and the
 * pool's counters. The first tests build a local pool from a block size and an alignment, and
 * check rounding, packing, reuse and chunk growth. The later ones go through classes derived from
 * engine::PoolAllocated, whose new and delete draw on the pool of that class. The last one needs a
 * build with the address sanitizer and is skipped elsewhere.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

#include "engine/base/BlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for this, while Clang answers through __has_feature. The inner #if stays
// nested because a compiler without __has_feature could not parse the call in a shared condition.
#define POOL_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_TEST_UNDER_ASAN 1
#endif
#endif

namespace {

std::uintptr_t address(const void* block) { return reinterpret_cast<std::uintptr_t>(block); }

TEST(BlockPoolTest, BlocksComeOutPackedInTheOrderAskedForAndAligned) {
    engine::BlockPool pool(20, 8);  // rounded up to 24
    EXPECT_EQ(pool.getBlockBytes(), 24u);
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) blocks.push_back(pool.allocate());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_NE(blocks[i], nullptr);
        EXPECT_EQ(address(blocks[i]) % 8, 0u);
        if (i > 0) {
            // The subtraction is unsigned, so a block lying below its predecessor wraps to a huge
            // number and fails here too.
            EXPECT_EQ(address(blocks[i]) - address(blocks[i - 1]), 24u) << i;
        }
    }
    EXPECT_EQ(pool.getLiveCount(), 100u);
    for (void* block : blocks) pool.deallocate(block);
    EXPECT_EQ(pool.getLiveCount(), 0u);
}

TEST(BlockPoolTest, AFreedBlockIsReusedBeforeNewOnesAreCut) {
    engine::BlockPool pool(64, 16);
    void* first = pool.allocate();
    void* second = pool.allocate();
    void* third = pool.allocate();
    pool.deallocate(second);
    EXPECT_EQ(pool.allocate(), second);
    // Reusing the second block must not move the place where new blocks are cut: this one lies 64
    // bytes after the third.
    void* fourth = pool.allocate();
    EXPECT_EQ(address(fourth) - address(third), 64u);
    pool.deallocate(nullptr);  // nothing
    EXPECT_EQ(pool.getLiveCount(), 4u);
    for (void* block : {first, second, third, fourth}) pool.deallocate(block);
}

// A game's crowd leaves in any order; the next game's must lie in order again, in the same chunks.
TEST(BlockPoolTest, OnceEverythingIsFreeTheNextBlocksStartAgainFromTheFirst) {
    engine::BlockPool pool(48, 8);
    std::vector<void*> blocks;
    for (int i = 0; i < 1000; ++i) blocks.push_back(pool.allocate());
    // Even indices go first, then odd ones, so the order of freeing differs from the order of
    // addresses. A plain last-in, first-out list would now hand out blocks[999] first.
    for (std::size_t i = 0; i < blocks.size(); i += 2) pool.deallocate(blocks[i]);
    for (std::size_t i = 1; i < blocks.size(); i += 2) pool.deallocate(blocks[i]);
    for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(pool.allocate(), blocks[i]) << i;
    EXPECT_EQ(pool.getChunkCount(), 1u);
    for (void* block : blocks) pool.deallocate(block);
}

TEST(BlockPoolTest, BlocksNeverStraddleTheEndOfAChunk) {
    constexpr std::size_t kBytes = 1000;  // a chunk holds 2097 and 152 bytes spare
    engine::BlockPool pool(kBytes, 8);
    // The division drops the remainder: 2097152 / 1000 gives 2097 whole blocks. One block more
    // than that must open a second chunk.
    const std::size_t perChunk = engine::BlockPool::kChunkBytes / kBytes;
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < perChunk + 1; ++i) blocks.push_back(pool.allocate());
    EXPECT_EQ(pool.getChunkCount(), 2u);
    const std::uintptr_t chunk = address(blocks.front());
    EXPECT_LE(address(blocks[perChunk - 1]) + kBytes, chunk + engine::BlockPool::kChunkBytes);
    const std::uintptr_t next = address(blocks.back());
    // The second chunk may lie below or above the first, so both sides are accepted and only an
    // overlap fails.
    EXPECT_TRUE(next + kBytes <= chunk || next >= chunk + engine::BlockPool::kChunkBytes);
    for (void* block : blocks) pool.deallocate(block);
}

class Pooled final : public engine::PoolAllocated<Pooled> {
public:
    explicit Pooled(int v) : value(v) {}
    int value;
    char payload[60] = {};
};

TEST(BlockPoolTest, APooledClassIsMadeAndDeletedInItsOwnPool) {
    engine::BlockPool& pool = Pooled::pool();
    // The pool belongs to the class, not to this test, so counts are taken relative to what is
    // already alive.
    const std::size_t before = pool.getLiveCount();
    Pooled* a = new Pooled(1);
    // The nothrow form is a separate operator new; it has to draw on the same pool, which the live
    // count and the distance to `a` show.
    Pooled* b = new (std::nothrow) Pooled(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.getLiveCount(), before + 2);
    EXPECT_EQ(address(b) - address(a), pool.getBlockBytes());
    EXPECT_EQ(a->value + b->value, 3);
    delete a;
    delete b;
    EXPECT_EQ(pool.getLiveCount(), before);
}

// Walked objects start on a cache line: `new` of an over-aligned class still comes from its pool,
// at its alignment.
class alignas(64) LinePooled final : public engine::PoolAllocated<LinePooled> {
public:
    char payload[72] = {};
};

TEST(BlockPoolTest, AnOverAlignedPooledClassComesFromItsPoolAtItsAlignment) {
    engine::BlockPool& pool = LinePooled::pool();
    // The 72 bytes of payload are padded to the next multiple of the alignment, 2 * 64 = 128.
    EXPECT_EQ(pool.getBlockBytes(), 128u);
    std::vector<LinePooled*> made;
    for (int i = 0; i < 5; ++i) made.push_back(new LinePooled());
    EXPECT_EQ(pool.getLiveCount(), made.size());
    for (const LinePooled* object : made) EXPECT_EQ(address(object) % 64, 0u);
    for (const LinePooled* object : made) delete object;
    EXPECT_EQ(pool.getLiveCount(), 0u);
}

// The allocator's own reports of a use after delete must survive the pooling.
TEST(BlockPoolDeathTest, UnderTheAddressSanitizerAUseAfterDeleteIsReported) {
#if defined(POOL_TEST_UNDER_ASAN)
    // One object stays alive, so that deleting the other does not by itself leave the pool without
    // live blocks.
    Pooled* kept = new Pooled(1);
    Pooled* gone = new Pooled(2);
    delete gone;
    // The statement runs in a child process, so the parent survives the report and can still
    // delete `kept`. The volatile target keeps the read from being optimised away.
    EXPECT_DEATH(
        {
            volatile int read = gone->value;
            (void)read;
        },
        "use-after-poison");
    delete kept;
#else
    GTEST_SKIP() << "only the address sanitizer reports it";
#endif
}

}  // namespace
