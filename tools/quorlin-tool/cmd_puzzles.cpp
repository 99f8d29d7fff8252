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
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace puzzles;

// Longest mate handled here: it bounds --max-moves, the lengths in a quota and the claimed lengths
// that verify accepts.
constexpr int kMaxMoves = 15;
// The prover's node budget per position, for generate and verify alike (--max-nodes).
constexpr int kNodeBudget = 6000000;

std::string moveText(const FastBoard::Move& m) {
    return Utility::toComputerMove(m.from, m.to);
}

// Accepts plain digits only, with no sign or spaces. Nine digits at most keep the sum within an
// int (999999999), so the loop cannot overflow. `value` may have been changed even when the result
// is false.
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
    // A negative result thus has two causes, no mate within `maxMoves` or the node limit reached;
    // callers that must tell them apart pass `aborted`.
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

struct ProveOptions {
    std::vector<std::string> fen;
    int maxMoves = 5;
};

// Looks for the shortest forced mate up to the given length, with no node limit set, and prints
// its line and the number of winning first moves. Finding no mate is a normal answer and returns 0
// as well.
int runProve(const ProveOptions& o) {
    const std::string fen = tool::joinWords(o.fen);
    const int maxMoves = o.maxMoves;
    FastBoard board;
    std::string normalized, error;
    if (!typedFen(fen, normalized, error) || !board.load(normalized))
        return tool::usageError("puzzles prove: bad FEN '" + Utils::shortened(fen) + "': " + error);
    // Side 0 is red. The set positions are all red to move, so a position with black to move is
    // refused.
    if (board.sideToMove() != 0) return tool::usageError("puzzles prove: red must be to move");
    MateProver prover;
    const auto start = std::chrono::steady_clock::now();
    const int length = prover.solve(board, maxMoves);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read before principalLine and winningMoves use the same prover, so the printed count belongs
    // to the solve alone, as does the time.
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

struct PerftOptions {
    int depth = 0;
    std::vector<std::string> fen;
};

// Counts with FastBoard's move generator, while the separate perft command counts with GameRule's.
// Equal numbers for the same position and depth are a check of one against the other.
int runPerft(const PerftOptions& o) {
    const std::string fen = tool::joinWords(o.fen);
    const int depth = o.depth;
    FastBoard board;
    std::string normalized, error;
    if (!typedFen(fen, normalized, error) || !board.load(normalized))
        return tool::usageError("puzzles perft: bad FEN '" + Utils::shortened(fen) + "': " + error);
    std::printf("nodes %llu\n", static_cast<unsigned long long>(board.perft(depth)));
    return 0;
}

struct VerifyOptions {
    std::string path;
    int first = 0;
    int nodeLimit = kNodeBudget;
};

// Goes through the list in file order and proves each entry afresh. An entry that fails is
// reported and counted, and the run goes on, so one call shows all the problems; the exit code is
// 1 if there was at least one.
int runVerify(const VerifyOptions& o) {
    const std::string& path = o.path;
    const int first = o.first;
    const int nodeLimit = o.nodeLimit;
    std::vector<PuzzleEntry> entries;
    std::string error;
    if (!PuzzleList::read(path, entries, error)) return tool::usageError("puzzles verify: " + error);
    // 0, the default, means the whole list, and so does a number not below the list's size.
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
        // An empty text means the rules found nothing wrong. This comes first so that no proof is
        // spent on an illegal position.
        const std::string problem = PuzzleRules::problem(e.fen);
        if (!problem.empty()) {
            fail("illegal position: " + problem);
            continue;
        }
        // Must come before the proof, since the claimed length is used as its search limit.
        if (e.claimed < 1 || e.claimed > kMaxMoves) {
            fail("claimed length out of range");
            continue;
        }
        uint64_t nodes = 0;
        bool aborted = false;
        // The search goes no further than the claimed length, so a shorter mate shows up as a
        // smaller result and a longer one as no mate at all.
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
        // Entries are ordered by length, then by effort. A mate in 2 with 900 nodes may not follow
        // a mate in 2 with 1200, but a mate in 3 with 10 nodes may, because its length is greater.
        if (length < lastLength || (length == lastLength && nodes < lastNodes)) {
            fail("out of order: mate in " + std::to_string(length) + " with effort " + std::to_string(nodes) +
                 " after mate in " + std::to_string(lastLength) + " with effort " +
                 std::to_string(lastNodes));
        }
        // Entries that were skipped above do not reach this point, so the next one is compared
        // with the last entry whose claimed length was confirmed.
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

// A position accepted by runGenerate. `effort` is the node count from proveFresh and `key` is the
// text of its single winning first move.
struct Found {
    std::string fen;
    int length;
    uint64_t effort;
    std::string key;
};

struct GenerateOptions {
    std::string out;
    int jobs = 2;
    int minutes = 10;
    int seed = 1;
    int nodeLimit = kNodeBudget;
    // Pairs of length and count, read by readQuota; the default adds up to 120 positions.
    std::string quota = "1:8,2:27,3:30,4:25,5:20,6:7,7:3";
};

// "1:10,2:30,3:35": how many mates of each length to keep; false for another text.
bool readQuota(const std::string& spec, std::map<int, int>& quota) {
    quota.clear();
    size_t pos = 0;
    while (pos < spec.size()) {
        // For "1:10,2:30" the first comma is at 4, so the part is "1:10" and the next starts at 5.
        // There find returns npos, which min turns into the size, 9; the part is "2:30" and the
        // position becomes 10, which ends the loop.
        const size_t comma = std::min(spec.find(',', pos), spec.size());
        const std::string part = spec.substr(pos, comma - pos);
        const size_t colon = part.find(':');
        int length = 0, count = 0;
        if (colon == std::string::npos || !parseNumber(part.substr(0, colon), 1, kMaxMoves, length) ||
            !parseNumber(part.substr(colon + 1), 0, 10000, count))
            return false;
        // A length given twice keeps the later count. A count of 0 keeps no position of that
        // length, yet the length still takes part in the search limit of runGenerate.
        quota[length] = count;
        pos = comma + 1;
    }
    return !quota.empty();
}

// Threads try random positions until the quota is full or the time is up; then the kept ones are
// sorted, numbered and written. A list that falls short of the quota is still written, but the
// exit code is 1.
int runGenerate(const GenerateOptions& o) {
    const std::string& out = o.out;
    const int jobs = o.jobs, minutes = o.minutes;
    const uint64_t seed = static_cast<uint64_t>(o.seed);
    const uint64_t nodeLimit = static_cast<uint64_t>(o.nodeLimit);
    std::map<int, int> quota;
    if (!readQuota(o.quota, quota))
        return tool::usageError("puzzles generate: bad --quota '" + Utils::shortened(o.quota) +
                                "' (e.g. 1:10,2:30)");
    // The map is sorted by length, so its last key is the longest. readQuota refuses an empty
    // quota, so there is always a last key.
    const int maxLength = quota.rbegin()->first;

    std::mutex lock;
    // `kept` and `seen` are shared by the workers and may be touched only under `lock` until the
    // threads are joined.
    std::map<int, std::vector<Found>> kept;
    std::set<std::string> seen;
    std::atomic<bool> done{false};
    std::atomic<uint64_t> tried{0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(minutes);
    // The caller must hold `lock`, or call after the join: this reads `kept`, and its operator[]
    // may even add an empty list for a length not found yet.
    auto full = [&] {
        for (const auto& [length, count] : quota)
            if (static_cast<int>(kept[length].size()) < count) return false;
        return true;
    };
    auto worker = [&](uint64_t workerSeed) {
        PuzzleGenerator generator(workerSeed);
        // Time and the `done` flag are looked at only between positions, so a proof already begun
        // runs to its end and the search may pass the deadline a little.
        while (!done.load() && std::chrono::steady_clock::now() < deadline) {
            const std::string fen = generator.randomPosition();
            ++tried;
            FastBoard board;
            board.load(fen);
            MateProver prover(18);
            prover.setNodeLimit(nodeLimit);
            const int length = prover.solve(board, maxLength);
            // Also drops lengths that are absent from the quota, such as a mate in 2 under
            // "1:10,3:35". Past this point quota[length] therefore finds an existing key and never
            // inserts into the map the threads share.
            if (prover.aborted() || length < 0 || !quota.count(length)) continue;
            {
                // An early look that saves the costly steps below when the length is full or the
                // position is known. The lock is released again so that other workers need not
                // wait during those proofs.
                std::lock_guard<std::mutex> guard(lock);
                if (static_cast<int>(kept[length].size()) >= quota[length] || seen.count(fen)) continue;
            }
            // One key move only: a second winning first move makes a weaker puzzle.
            const auto keys = prover.winningMoves(board, length);
            // The node limit also applies to the search for winning moves, and if it ran out there
            // the list of keys cannot be relied on.
            if (prover.aborted() || keys.size() != 1) continue;
            uint64_t effort = 0;
            // The effort comes from a new prover, not from the one above, because verify measures
            // it through the same function. A count from a prover set up or used differently could
            // break the order of the list.
            if (proveFresh(fen, length, effort) != length) continue;
            std::lock_guard<std::mutex> guard(lock);
            // The test is repeated because other workers ran in the meantime: with a quota of 8,
            // two of them may both have seen 7 kept, and only the first to get here may add its
            // position.
            if (static_cast<int>(kept[length].size()) >= quota[length] || !seen.insert(fen).second) continue;
            kept[length].push_back({fen, length, effort, moveText(keys.front())});
            std::fprintf(stderr, "mate in %d (%zu/%d): %s\n", length, kept[length].size(), quota[length],
                         fen.c_str());
            if (full()) done = true;
        }
    };
    std::vector<std::thread> threads;
    // The multiplier is far above the 64 threads allowed, so runs with different seeds share no
    // worker seed: seed 1 with two jobs gives 1000003 and 1000004, seed 2 starts at 2000006.
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back(worker, seed * 1000003 + static_cast<uint64_t>(j));
    for (auto& t : threads)
        t.join();

    std::vector<PuzzleEntry> entries;
    for (auto& [length, list] : kept) {
        // Equal efforts are settled by the FEN text, so the order does not depend on which thread
        // finished first. The map already supplies the lengths in ascending order, which together
        // gives the order verify expects.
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
    // Flushing here brings out write errors while they can still be reported; the destructor would
    // drop them silently.
    if (!file.flush()) return tool::usageError("puzzles generate: cannot write '" + out + "'");
    std::printf("kept %zu positions of %llu tried\n", entries.size(),
                static_cast<unsigned long long>(tried.load()));
    return full() ? 0 : 1;
}

// Each subcommand is paired with the function that runs it. The options are shared with those
// functions, because parsing fills them in only after this setup has returned.
tool::Run setupPuzzles(CLI::App& command) {
    command.require_subcommand(1);
    std::vector<std::pair<CLI::App*, tool::Run>> parts;

    CLI::App* prove = command.add_subcommand("prove", "the shortest forced mate of a position, red to move");
    auto proveOptions = std::make_shared<ProveOptions>();
    prove->add_option("fen", proveOptions->fen, "the position (FEN: board and side to move)")->required();
    prove->add_option("--max-moves", proveOptions->maxMoves, "the longest mate looked for")
        ->check(CLI::Range(1, kMaxMoves))
        ->capture_default_str();
    parts.emplace_back(prove, [proveOptions] { return runProve(*proveOptions); });

    CLI::App* generate = command.add_subcommand("generate", "new set positions with one key move each");
    auto generateOptions = std::make_shared<GenerateOptions>();
    generate->add_option("--out", generateOptions->out, "the list file to write")->required();
    generate->add_option("--quota", generateOptions->quota, "mates of each length to keep")
        ->capture_default_str();
    generate->add_option("--jobs", generateOptions->jobs, "threads")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    generate->add_option("--minutes", generateOptions->minutes, "time to search at most")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    generate->add_option("--seed", generateOptions->seed, "the first random seed")
        ->check(CLI::Range(0, 999999999))
        ->capture_default_str();
    generate->add_option("--max-nodes", generateOptions->nodeLimit, "the prover's budget per position")
        ->check(CLI::Range(1000, 999999999))
        ->capture_default_str();
    parts.emplace_back(generate, [generateOptions] { return runGenerate(*generateOptions); });

    CLI::App* verify =
        command.add_subcommand("verify", "prove every position of a list again and check its order");
    auto verifyOptions = std::make_shared<VerifyOptions>();
    verify->add_option("file", verifyOptions->path, "the list (res/FEN)")->required();
    verify->add_option("--first", verifyOptions->first, "only the first N entries")
        ->check(CLI::Range(1, 100000));
    verify->add_option("--max-nodes", verifyOptions->nodeLimit, "the prover's budget per position")
        ->check(CLI::Range(1000, 999999999))
        ->capture_default_str();
    parts.emplace_back(verify, [verifyOptions] { return runVerify(*verifyOptions); });

    CLI::App* perft = command.add_subcommand("perft", "leaf-node counts of the prover's own move generator");
    auto perftOptions = std::make_shared<PerftOptions>();
    perft->add_option("depth", perftOptions->depth, "plies to count")->required()->check(CLI::Range(0, 8));
    perft->add_option("fen", perftOptions->fen, "the position (FEN: board and side to move)")->required();
    parts.emplace_back(perft, [perftOptions] { return runPerft(*perftOptions); });

    // Must come before the lambda below, which takes a copy of `parts`; pairs added later would
    // never be run.
    addSolutionCommands(command, parts);

    // The parser objects belong to `command`, which therefore has to be alive when this runs. The
    // first subcommand that was parsed decides the exit code.
    return [parts] {
        for (const auto& [part, run] : parts)
            if (part->parsed()) return run();
        return tool::usageError("puzzles: no subcommand");
    };
}

} // namespace

QUORLIN_TOOL_COMMAND("puzzles", "set positions, their mate prover and their winning lines", setupPuzzles)
