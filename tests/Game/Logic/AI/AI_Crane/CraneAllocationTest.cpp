// The search allocates no memory: every operator new of this test executable is counted
// while a search runs (with the log quiet, as the game's worker thread has no log
// formatting of its own to do per node).
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// GCC pairs the inlined replacement operators below with its own idea of operator new and
// warns that free() meets memory from new; here both sides are ours and use malloc/free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(CraneAllocation, ASearchAllocatesNothing) {
    // The counter sees allocations at all.
    g_counting = true;
    auto* probe = new std::vector<int>(100);
    g_counting = false;
    delete probe;
    ASSERT_GE(g_allocations.load(), 2);

    for (const char* fen : {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
                            "1reak1e2/4a4/2h1c4/pCp1hR2p/4p1p2/2PH5/PR2P1r1P/4EC1cH/9/3AKAE2 b"}) {
        cranetest::setUp(fen, 5);
        g_allocations = 0;
        g_counting = true;
        const std::string move = Crane::generate_move();
        g_counting = false;
        EXPECT_EQ(move.size(), 4u);
        EXPECT_EQ(g_allocations.load(), 0) << fen;
    }
}
