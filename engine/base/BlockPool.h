#pragma once
// Memory for many objects of one size, cut from large chunks in the order it is asked for.
//
// Objects made one after another then lie packed in memory with nothing in between: no allocator
// headers and none of the unrelated allocations made between them. A walk over them in the order
// they were made then strides over only their own bytes, on fewer pages and memory rows than it
// would cross with everything else allocated in between. Freed blocks are reused first; once
// every block is free, the pool starts again from its first chunk, so the objects of the next
// game lie in order too. Chunks are kept until the pool goes. One thread only.

#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

namespace engine {

class BlockPool {
public:
    // Blocks of at least `blockBytes`, each aligned to `alignment` (at most a chunk's alignment).
    BlockPool(std::size_t blockBytes, std::size_t alignment);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    // Null when no memory is left.
    void* allocate() noexcept;
    // A block from this pool's `allocate`, or null.
    void deallocate(void* block) noexcept;

    std::size_t getBlockBytes() const { return blockBytes_; }
    std::size_t getLiveCount() const { return live_; }
    std::size_t getChunkCount() const { return chunks_.size(); }

    // Chunks of one huge page, asked to be backed by one where the system allows: a walk over
    // tens of thousands of objects then needs a few address translations instead of thousands.
    static constexpr std::size_t kChunkBytes = 2 * 1024 * 1024;

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    std::size_t blockBytes_;
    std::vector<char*> chunks_;
    std::size_t chunk_ = 0;   // the chunk blocks are cut from next
    std::size_t offset_ = 0;  // where in it
    FreeBlock* free_ = nullptr;
    std::size_t live_ = 0;
};

// Gives a class its own `operator new` and `operator delete` on a pool of its size, for classes
// made by the thousand and walked in the order they were made. The class must be final: a
// derived class would be larger than the pool's blocks.
template <class T>
class PoolAllocated {
public:
    // The size asked for is always the class's own: the class is final.
    static void* operator new(std::size_t) {
        void* block = allocate();
        if (!block) throw std::bad_alloc();
        return block;
    }
    static void* operator new(std::size_t, const std::nothrow_t&) noexcept { return allocate(); }
    static void operator delete(void* block) noexcept { pool().deallocate(block); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept { pool().deallocate(block); }

    // The pool itself, for tests and figures. It lives as long as the process: objects still
    // alive when static objects are destroyed may be deleted after it would otherwise be gone.
    static BlockPool& pool() {
        static BlockPool* const blocks = new BlockPool(sizeof(T), alignof(T));
        return *blocks;
    }

private:
    static void* allocate() noexcept {
        static_assert(std::is_final_v<T>, "a pooled class must be final: its blocks have its size");
        return pool().allocate();
    }
};

}  // namespace engine
