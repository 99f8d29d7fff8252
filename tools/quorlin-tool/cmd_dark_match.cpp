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
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Past this many plies a game is counted drawn.
constexpr size_t kMaxPlies = 400;

struct Tally {
    int wins = 0, draws = 0, losses = 0, longGames = 0;
    size_t plies = 0;
    double seconds[2] = {0, 0};
    size_t moves[2] = {0, 0};
};

bool number(const std::string& text, long long& out) {
    if (text.empty() || text.size() > 12) return false;
    out = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// One game: `first` plays red when `firstIsRed`. Returns +1 when `first` wins, -1 when it
// loses, 0 for a draw; adds the time each strength took.
int playGame(int first, int second, bool firstIsRed, uint64_t seed, Tally& tally) {
    DarkGame game;
    game.start(seed);
    AI_Dark engines[2] = {AI_Dark("Dark Engine Lib"), AI_Dark("Dark Engine Lib")};
    const int strengths[2] = {first, second};
    for (int i = 0; i < 2; ++i)
        engines[i].setSeed(seed * 2 + static_cast<uint64_t>(i));
    const std::string startFen = game.startPosition().writeFEN();
    std::vector<std::string> moves;
    while (game.result() == DarkGame::Result::Playing && game.plies().size() < kMaxPlies) {
        const int mover = game.position().sideToMove();
        const int who = (mover == 0) == firstIsRed ? 0 : 1;
        // Levels 2, 6 and 9 are the three strengths.
        const int level = strengths[who] == 1 ? 2 : strengths[who] == 2 ? 6 : 9;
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
        moves.push_back(game.plyText(game.plies().size() - 1));
    }
    tally.plies += game.plies().size();
    switch (game.result()) {
    case DarkGame::Result::RedWins:
        return firstIsRed ? 1 : -1;
    case DarkGame::Result::BlackWins:
        return firstIsRed ? -1 : 1;
    case DarkGame::Result::Playing:
        ++tally.longGames;
        return 0;
    default:
        return 0;
    }
}

int runDarkMatch(const std::vector<std::string>& args) {
    long long games = 200, jobs = 4, seed = 1, first = 2, second = 1;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        long long* target = a == "--games" ? &games : a == "--jobs" ? &jobs : a == "--seed" ? &seed : nullptr;
        if (a == "--strengths" && i + 1 < args.size() && args[i + 1].size() == 3 && args[i + 1][1] == ',') {
            first = args[i + 1][0] - '0';
            second = args[i + 1][2] - '0';
            ++i;
            continue;
        }
        if (!target || i + 1 >= args.size() || !number(args[i + 1], *target))
            return tool::usageError(
                "dark-match: bad argument '" + a +
                "' (usage: dark-match [--strengths A,B] [--games N] [--jobs J] [--seed S])");
        ++i;
    }
    if (first < 1 || first > 3 || second < 1 || second > 3 || games < 1 || jobs < 1 || jobs > 64)
        return tool::usageError("dark-match: strengths 1 to 3, at least one game, 1 to 64 jobs");
    Log::setMuted(true);
    const auto began = std::chrono::steady_clock::now();
    std::atomic<long long> next{0};
    std::mutex lock;
    Tally total;
    std::vector<std::thread> workers;
    for (long long j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (long long g; (g = next++) < games;) {
                Tally one;
                const int r = playGame(static_cast<int>(first), static_cast<int>(second), g % 2 == 0,
                                       static_cast<uint64_t>(seed + g / 2), one);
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
    for (auto& w : workers)
        w.join();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("strength %lld vs %lld: %lld games, +%d =%d -%d (score %.1f%%), %d cut at %zu plies\n", first,
                second, games, total.wins, total.draws, total.losses,
                100.0 * (total.wins + 0.5 * total.draws) / static_cast<double>(games), total.longGames,
                kMaxPlies);
    std::printf(
        "plies per game %.1f; seconds per move: strength %lld %.3f, strength %lld %.3f; %.0f s in all\n",
        static_cast<double>(total.plies) / static_cast<double>(games), first,
        total.seconds[0] / static_cast<double>(std::max<size_t>(1, total.moves[0])), second,
        total.seconds[1] / static_cast<double>(std::max<size_t>(1, total.moves[1])), elapsed);
    return 0;
}

} // namespace

QUORLIN_TOOL_COMMAND("dark-match",
                     "dark-match [--strengths A,B] [--games N] [--jobs J] [--seed S]  play the dark-chess "
                     "engine's strengths against each other",
                     runDarkMatch)
