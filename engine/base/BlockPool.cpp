/*
 * Hands out blocks of one size, cut in order from large chunks. Freed blocks form a list threaded
 * through their own memory, and allocate takes the latest of them before cutting a new one. When
 * the last live block comes back, the list is dropped and cutting restarts at the first chunk.
 * Chunks are freed only with the pool, so blocks must not outlive it, and no lock is taken.
 */
#include "engine/base/BlockPool.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Under the address sanitizer, free blocks and the uncut rest of a chunk are marked unusable, so
// a passenger used after its deletion is still reported.
#if defined(__SANITIZE_ADDRESS__)
#define EKIMAE_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EKIMAE_POOL_POISONS 1
#endif
#endif
#if defined(EKIMAE_POOL_POISONS)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

void markUnusable([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#if defined(EKIMAE_POOL_POISONS)
    ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
}

void markUsable([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#if defined(EKIMAE_POOL_POISONS)
    ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

// Rounds up to a multiple: 10 to 8 gives 16.
std::size_t roundUp(std::size_t bytes, std::size_t to) { return (bytes + to - 1) / to * to; }

char* newChunk() {
    void* chunk = std::aligned_alloc(BlockPool::kChunkBytes, BlockPool::kChunkBytes);
    if (!chunk) return nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(chunk, BlockPool::kChunkBytes, MADV_HUGEPAGE);  // only advice: refused is fine
#endif
    markUnusable(chunk, BlockPool::kChunkBytes);
    return static_cast<char*>(chunk);
}

}  // namespace

// A block must have room for the list link it holds while free, and its size is a multiple of the
// alignment so that each following block is aligned too.
BlockPool::BlockPool(std::size_t blockBytes, std::size_t alignment)
    : blockBytes_(roundUp(std::max(blockBytes, sizeof(FreeBlock)), std::max(alignment, alignof(FreeBlock)))) {
    assert(alignment <= kChunkBytes && blockBytes_ <= kChunkBytes);
}

BlockPool::~BlockPool() {
    for (char* chunk : chunks_) {
        markUsable(chunk, kChunkBytes);
        std::free(chunk);
    }
}

void* BlockPool::allocate() noexcept {
    if (free_) {
        FreeBlock* block = free_;
        // Has to precede reading next, which lies inside the block marked unusable.
        markUsable(block, blockBytes_);
        free_ = block->next;
        ++live_;
        return block;
    }
    if (offset_ + blockBytes_ > kChunkBytes) {
        ++chunk_;
        offset_ = 0;
    }
    if (chunk_ == chunks_.size()) {
        char* chunk = newChunk();
        // chunk_ and offset_ still point at the absent chunk, so a later call tries again.
        if (!chunk) return nullptr;
        chunks_.push_back(chunk);
    }
    char* block = chunks_[chunk_] + offset_;
    offset_ += blockBytes_;
    markUsable(block, blockBytes_);
    ++live_;
    return block;
}

void BlockPool::deallocate(void* block) noexcept {
    if (!block) return;
    assert(live_ > 0);
    if (--live_ == 0) {
        // Nothing is alive: cut from the first chunk again, in order.
        for (char* chunk : chunks_) markUnusable(chunk, kChunkBytes);
        free_ = nullptr;
        chunk_ = 0;
        offset_ = 0;
        return;
    }
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    // Written before the block is marked unusable below; afterwards the write would be reported.
    freed->next = free_;
    free_ = freed;
    markUnusable(freed, blockBytes_);
}

}  // namespace engine
