// quorlin-tool puzzles prove | generate | verify | perft | solutions | solution | report:
// the set positions, each a forced win for red, the exact mate prover behind them and
// their winning lines.
#include "BaseCode/Utils/Utils.h"
#include "tools/quorlin-tool/FenInput.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include "Classes/Game/Logic/GameRule.h"
#include "Classes/Game/Logic/MateProver.h"
#include "Classes/Game/Logic/Utility.h"
#include "tools/quorlin-tool/PuzzleGenerator.h"
#include "tools/quorlin-tool/PuzzleList.h"
#include "tools/quorlin-tool/PuzzleRules.h"
#include "tools/quorlin-tool/PuzzleSolutionCommands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace puzzles;

constexpr int kMaxMoves = 15;
// The prover's node budget per position, for generate and verify alike (--max-nodes).
constexpr int kNodeBudget = 6000000;

std::string moveText(const FastBoard::Move& m) {
    return Utility::toComputerMove(m.from, m.to);
}

bool parseNumber(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

// The prover's effort on a position: nodes of a fresh prover proving it from length 1.
// Deterministic, so the list order can be checked again later. With a node limit, a
// proof that needs more gives -1 and sets `aborted`.
int proveFresh(const std::string& fen, int maxMoves, uint64_t& nodes, uint64_t nodeLimit = 0,
               bool* aborted = nullptr) {
    FastBoard board;
    board.load(fen);
    MateProver prover;
    prover.setNodeLimit(nodeLimit);
    const int length = prover.solve(board, maxMoves);
    nodes = prover.nodes();
    if (aborted) *aborted = prover.aborted();
    return prover.aborted() ? -1 : length;
}

// A typed FEN checked (tool::readTypedFen) and written the rules' way.
bool typedFen(const std::string& fen, std::string& normalized, std::string& error) {
    GameRule rule;
    const int side = tool::readTypedFen(fen, rule, error);
    if (side < 0) return false;
    normalized = rule.writeFEN() + (side == 0 ? " r" : " b");
    return true;
}

int runProve(const std::vector<std::string>& args) {
    int maxMoves = 5;
    std::string fen;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max-moves") {
            if (i + 1 >= args.size() || !parseNumber(args[i + 1], 1, kMaxMoves, maxMoves))
                return tool::usageError("puzzles prove: --max-moves needs a number from 1 to " +
                                        std::to_string(kMaxMoves));
            ++i;
        } else if (args[i].rfind("--", 0) == 0) {
            return tool::usageError("puzzles prove: unknown option '" + args[i] + "'");
        } else {
            fen += (fen.empty() ? "" : " ") + args[i];
        }
    }
    if (fen.empty()) return tool::usageError("puzzles prove: missing FEN");
    FastBoard board;
    std::string normalized, error;
    if (!typedFen(fen, normalized, error) || !board.load(normalized))
        return tool::usageError("puzzles prove: bad FEN '" + Utils::shortened(fen) + "': " + error);
    if (board.sideToMove() != 0) return tool::usageError("puzzles prove: red must be to move");
    MateProver prover;
    const auto start = std::chrono::steady_clock::now();
    const int length = prover.solve(board, maxMoves);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const uint64_t nodes = prover.nodes();
    if (length < 0) {
        std::printf("no forced mate within %d\n", maxMoves);
    } else {
        std::string line;
        for (const auto& m : prover.principalLine(board, length)) {
            line += ' ';
            line += moveText(m);
        }
        std::printf("mate in %d:%s\n", length, line.c_str());
        std::printf("key moves %zu\n", prover.winningMoves(board, length).size());
    }
    std::printf("nodes %llu (%.3f s)\n", static_cast<unsigned long long>(nodes), seconds);
    return 0;
}

int runPerft(const std::vector<std::string>& args) {
    int depth = 0;
    if (args.empty() || !parseNumber(args[0], 0, 8, depth))
        return tool::usageError("puzzles perft: usage: puzzles perft DEPTH FEN (DEPTH 0 to 8)");
    std::string fen;
    for (size_t i = 1; i < args.size(); ++i)
        fen += (fen.empty() ? "" : " ") + args[i];
    FastBoard board;
    std::string normalized, error;
    if (!typedFen(fen, normalized, error) || !board.load(normalized))
        return tool::usageError("puzzles perft: bad FEN '" + Utils::shortened(fen) + "': " + error);
    std::printf("nodes %llu\n", static_cast<unsigned long long>(board.perft(depth)));
    return 0;
}

int runVerify(const std::vector<std::string>& args) {
    std::string path;
    int first = 0;
    int nodeLimit = kNodeBudget;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--first") {
            if (i + 1 >= args.size() || !parseNumber(args[i + 1], 1, 100000, first))
                return tool::usageError("puzzles verify: --first needs a positive number");
            ++i;
        } else if (args[i] == "--max-nodes") {
            if (i + 1 >= args.size() || !parseNumber(args[i + 1], 1000, 999999999, nodeLimit))
                return tool::usageError("puzzles verify: --max-nodes needs a number from 1000 to 999999999");
            ++i;
        } else if (args[i].rfind("--", 0) == 0) {
            return tool::usageError("puzzles verify: unknown option '" + args[i] + "'");
        } else if (path.empty()) {
            path = args[i];
        } else {
            return tool::usageError("puzzles verify: one FILE only");
        }
    }
    if (path.empty())
        return tool::usageError("puzzles verify: usage: puzzles verify FILE [--first N] [--max-nodes N]");
    std::vector<PuzzleEntry> entries;
    std::string error;
    if (!PuzzleList::read(path, entries, error)) return tool::usageError("puzzles verify: " + error);
    if (first > 0 && static_cast<size_t>(first) < entries.size()) entries.resize(static_cast<size_t>(first));

    int failures = 0;
    int lastLength = 0;
    uint64_t lastNodes = 0, totalNodes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& e : entries) {
        auto fail = [&](const std::string& why) {
            std::printf("FEN%d FAIL: %s\n", e.number, why.c_str());
            ++failures;
        };
        const std::string problem = PuzzleRules::problem(e.fen);
        if (!problem.empty()) {
            fail("illegal position: " + problem);
            continue;
        }
        if (e.claimed < 1 || e.claimed > kMaxMoves) {
            fail("claimed length out of range");
            continue;
        }
        uint64_t nodes = 0;
        bool aborted = false;
        const int length = proveFresh(e.fen, e.claimed, nodes, static_cast<uint64_t>(nodeLimit), &aborted);
        totalNodes += nodes;
        if (aborted) {
            fail("not proven within " + std::to_string(nodeLimit) + " nodes");
            continue;
        }
        if (length < 0) {
            fail("no forced mate within " + std::to_string(e.claimed));
            continue;
        }
        if (length < e.claimed) {
            fail("mates in " + std::to_string(length) + ", fewer than the claimed " +
                 std::to_string(e.claimed));
            continue;
        }
        if (length < lastLength || (length == lastLength && nodes < lastNodes)) {
            fail("out of order: mate in " + std::to_string(length) + " with effort " + std::to_string(nodes) +
                 " after mate in " + std::to_string(lastLength) + " with effort " +
                 std::to_string(lastNodes));
        }
        lastLength = length;
        lastNodes = nodes;
        std::printf("FEN%d ok: mate in %d, %llu nodes\n", e.number, length,
                    static_cast<unsigned long long>(nodes));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("verified %zu entries, %d failed, %llu nodes in %.2f s\n", entries.size(), failures,
                static_cast<unsigned long long>(totalNodes), seconds);
    return failures == 0 ? 0 : 1;
}

struct Found {
    std::string fen;
    int length;
    uint64_t effort;
    std::string key;
};

int runGenerate(const std::vector<std::string>& args) {
    std::string out;
    int jobs = 2, minutes = 10;
    uint64_t seed = 1;
    uint64_t nodeLimit = kNodeBudget;
    std::map<int, int> quota = {{1, 8}, {2, 27}, {3, 30}, {4, 25}, {5, 20}, {6, 7}, {7, 3}};
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        int value = 0;
        if (args[i] == "--out" && hasValue) {
            out = args[++i];
        } else if (args[i] == "--jobs" && hasValue && parseNumber(args[i + 1], 1, 64, value)) {
            jobs = value;
            ++i;
        } else if (args[i] == "--minutes" && hasValue && parseNumber(args[i + 1], 1, 100000, value)) {
            minutes = value;
            ++i;
        } else if (args[i] == "--seed" && hasValue && parseNumber(args[i + 1], 0, 999999999, value)) {
            seed = static_cast<uint64_t>(value);
            ++i;
        } else if (args[i] == "--max-nodes" && hasValue && parseNumber(args[i + 1], 1000, 999999999, value)) {
            nodeLimit = static_cast<uint64_t>(value);
            ++i;
        } else if (args[i] == "--quota" && hasValue) {
            // "1:10,2:30,3:35": how many mates of each length to keep.
            quota.clear();
            const std::string spec = args[++i];
            size_t pos = 0;
            while (pos < spec.size()) {
                const size_t comma = std::min(spec.find(',', pos), spec.size());
                const std::string part = spec.substr(pos, comma - pos);
                const size_t colon = part.find(':');
                int length = 0, count = 0;
                if (colon == std::string::npos || !parseNumber(part.substr(0, colon), 1, kMaxMoves, length) ||
                    !parseNumber(part.substr(colon + 1), 0, 10000, count))
                    return tool::usageError("puzzles generate: bad --quota '" + spec + "' (e.g. 1:10,2:30)");
                quota[length] = count;
                pos = comma + 1;
            }
        } else {
            return tool::usageError("puzzles generate: bad argument '" + args[i] + "'");
        }
    }
    if (out.empty() || quota.empty())
        return tool::usageError(
            "puzzles generate: usage: puzzles generate --out FILE [--quota 1:10,2:30,...] "
            "[--jobs J] [--minutes M] [--seed S] [--max-nodes N]");
    const int maxLength = quota.rbegin()->first;

    std::mutex lock;
    std::map<int, std::vector<Found>> kept;
    std::set<std::string> seen;
    std::atomic<bool> done{false};
    std::atomic<uint64_t> tried{0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
    auto full = [&] {
        for (const auto& [length, count] : quota)
            if (static_cast<int>(kept[length].size()) < count) return false;
        return true;
    };
    auto worker = [&](uint64_t workerSeed) {
        PuzzleGenerator generator(workerSeed);
        while (!done.load() && std::chrono::steady_clock::now() < deadline) {
            const std::string fen = generator.randomPosition();
            ++tried;
            FastBoard board;
            board.load(fen);
            MateProver prover(18);
            prover.setNodeLimit(nodeLimit);
            const int length = prover.solve(board, maxLength);
            if (prover.aborted() || length < 0 || !quota.count(length)) continue;
            {
                std::lock_guard<std::mutex> guard(lock);
                if (static_cast<int>(kept[length].size()) >= quota[length] || seen.count(fen)) continue;
            }
            // One key move only: a second winning first move makes a weaker puzzle.
            const auto keys = prover.winningMoves(board, length);
            if (prover.aborted() || keys.size() != 1) continue;
            uint64_t effort = 0;
            if (proveFresh(fen, length, effort) != length) continue;
            std::lock_guard<std::mutex> guard(lock);
            if (static_cast<int>(kept[length].size()) >= quota[length] || !seen.insert(fen).second) continue;
            kept[length].push_back({fen, length, effort, moveText(keys.front())});
            std::fprintf(stderr, "mate in %d (%zu/%d): %s\n", length, kept[length].size(), quota[length],
                         fen.c_str());
            if (full()) done = true;
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back(worker, seed * 1000003 + static_cast<uint64_t>(j));
    for (auto& t : threads)
        t.join();

    std::vector<PuzzleEntry> entries;
    for (auto& [length, list] : kept) {
        std::sort(list.begin(), list.end(), [](const Found& a, const Found& b) {
            return a.effort != b.effort ? a.effort < b.effort : a.fen < b.fen;
        });
        for (const auto& f : list)
            entries.push_back({static_cast<int>(entries.size()) + 1, f.fen, f.length,
                               ", key move " + f.key + ", effort " + std::to_string(f.effort)});
    }
    const std::vector<std::string> header = {
        "Set positions: red to move wins in the stated number of moves against every defence",
        "(a side left without a legal move loses). Each was built by quorlin-tool puzzles generate,",
        "has a single winning first move, no shorter win, and is ordered by length, then by the",
        "prover's effort (nodes). Check with: quorlin-tool puzzles verify FILE",
    };
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (!file) return tool::usageError("puzzles generate: cannot write '" + out + "'");
    file << PuzzleList::format(entries, header);
    if (!file.flush()) return tool::usageError("puzzles generate: cannot write '" + out + "'");
    std::printf("kept %zu positions of %llu tried\n", entries.size(),
                static_cast<unsigned long long>(tried.load()));
    return full() ? 0 : 1;
}

int runPuzzles(const std::vector<std::string>& args) {
    if (args.empty())
        return tool::usageError(
            "puzzles: expected prove, generate, verify, perft, solutions, solution or report");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "prove") return runProve(rest);
    if (args[0] == "generate") return runGenerate(rest);
    if (args[0] == "verify") return runVerify(rest);
    if (args[0] == "perft") return runPerft(rest);
    if (args[0] == "solutions") return runSolutions(rest);
    if (args[0] == "solution") return runSolution(rest);
    if (args[0] == "report") return runReport(rest);
    return tool::usageError("puzzles: unknown subcommand '" + args[0] + "'");
}

} // namespace

QUORLIN_TOOL_COMMAND(
    "puzzles",
    "puzzles prove FEN [--max-moves N] | generate --out FILE [--quota 1:10,...] | verify FILE "
    "[--first N] [--max-nodes N] | perft DEPTH FEN | solutions LIST --out FILE | solution N | report LIST  "
    "set positions, their mate prover and their winning lines",
    runPuzzles)
