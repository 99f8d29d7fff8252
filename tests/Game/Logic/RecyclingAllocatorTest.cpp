// RecyclingAllocator: a block given back is handed out again on the same thread, and
// records freed on another thread or after a thread has ended stay sound.
#include "Classes/Game/Logic/RecyclingAllocator.h"
#include "Classes/Game/Logic/GameMove.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(RecyclingAllocator, AGivenBackBlockIsHandedOutAgain) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer build keeps no blocks";
#else
    RecyclingAllocator<Cell> cells;
    Cell* first = cells.allocate(1);
    cells.deallocate(first, 1);
    Cell* second = cells.allocate(1);
    EXPECT_EQ(second, first);
    cells.deallocate(second, 1);
    // Arrays always come from the heap and go back to it.
    Cell* many = cells.allocate(3);
    cells.deallocate(many, 3);
#endif
}

TEST(RecyclingAllocator, MovesMadeOnOneThreadAndFreedOnAnother) {
    std::vector<std::shared_ptr<GameMove>> moves;
    std::thread maker([&moves] {
        for (int i = 0; i < 1000; ++i)
            moves.push_back(
                GameMove::create(std::make_shared<Cell>(i % 90, i % 32), std::make_shared<Cell>(0, -1)));
    });
    maker.join();
    std::thread freer([&moves] {
        // The blocks go to this thread's list, which is emptied when the thread ends.
        moves.resize(10);
    });
    freer.join();
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(moves[i]->from());
        EXPECT_EQ(moves[i]->from()->getCellId(), i % 90);
        EXPECT_EQ(moves[i]->from()->getIndex(), i % 32);
    }
    // Fresh moves on this thread do not alias the ones still held.
    auto fresh = GameMove::create(std::make_shared<Cell>(5, 5), std::make_shared<Cell>(6, -1));
    for (const auto& m : moves)
        EXPECT_NE(m.get(), fresh.get());
    EXPECT_EQ(moves[3]->from()->getCellId(), 3);
}

} // namespace
