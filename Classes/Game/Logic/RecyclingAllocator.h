#pragma once
// An allocator for the small shared records the rules make by the thousand (every
// generated move and the two point snapshots it holds): blocks given back are kept in a
// list of the thread and handed out again, instead of going back to the heap each time.
// Used through std::allocate_shared; a block may be given back on another thread, and
// after the thread's list is gone (records freed at exit) blocks go to the heap directly.
// Under the address sanitizer nothing is kept, so that a use after free is still seen.
#include <cstddef>
#include <new>
#include <vector>

template <class T> class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template <class U> RecyclingAllocator(const RecyclingAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n == 1 && !closed_ && !freeBlocks().blocks.empty()) {
            auto& blocks = freeBlocks().blocks;
            void* block = blocks.back();
            blocks.pop_back();
            return static_cast<T*>(block);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }

    void deallocate(T* p, std::size_t n) {
        if (n == 1 && !closed_ && freeBlocks().blocks.size() < kMaxKept) {
            freeBlocks().blocks.push_back(p);
            return;
        }
        ::operator delete(p);
    }

    template <class U> bool operator==(const RecyclingAllocator<U>&) const { return true; }
    template <class U> bool operator!=(const RecyclingAllocator<U>&) const { return false; }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::size_t kMaxKept = 0;
#else
    // Enough for the moves of a few positions; more goes back to the heap.
    static constexpr std::size_t kMaxKept = 4096;
#endif

    struct FreeBlocks {
        std::vector<void*> blocks;
        ~FreeBlocks() {
            for (void* block : blocks)
                ::operator delete(block);
            closed_ = true;
        }
    };
    static FreeBlocks& freeBlocks() {
        thread_local FreeBlocks list;
        return list;
    }
    // Set once the thread's list is destroyed; a plain flag outlives it.
    static inline thread_local bool closed_ = false;
};
