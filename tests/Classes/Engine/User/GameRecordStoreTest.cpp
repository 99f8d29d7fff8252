// The kept games: files in the records folder, listed newest first from their tags, the
// oldest removed beyond the number kept, unreadable files left out.
#include "Classes/Engine/User/GameRecordStore.h"

#include "BaseCode/Utils/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Builds a game that black has won, with the first plies of a fixed list of four moves; plies must
// stay within 0 to 4, as the list is not checked for its end.
GameRecord game(const std::string& black, int plies) {
    GameRecord r;
    r.setTag("Red", "Player");
    r.setTag("Black", black);
    r.setTag("Date", "2027.01.02");
    const char* moves[] = {"h2e2", "h9g7", "h0g2", "i9h9"};
    for (int i = 0; i < plies; ++i)
        r.moves.push_back(moves[i]);
    r.result = GameRecord::kBlackWins;
    return r;
}

TEST(GameRecordStore, KeepsListsAndLoadsTheNewestFirst) {
    testsupport::TempDir dir;
    GameRecordStore store(dir.file("records"), 3);
    EXPECT_TRUE(store.list().empty()) << "no folder yet";
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        // The five games get 1, 2, 3, 4 and 1 plies, so a list entry that mixes up two
        // neighbouring games shows.
        names.push_back(store.save(game("Boss " + std::to_string(i), 1 + i % 4)));
        ASSERT_FALSE(names.back().empty());
    }
    const auto list = store.list();
    ASSERT_EQ(list.size(), 3u) << "only the newest three are kept";
    for (int i = 0; i < 3; ++i) {
        // Newest first: entry 0 is the fifth game saved (Boss 4, 1 ply), entry 1 is Boss 3 with 4
        // plies and entry 2 is Boss 2 with 3.
        EXPECT_EQ(list[i].file, names[4 - i]);
        EXPECT_EQ(list[i].black, "Boss " + std::to_string(4 - i));
        EXPECT_EQ(list[i].red, "Player");
        EXPECT_EQ(list[i].date, "2027.01.02");
        EXPECT_EQ(list[i].result, "0-1");
        EXPECT_EQ(list[i].plies, 1 + (4 - i) % 4);
    }
    GameRecord loaded;
    std::string error;
    ASSERT_TRUE(store.load(names[4], loaded, error)) << error;
    EXPECT_EQ(loaded.moves, game("", 1).moves);
    EXPECT_FALSE(store.load(names[0], loaded, error)) << "removed as the oldest";
    EXPECT_EQ(error, "cannot read " + names[0]);
    // A name that leads out of the folder gets another error than a missing file, so it is the
    // name that is refused.
    EXPECT_FALSE(store.load("../settings.json", loaded, error));
    EXPECT_EQ(error, "'../settings.json' is not the name of a kept game");
    EXPECT_FALSE(std::filesystem::exists(dir.file("records/" + names[4] + ".tmp")));
}

TEST(GameRecordStore, AFileThatIsNoRecordIsLeftOutOfTheList) {
    testsupport::TempDir dir;
    GameRecordStore store(dir.file("records"));
    const std::string good = store.save(game("Boss", 2));
    // By its name this file would be the newest, but its tag has no closing quote, so it must not
    // reach the list.
    dir.write("records/20990101-000000-001.pgn", "[Event \"broken\n");
    dir.write("records/notes.txt", "not a record");
    // What a write cut short leaves behind is never a kept game.
    dir.write("records/20990101-000000-002.pgn.tmp", "[Game \"Chinese Chess\"]\n\n1. C2.5");
    Log::setMuted(true);
    const auto list = store.list();
    // Sound logging comes back before the assertions, because a failed ASSERT leaves the test at
    // once and would keep the log muted for the tests after it.
    Log::setMuted(false);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].file, good);
    GameRecord loaded;
    std::string error;
    EXPECT_FALSE(store.load("20990101-000000-001.pgn", loaded, error));
    EXPECT_EQ(error, "line 1: the value of tag Event is not closed");
}

} // namespace
