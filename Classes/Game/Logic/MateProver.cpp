/*
 * Proves forced mates: orNode asks whether the side to move can win within n of its own moves,
 * andNode whether every reply of the other side still loses. A side without a legal move has lost,
 * in check or not. Both share a table of proven bounds, so each deeper pass of solve builds on the
 * shallower ones. The search plays on the caller's board and takes its moves back. Once the node
 * limit or the stop request sets aborted_, a false answer means unknown, not disproved; a true one
 * is still a proof.
 */
#include "Classes/Game/Logic/MateProver.h"

#include <algorithm>

// The size is a power of two so that the mask is all ones: 20 bits give 1,048,576 entries and the
// mask 0xFFFFF.
MateProver::MateProver(int tableBits)
    : table_(size_t{1} << tableBits), mask_((uint64_t{1} << tableBits) - 1) {}

void MateProver::store(uint64_t key, bool win, int n, const Move* best) {
    if (aborted_) return; // answers after the limit are not proofs
    Entry& e = slot(key);
    // Another position in the slot is replaced. The bounds 127 and -1 mean nothing is proven yet:
    // neither answers a query for n from 0 to 126.
    if (!e.used || e.key != key) e = Entry{key, 127, -1, 0, 0, true};
    // Bounds only tighten. After a failure at 2 and a win at 4, n = 2 and n = 4 are answered from
    // the entry, while n = 3 is still searched.
    if (win) {
        e.winAt = static_cast<int8_t>(std::min<int>(e.winAt, n));
    } else {
        e.failAt = static_cast<int8_t>(std::max<int>(e.failAt, n));
    }
    // Without a move the earlier one stays, as a first guess for the next search.
    if (best) {
        e.from = best->from;
        e.to = best->to;
    }
}

// Table move first, then (for the attacker) checks, then captures by the value taken.
void MateProver::order(FastBoard& board, FastBoard::MoveList& list, const Entry* hit, bool attacker) {
    // Indexed by kind plus one. Taking kind 4 scores 64 + 9 * 8 = 136; the dearest capture, 864,
    // stays below a check's 4096.
    static const int value[8] = {0, 100, 2, 2, 4, 9, 5, 1};
    int scores[128];
    // Taken before any move is made, since making one changes the side to move.
    const int defender = 1 - board.sideToMove();
    for (int i = 0; i < list.size; ++i) {
        const Move& m = list.moves[i];
        int s = 0;
        if (hit && hit->from == m.from && hit->to == m.to) s += 1 << 20;
        if (m.captured) s += 64 + value[FastBoard::kindOf(m.captured) + 1] * 8;
        if (attacker) {
            board.make(m);
            if (board.inCheck(defender)) s += 1 << 12;
            board.unmake(m);
        } else if (FastBoard::kindOf(board.at(m.from)) == 0) {
            s += 32; // king steps out of the net first
        }
        scores[i] = s;
    }
    // Stable insertion sort: equal scores keep generation order.
    for (int i = 1; i < list.size; ++i) {
        const Move m = list.moves[i];
        const int s = scores[i];
        int j = i - 1;
        while (j >= 0 && scores[j] < s) {
            list.moves[j + 1] = list.moves[j];
            scores[j + 1] = scores[j];
            --j;
        }
        list.moves[j + 1] = m;
        scores[j + 1] = s;
    }
}

bool MateProver::visit() {
    // A limit of 0 means no limit.
    if (++nodes_ > limit_ && limit_) aborted_ = true;
    if (stop_ && nodes_ % kStopCheckNodes == 0 && stop_->load(std::memory_order_relaxed)) aborted_ = true;
    return !aborted_;
}

bool MateProver::orNode(FastBoard& board, int n) {
    if (!visit()) return false;
    if (n <= 0) return false;
    const uint64_t key = board.hash();
    // A reference into the table: the recursion below may overwrite the slot, so it is read only
    // before that.
    const Entry& e = slot(key);
    const Entry* hit = (e.used && e.key == key) ? &e : nullptr;
    if (hit && hit->winAt <= n) return true;
    if (hit && hit->failAt >= n) return false;
    FastBoard::MoveList list;
    board.legalMoves(list);
    if (list.size == 0) {
        // 126 is the largest depth below the unproven mark of 127.
        store(key, false, 126, nullptr); // no move: lost at every depth
        return false;
    }
    // The last move must leave no reply, so it is tested here without a call to andNode; these
    // positions are not counted as nodes.
    if (n == 1) {
        for (int i = 0; i < list.size; ++i) {
            board.make(list.moves[i]);
            const bool mated = !board.hasLegalMove();
            board.unmake(list.moves[i]);
            if (mated) {
                store(key, true, 1, &list.moves[i]);
                return true;
            }
        }
        store(key, false, 1, nullptr);
        return false;
    }
    Entry copy = hit ? *hit : Entry{};
    order(board, list, hit ? &copy : nullptr, true);
    for (int i = 0; i < list.size; ++i) {
        board.make(list.moves[i]);
        const bool win = andNode(board, n - 1);
        board.unmake(list.moves[i]);
        if (win) {
            store(key, true, n, &list.moves[i]);
            return true;
        }
    }
    store(key, false, n, nullptr);
    return false;
}

// Here n counts the attacker's moves still left, so a reply passes it on unchanged and only orNode
// lowers it.
bool MateProver::andNode(FastBoard& board, int n) {
    if (!visit()) return false;
    const uint64_t key = board.hash();
    const Entry& e = slot(key);
    const Entry* hit = (e.used && e.key == key) ? &e : nullptr;
    if (hit && hit->winAt <= n) return true;
    if (hit && hit->failAt >= n) return false;
    FastBoard::MoveList list;
    board.legalMoves(list);
    if (list.size == 0) {
        store(key, true, 0, nullptr);
        return true;
    }
    // The defender still has a move and the attacker has none left.
    if (n <= 0) {
        store(key, false, 0, nullptr);
        return false;
    }
    Entry copy = hit ? *hit : Entry{};
    order(board, list, hit ? &copy : nullptr, false);
    for (int i = 0; i < list.size; ++i) {
        board.make(list.moves[i]);
        const bool win = orNode(board, n);
        board.unmake(list.moves[i]);
        if (!win) {
            // The refuting reply is kept, to be tried first at the next depth.
            store(key, false, n, &list.moves[i]);
            return false;
        }
    }
    store(key, true, n, nullptr);
    return true;
}

int MateProver::solve(FastBoard& board, int maxMoves) {
    // Raising n by one makes the first success the shortest mate: for a mate in 3, depths 1 and 2
    // fail first. -1 also comes back when the search was cut short.
    for (int n = 1; n <= maxMoves; ++n)
        if (orNode(board, n)) return n;
    return -1;
}

std::vector<MateProver::Move> MateProver::winningMoves(FastBoard& board, int n) {
    std::vector<Move> out;
    if (n <= 0) return out;
    FastBoard::MoveList list;
    board.legalMoves(list);
    for (int i = 0; i < list.size; ++i) {
        board.make(list.moves[i]);
        // Moves that mate sooner than n also qualify.
        const bool win = andNode(board, n - 1);
        board.unmake(list.moves[i]);
        if (win) out.push_back(list.moves[i]);
    }
    return out;
}

// A won root stores its winning move last, so its entry still holds it.
std::optional<MateProver::Move> MateProver::winningMove(FastBoard& board, int n) {
    if (!orNode(board, n)) return std::nullopt;
    const Entry& e = slot(board.hash());
    FastBoard::MoveList list;
    board.legalMoves(list);
    // The entry holds just the two points; the complete move comes from the legal list.
    for (int i = 0; i < list.size; ++i)
        if (e.used && e.key == board.hash() && list.moves[i].from == e.from && list.moves[i].to == e.to)
            return list.moves[i];
    return std::nullopt;
}

std::vector<MateProver::Move> MateProver::principalLine(FastBoard& board, int n) {
    std::vector<Move> line;
    std::vector<Move> played;
    while (n > 0) {
        // If n exceeds the shortest mate, the first move found need not be the quickest.
        const auto wins = winningMoves(board, n);
        if (wins.empty()) break;
        board.make(wins.front());
        played.push_back(wins.front());
        line.push_back(wins.front());
        FastBoard::MoveList replies;
        board.legalMoves(replies);
        if (replies.size == 0) break;
        // The defence that holds out longest; the first such in generation order.
        int best = -1, bestLength = -1;
        for (int i = 0; i < replies.size; ++i) {
            board.make(replies.moves[i]);
            int length = 1;
            // Length n - 1 needs no search, as the move played already proved it. With n = 3,
            // replies mated in 1 and 2 give the second, and n becomes 2.
            while (length < n - 1 && !orNode(board, length))
                ++length;
            board.unmake(replies.moves[i]);
            if (length > bestLength) {
                bestLength = length;
                best = i;
            }
        }
        board.make(replies.moves[best]);
        played.push_back(replies.moves[best]);
        line.push_back(replies.moves[best]);
        n = bestLength;
    }
    // Undone last move first, which gives the caller's position back after an early break too.
    for (auto it = played.rbegin(); it != played.rend(); ++it)
        board.unmake(*it);
    return line;
}
