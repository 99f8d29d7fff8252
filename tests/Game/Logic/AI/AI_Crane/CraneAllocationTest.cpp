// The search allocates no memory: every allocation of this test executable is counted
// while a search runs (with the log quiet, as the game's worker thread has no log
// formatting of its own to do per node).
#include "tests/Game/Logic/AI/AI_Crane/CraneTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
void count() {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUORLIN_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUORLIN_SANITIZED_ALLOCATOR 1
#endif
#endif

#ifdef QUORLIN_SANITIZED_ALLOCATOR
// The sanitizers bring their own allocator and operator new (which a replacement here
// would clash with at link time); they report every allocation to a hook instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
namespace {
void installCounter() {
    static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t) { count(); }, [](const volatile void*) {});
    (void)installed;
}
} // namespace
#else
// GCC pairs the inlined replacement operators below with its own idea of operator new and
// warns that free() meets memory from new; here both sides are ours and use malloc/free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    count();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
void installCounter() {}
} // namespace
#endif

TEST(CraneAllocation, ASearchAllocatesNothing) {
    installCounter();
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
