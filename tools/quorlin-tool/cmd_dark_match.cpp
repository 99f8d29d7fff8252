// quorlin-tool dark-match: games of dark chess between two strengths of the dark-chess
// engine, each game dealt afresh from its own seed, colours alternating, several games at
// once. Each engine is told only what both players see (the start and the moves with what
// they turned over), as the game tells it.
#include "tools/quorlin-tool/ToolCommand.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Dark/AI_Dark.h"
#include "Classes/Game/Logic/DarkGame.h"
#include "Classes/Game/Logic/Notation.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Past this many plies a game is counted drawn.
constexpr size_t kMaxPlies = 400;

// Index 0 of the arrays belongs to the first strength and index 1 to the second, whichever colour
// each has; wins and losses are counted from the first strength's side. playGame fills in
// longGames, plies, seconds and moves, while the win, draw and loss counts are added by
// runDarkMatch from its return value.
struct Tally {
    int wins = 0, draws = 0, losses = 0, longGames = 0;
    size_t plies = 0;
    double seconds[2] = {0, 0};
    size_t moves[2] = {0, 0};
};

// One game: `first` plays red when `firstIsRed`. Returns +1 when `first` wins, -1 when it
// loses, 0 for a draw; adds the time each strength took.
int playGame(int first, int second, bool firstIsRed, uint64_t seed, Tally& tally) {
    DarkGame game;
    game.start(seed);
    AI_Dark engines[2] = {AI_Dark("Dark Engine Lib"), AI_Dark("Dark Engine Lib")};
    const int strengths[2] = {first, second};
    for (int i = 0; i < 2; ++i)
        engines[i].setSeed(seed * 2 + static_cast<uint64_t>(i));
    // Taken before any ply is played, because both engines replay the game from this text plus the
    // list of moves.
    const std::string startFen = game.startPosition().writeFEN();
    std::vector<std::string> moves;
    while (!game.result().isOver() && game.plies().size() < kMaxPlies) {
        const int mover = game.position().sideToMove();
        // Side 0 is red. When `firstIsRed` is false and red is to move, (true) == (false) gives
        // false, so `who` is 1 and the second strength moves.
        const int who = (mover == 0) == firstIsRed ? 0 : 1;
        // Levels 2, 6 and 9 are the three strengths.
        const int level = strengths[who] == 1 ? 2 : strengths[who] == 2 ? 6 : 9;
        // The engine to move is set up again before each move from the start and the whole move
        // list, so it also learns the plies its opponent made since its last turn. This stays
        // outside the timed stretch, which covers genMove alone.
        engines[who].startGame(startFen, moves, level);
        const auto began = std::chrono::steady_clock::now();
        const std::string text = engines[who].genMove();
        tally.seconds[who] += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ++tally.moves[who];
        int from = 0, to = 0;
        if (!Notation::parseMoveText(text, from, to) || !game.play(from, to)) {
            std::fprintf(stderr, "quorlin-tool: dark-match: game %llu: no legal move '%s'\n",
                         static_cast<unsigned long long>(seed), text.c_str());
            return 0;
        }
        // Added only after play has accepted the move, since the text also carries what the ply
        // turned over.
        moves.push_back(game.plyText(game.plies().size() - 1));
    }
    tally.plies += game.plies().size();
    const GameResult result = game.result();
    if (!result.isOver()) ++tally.longGames;
    const int winner = result.winner();
    // A winner below 0 scores as a draw. Winner 1 with `firstIsRed` false gives (false) ==
    // (false), so the first strength, playing black, gets +1.
    return winner < 0 ? 0 : (winner == 0) == firstIsRed ? 1 : -1;
}

struct MatchOptions {
    std::vector<int> strengths = {2, 1};
    long long games = 200;
    long long jobs = 4;
    long long seed = 1;
};

// Worker threads draw game numbers from one shared counter, play each game into a Tally of their
// own and add it to the total under the lock. The option checks in setupDarkMatch guarantee two
// strengths and at least one game, which the indexing and the divisions below rely on.
int runDarkMatch(const MatchOptions& o) {
    const long long games = o.games, jobs = o.jobs, seed = o.seed;
    const long long first = o.strengths[0], second = o.strengths[1];
    Log::setMuted(true);
    const auto began = std::chrono::steady_clock::now();
    std::atomic<long long> next{0};
    std::mutex lock;
    Tally total;
    std::vector<std::thread> workers;
    for (long long j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            // The atomic increment hands out each game number once. A worker stops at the first
            // number that reaches `games`, so extra threads simply end when there are more jobs
            // than games.
            for (long long g; (g = next++) < games;) {
                Tally one;
                // Games go in pairs that share a seed with the colours swapped. With seed 1, games
                // 0 and 1 both use seed 1, games 2 and 3 use seed 2, and the first strength is red
                // in the even ones.
                const int r = playGame(static_cast<int>(first), static_cast<int>(second), g % 2 == 0,
                                       static_cast<uint64_t>(seed + g / 2), one);
                // Held only while adding up, so the games themselves run side by side.
                const std::lock_guard<std::mutex> hold(lock);
                (r > 0 ? total.wins : r < 0 ? total.losses : total.draws) += 1;
                total.longGames += one.longGames;
                total.plies += one.plies;
                for (int i = 0; i < 2; ++i) {
                    total.seconds[i] += one.seconds[i];
                    total.moves[i] += one.moves[i];
                }
            }
        });
    // All workers must be joined before `total` is read below without the lock.
    for (auto& w : workers)
        w.join();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // A draw counts half a point: 60 wins and 20 draws in 100 games give 70.0%.
    std::printf("strength %lld vs %lld: %lld games, +%d =%d -%d (score %.1f%%), %d cut at %zu plies\n", first,
                second, games, total.wins, total.draws, total.losses,
                100.0 * (total.wins + 0.5 * total.draws) / static_cast<double>(games), total.longGames,
                kMaxPlies);
    // The divisor is raised to 1 when a strength made no move, which keeps the average at 0
    // instead of dividing by zero.
    std::printf(
        "plies per game %.1f; seconds per move: strength %lld %.3f, strength %lld %.3f; %.0f s in all\n",
        static_cast<double>(total.plies) / static_cast<double>(games), first,
        total.seconds[0] / static_cast<double>(std::max<size_t>(1, total.moves[0])), second,
        total.seconds[1] / static_cast<double>(std::max<size_t>(1, total.moves[1])), elapsed);
    return 0;
}

tool::Run setupDarkMatch(CLI::App& command) {
    // The parser writes into these fields after this function has returned, so they live on the
    // heap and the returned lambda shares ownership of them.
    auto o = std::make_shared<MatchOptions>();
    command.add_option("--strengths", o->strengths, "the two strengths, 1 to 3 (A,B)")
        ->delimiter(',')
        ->expected(2)
        ->check(CLI::Range(1, 3))
        ->capture_default_str();
    command.add_option("--games", o->games, "games to play")
        ->check(CLI::Range(1LL, 1000000000LL))
        ->capture_default_str();
    command.add_option("--jobs", o->jobs, "threads")->check(CLI::Range(1, 64))->capture_default_str();
    command.add_option("--seed", o->seed, "the first game's seed")
        ->check(CLI::Range(0LL, 1000000000000LL))
        ->capture_default_str();
    return [o] { return runDarkMatch(*o); };
}

} // namespace

QUORLIN_TOOL_COMMAND("dark-match", "play the dark-chess engine's strengths against each other",
                     setupDarkMatch)
