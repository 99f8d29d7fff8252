/*
 * Chooses a move for the side to move by game-tree search on a shared Board. think() tries the
 * book first, then runs search() at one fixed depth or at growing depths, and getMove() hands over
 * the first move of the line found and readies the engine for the next think(). search() handles
 * the table and the null move and passes its sorted moves to alphaBeta() or negaScout(), which
 * call it back for each child. Scores are seen from the side to move, so they are negated between
 * plies. Depth is an absolute ply limit, which leaves depth - ply still to search.
 */
#include "Classes/Game/Logic/AI/AI_Tern/ternEngine.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Tern/Options.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace tern {

// The path is a function-local static, so it is built on first use and can be set during start-up
// whatever the initialisation order. The engine constructor reads it once, so a new path affects
// only engines created afterwards.
static std::string& bookPathStorage() {
    static std::string path = "res/book_tern.dat";
    return path;
}

void ternEngine::setBookPath(const std::string& path) {
    bookPathStorage() = path;
}

std::string ternEngine::bookPath() {
    return bookPathStorage();
}

// A steady clock does not jump when the system time is changed. Only differences between two
// readings have a meaning.
static int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// About a millisecond of search between two looks at the stop request and the clocks.
constexpr uint32_t kPollCalls = 1024;

// The table keeps a mate score as the distance from its own position, so that a hit at
// another ply gives the distance from this search's root.
static int scoreToTable(int value, int ply) {
    // Being mated at ply 5 scores 5 - MATE_SCORE. Stored from a node at ply 3 it becomes 2 -
    // MATE_SCORE, two plies from that node. Found again at ply 1, scoreFromTable turns it into 3 -
    // MATE_SCORE. Ordinary scores pass through unchanged.
    if (!ternEngine::isMateScore(value)) return value;
    return value > 0 ? value + ply : value - ply;
}

static int scoreFromTable(int value, int ply) {
    if (!ternEngine::isMateScore(value)) return value;
    return value > 0 ? value - ply : value + ply;
}

ternEngine::ternEngine(Board& board, Lawyer& lawyer)
    : board(board), lawyer(lawyer), evaluator(Evaluator::theEvaluator),
      table(std::make_unique<TranspositionTable>()) {
    Options::_defaultOptions.addObserver(this);
    // Options set before this engine existed (the search depth of the level, "-nobook")
    // apply to it as well.
    static const char* keys[] = {"searchPly", "quiescence", "useOpeningBook", "search",
                                 "nullmove",  "verifynull", "hash",           "hashadjust",
                                 "iterative", "post",       "qnull",          "qhash"};
    // Keys that were never set are skipped, so the members keep their initial values. The order
    // matters: "verifynull" comes after "nullmove" because switching it on also switches the null
    // move on.
    for (const char* key : keys)
        if (!Options::_defaultOptions.getValue(key).empty()) optionChanged(key);
    // The book is opened only after the replay above, when "useOpeningBook" has taken effect. An
    // empty book is dropped, and think() then goes straight to the search.
    if (useBook) {
        const std::string path = bookPath();
        book = std::make_unique<OpeningBook>(path);
        if (book->empty()) {
            QLOG("Can't open my book! - %s", path.c_str());
            book.reset();
        }
    }
}

ternEngine::~ternEngine() {
    // The store holds plain pointers, so an engine that stayed registered would be called after
    // its destruction.
    Options::_defaultOptions.removeObserver(this);
}

// The notice carries only the key, so the value is read back from the store. For the switches only
// the exact text "on" counts as on, and any other text turns them off.
void ternEngine::optionChanged(const std::string& key) {
    const std::string value = Options::_defaultOptions.getValue(key);
    const bool on = value == "on";
    if (key == "searchPly") {
        // The integer prefix; a value without a positive one keeps the current depth.
        char* end = nullptr;
        const long depth = std::strtol(value.c_str(), &end, 10);
        if (end != value.c_str() && depth >= 1)
            searchDepth = static_cast<int>(std::min<long>(depth, MAX_SEARCH_DEPTH));
    } else if (key == "quiescence") {
        quiescenceOn = on;
    } else if (key == "useOpeningBook") {
        useBook = on;
    } else if (key == "nullmove") {
        nullMoveOn = on;
    } else if (key == "hash") {
        hashOn = on;
    } else if (key == "hashadjust") {
        hashAdjust = on;
    } else if (key == "iterative") {
        iterative = on;
    } else if (key == "post") {
        post = on;
    } else if (key == "qnull") {
        quiescenceNull = on;
    } else if (key == "qhash") {
        quiescenceHash = on;
    } else if (key == "search") {
        // An unknown name leaves the current method in place. MTD runs on top of alphaBeta(),
        // which is why it clears negaScoutKind.
        if (value == "mtd") {
            mtdOn = true;
            negaScoutKind = false;
        } else if (value == "alphabeta") {
            mtdOn = false;
            negaScoutKind = false;
        } else if (value == "negascout") {
            mtdOn = false;
            negaScoutKind = true;
        }
    } else if (key == "verifynull") {
        // Verification goes with the larger reduction of 3, since a null-move cutoff is then
        // checked by a search of real moves. Switching it off restores a reduction of 2 but leaves
        // nullMoveOn as it is.
        if (on) {
            nullMoveOn = true;
            nullReduction = 3;
            verification = true;
        } else {
            nullReduction = 2;
            verification = false;
        }
    } else if (key == "computerColor") {
        // The next think() then starts afresh, even if the last result was not collected.
        state = MoveTaken;
    }
}

std::string ternEngine::variationText(const std::vector<PVEntry>& pv) {
    std::string text;
    // Marker entries carry a null move, so they add no move text and show only through the tag of
    // the last entry.
    for (const PVEntry& entry : pv)
        if (!entry.move.isNull()) text += entry.move.getText() + " ";
    if (!pv.empty()) {
        switch (pv.back().tag) {
        case PVEntry::FromTable:
            text += "{HT}";
            break;
        case PVEntry::NullMoveCut:
            text += "{NM}";
            break;
        case PVEntry::NoMove:
            text += "(MATE}";
            break;
        case PVEntry::KingCapture:
            text += "{MC}";
            break;
        default:
            break;
        }
    }
    return text;
}

// Runs from MoveTaken through Thinking to Done and returns the score for the side to move. A
// second call before getMove() finds the state Done, prints a message and returns 0.
int ternEngine::think() {
    if (state == Done) {
        std::fputs("Shouldn't be happening: think()\n", stderr);
        return 0;
    }
    // outOfTime() reads the clock through this pointer, so it must be set before any search
    // starts.
    activeTimer = &timers[colourIndex(board.getSideToMove())];
    if (state == MoveTaken) {
        // A stop request forgets only what came before this line: taken first, so that one
        // made while the table is flushed (long on a loaded machine) still ends the search.
        stopRequested.store(false, std::memory_order_relaxed);
        state = Thinking;
        result.clear();
        table->flush();
        killers1.clear();
        killers2.clear();
        nodes = 0;
        polls = 0;
        startMs = nowMs();
        activeTimer->startTimer();
    }
    if (book != nullptr && !book->empty()) {
        const uint16_t candidate = book->getMove(board);
        // The book packs a move as from * 256 + to: 16451 is from 64 to 67. Zero means no
        // candidate, and legalMove() guards against a book move that does not fit the position.
        const Move move(candidate >> 8, candidate & 0xff);
        if (candidate != 0 && lawyer.legalMove(move)) {
            result.assign(1, PVEntry{move, PVEntry::Ordinary});
            state = Done;
            return evaluate();
        }
    }
    // The static score serves as MTD's first guess. Later rounds use the score of the round
    // before.
    int score = evaluate();
    aborted = false;
    int firstDepth = searchDepth;
    if (iterative) {
        if (static_cast<int>(result.size()) >= searchDepth) {
            state = Done;
            return score;
        }
        firstDepth = static_cast<int>(result.size()) + 1;
    }
    for (int depth = firstDepth; depth <= searchDepth; ++depth) {
        std::vector<PVEntry> fresh;
        // With iterative deepening each round fills its own line, so an interrupted round cannot
        // damage the last complete one. Without it there is no earlier line to protect, and the
        // best line found before the interruption goes straight into the result.
        std::vector<PVEntry>& pv = iterative ? fresh : result;
        score = mtdOn ? mtd(pv, score, depth)
                      : search(pv, -INFINITE_SCORE, INFINITE_SCORE, 0, depth, false, true, true);
        if (iterative && !aborted) result = fresh;
        if (post) {
            // An interrupted round is marked with a star and reported with the last completed
            // depth. The time is printed in hundredths of a second.
            QLOG("%s \t %d \t %d \t %d \t %d \t %s", aborted ? "*" : "", aborted ? depth - 1 : depth, score,
                 static_cast<int>(nodes), static_cast<int>((nowMs() - startMs) / 10),
                 variationText(result).c_str());
        }
        if (aborted) break;
    }
    // In a lost position a NegaScout search can fail low on every move and bring back
    // none; the side still has to move, so it plays its first legal move.
    if (result.empty() || result.front().move.isNull()) {
        std::vector<Move> legal;
        lawyer.generateMoves(legal, true);
        // Without a legal move the result stays as it is, and getMove() gives a null move.
        if (!legal.empty()) result.assign(1, PVEntry{legal.front(), PVEntry::Ordinary});
    }
    state = Done;
    return score;
}

Move ternEngine::getMove() {
    // Collecting the move lets think() run again. The result itself is cleared only at the start
    // of that next run.
    state = MoveTaken;
    return result.empty() ? Move::_null : result.front().move;
}

// Closes in on the score with windows one point wide, each proving an upper or a lower bound. From
// a guess of 20 the window is 19 to 20. If 12 comes back, the upper bound is 12 and 11 to 12 is
// tried next; if that returns 12 as well, the bounds meet. When the guess equals the lower bound,
// beta must go one higher, or the same question would be asked again.
int ternEngine::mtd(std::vector<PVEntry>& pv, int guess, int depth) {
    int lower = -INFINITE_SCORE, upper = INFINITE_SCORE;
    while (lower < upper) {
        pv.clear();
        const int beta = guess == lower ? guess + 1 : guess;
        guess = search(pv, beta - 1, beta, 0, depth, false, true, true);
        if (guess < beta)
            upper = guess;
        else
            lower = guess;
        if (aborted) break;
    }
    return guess;
}

bool ternEngine::outOfTime() {
    // The counter covers calls of both search() and quiescence(). Once aborted is set it holds
    // until the next think(), so the callers must test it before using a score that comes back. A
    // timeLimitMs of 0 means no such limit.
    if (++polls % kPollCalls != 0) return false;
    if (!stopRequested.load(std::memory_order_relaxed) &&
        (timeLimitMs == 0 || nowMs() - startMs < timeLimitMs) && activeTimer->haveTimeLeftForMove())
        return false;
    aborted = true;
    return true;
}

int ternEngine::search(std::vector<PVEntry>& pv, int alpha, int beta, int ply, int depth, bool legalOnly,
                       bool allowNull, bool verify) {
    if (aborted) return 0;
    if (outOfTime()) return -INFINITE_SCORE;
    ++nodes;
    preferred.clear();
    const int side = board.getSideToMove();
    // Moves are generated without a king-safety test, so an illegal one is noticed here, a ply
    // later: the side that just moved has left its king attacked. INFINITE_SCORE tells the parent
    // to discard the move.
    if (lawyer.inCheck(opposite(side))) {
        pv.push_back({Move::_null, PVEntry::KingCapture});
        return INFINITE_SCORE;
    }
    if (ply >= depth || ply >= MAX_PLY) {
        if (quiescenceOn && ply < MAX_PLY) return quiescence(alpha, beta, ply, depth, allowNull);
        return evaluate() - ply;
    }
    Move hashMove;
    int hashValue = 0;
    // Even without a usable score this call can narrow alpha and beta, forbid the null move and
    // add the stored move to the preferred ones. The parameters are this call's own copies, so the
    // parent's window is untouched.
    if (tableSearch(ply, depth, alpha, beta, hashMove, hashValue, allowNull)) {
        pv.push_back({hashMove, PVEntry::FromTable});
        return hashValue;
    }
    const bool verifyHere = verify && verification;
    bool verificationPending = false;
    // No null move for a side without rooks, cannons and horses: passing is then often
    // the best it could wish for (zugzwang, or no move at all).
    const bool canPass = !board.pieces(side, ROOK).empty() || !board.pieces(side, CANNON).empty() ||
                         !board.pieces(side, HORSE).empty();
    // The root never passes, because it has to deliver a real move. With verification more than 2
    // plies must remain, since the depth is cut by 2 below and at least one ply has to be left for
    // the real moves.
    if (ply >= 1 && !legalOnly && nullMoveOn && allowNull && canPass && (depth - ply > 2 || !verifyHere)) {
        board.makeMove(Move::_null);
        std::vector<PVEntry> ignored;
        const int v =
            -search(ignored, -beta, 1 - beta, ply + 1, depth - nullReduction, false, false, verifyHere);
        board.unmakeMove();
        if (v > beta) {
            if (!verifyHere) {
                pv.push_back({Move::_null, PVEntry::NullMoveCut});
                return v;
            }
            // With verification a high null-move score is only a hint. At depth 8 the real moves
            // are searched to 6 first, and if they do not reach beta, the loop below searches them
            // to 7.
            depth -= 2;
            verify = false;
            verificationPending = true;
        }
    }
    setUpKillers(ply);
    std::vector<Move> moves;
    lawyer.generateMoves(moves, legalOnly);
    if (moves.empty()) {
        pv.push_back({Move::_null, PVEntry::NoMove});
        // A side without moves has lost in xiangqi, stalemate included. Adding the ply makes a
        // later loss score better than an earlier one, so the losing side holds out and the
        // winning side takes the shorter way.
        return ply - MATE_SCORE;
    }
    // The preferred list is shared by all plies and rewritten by child searches, so the sorting
    // has to be finished before the first child is searched.
    sortMoves(moves);
    for (;;) {
        std::vector<PVEntry> variation;
        const int score = searchList(variation, moves, alpha, beta, ply, depth, verify);
        if (aborted || score >= beta || !verificationPending) {
            // An interrupted search has not seen all moves, so its score must not reach the table
            // or the killers. Its line is still passed up, which lets the root keep the best move
            // found so far.
            if (!aborted) {
                if (score > beta && !variation.empty()) newKiller(variation.front().move, ply);
                if (!variation.empty()) tableSet(ply, depth, alpha, beta, variation.front().move, score);
            }
            pv.insert(pv.end(), variation.begin(), variation.end());
            return score;
        }
        // The null move said "fail high" but the reduced search did not confirm it: search
        // again one ply deeper, verifying the children as usual.
        depth += 1;
        verify = true;
        verificationPending = false;
    }
}

int ternEngine::searchList(std::vector<PVEntry>& pv, const std::vector<Move>& moves, int alpha, int beta,
                           int ply, int depth, bool verify) {
    return negaScoutKind ? negaScout(pv, moves, alpha, beta, ply, depth, verify)
                         : alphaBeta(pv, moves, alpha, beta, ply, depth, verify);
}

// The best score starts below any real one rather than at alpha, so a node that fails low still
// returns its best score and line.
int ternEngine::alphaBeta(std::vector<PVEntry>& pv, const std::vector<Move>& moves, int alpha, int beta,
                          int ply, int depth, bool verify) {
    if (beta < 1 - INFINITE_SCORE) return -MATE_SCORE;
    int best = -INFINITE_SCORE;
    std::vector<PVEntry> bestLine;
    for (const Move& move : moves) {
        if (best >= beta) break;
        board.makeMove(move);
        std::vector<PVEntry> child;
        // The child sees the window negated and swapped. With alpha 10, beta 50 and a best score
        // of 25 so far, it gets -50 to -25.
        const int c = search(child, -beta, -std::max(alpha, best), ply + 1, depth, false, true, verify);
        // A search cut short says nothing of the move: the best of the others stands.
        if (aborted) {
            board.unmakeMove();
            break;
        }
        // A child score of 3000 means the move left the mover's king to be taken.
        if (c < INFINITE_SCORE && -c > best) {
            best = -c;
            bestLine.assign(1, PVEntry{move, PVEntry::Ordinary});
            bestLine.insert(bestLine.end(), child.begin(), child.end());
        }
        board.unmakeMove();
    }
    // No move (none left the king safe): mated here, this many plies from the root.
    if (best == -INFINITE_SCORE) return aborted ? 0 : ply - MATE_SCORE;
    pv.insert(pv.end(), bestLine.begin(), bestLine.end());
    return best;
}

// The first move gets the full window, and the later ones are only tested for beating alpha. If
// none does, alpha comes back with an empty line, so callers must check the line before taking its
// first move.
int ternEngine::negaScout(std::vector<PVEntry>& pv, const std::vector<Move>& moves, int alpha, int beta,
                          int ply, int depth, bool verify) {
    if (alpha >= beta || moves.empty()) return alpha;
    std::vector<PVEntry> bestLine;
    bool first = true;
    bool anyLegal = false;
    for (const Move& move : moves) {
        board.makeMove(move);
        std::vector<PVEntry> child;
        int s = 0;
        if (first) {
            s = -search(child, -beta, -alpha, ply + 1, depth, false, true, verify);
        } else {
            s = -search(child, -alpha - 1, -alpha, ply + 1, depth, false, true, verify);
            // With alpha 20 and beta 80 a later move is tested with -21 to -20. A result of 35
            // shows it is better but not by how much, so it is searched again with -80 to -35.
            // When the child already stands at the depth limit, the first result is kept.
            if (s > alpha && s < beta && ply < depth - 1) {
                child.clear();
                s = -search(child, -beta, -s, ply + 1, depth, false, true, verify);
            }
        }
        // The move is taken back before the abort test, so that leaving the loop early still
        // restores the board.
        board.unmakeMove();
        if (aborted) break;
        anyLegal = anyLegal || s > -INFINITE_SCORE;
        first = false;
        if (s > alpha) {
            alpha = s;
            bestLine.assign(1, PVEntry{move, PVEntry::Ordinary});
            bestLine.insert(bestLine.end(), child.begin(), child.end());
        }
        if (alpha >= beta) break;
    }
    // Every move left the king to be taken: mated here, this many plies from the root.
    if (!anyLegal && !aborted) return ply - MATE_SCORE;
    pv.insert(pv.end(), bestLine.begin(), bestLine.end());
    return alpha;
}

// Continues a line beyond the depth limit. The children go through searchList() back into
// search(), which returns here because ply has passed depth, until no move is left to try or
// MAX_PLY is reached.
int ternEngine::quiescence(int alpha, int beta, int ply, int depth, bool allowNull) {
    if (aborted) return 0;
    if (outOfTime()) return -INFINITE_SCORE;
    const int side = board.getSideToMove();
    if (lawyer.inCheck(opposite(side))) return INFINITE_SCORE;
    if (quiescenceHash) {
        Move hashMove;
        int hashValue = 0;
        if (tableSearch(ply, depth, alpha, beta, hashMove, hashValue, allowNull)) return hashValue;
    }
    if (allowNull && quiescenceNull) {
        board.makeMove(Move::_null);
        // Quiescence is off during this one-ply search so that its leaves are scored statically
        // instead of coming back here. Setting it to true again is right because search() enters
        // this method only while it is on.
        quiescenceOn = false;
        std::vector<PVEntry> ignored;
        const int v = -search(ignored, -beta, 1 - beta, 0, 1, false, false, false);
        quiescenceOn = true;
        board.unmakeMove();
        if (v >= beta) return evaluate();
    }
    std::vector<Move> moves;
    lawyer.generateMoves(moves, false);
    if (moves.empty()) return ply - MATE_SCORE;
    setUpKillers(ply);
    sortMoves(moves);
    // A side in check keeps the whole list, because the way out may be a quiet move.
    if (!lawyer.inCheck(side)) {
        auto quiet = std::find_if(moves.begin(), moves.end(),
                                  [this](const Move& m) { return board.piece(m.to) == 0; });
        moves.erase(quiet, moves.end());
    }
    if (moves.empty()) return evaluate();
    std::vector<PVEntry> variation;
    const int score = searchList(variation, moves, alpha, beta, ply, depth, false);
    if (!aborted) {
        if (score > beta && !variation.empty()) newKiller(variation.front().move, ply);
        if (quiescenceHash && !variation.empty())
            tableSet(ply, depth, alpha, beta, variation.front().move, score);
    }
    return score;
}

bool ternEngine::tableSearch(int ply, int depth, int& alpha, int& beta, Move& move, int& value,
                             bool& allowNull) {
    if (!hashOn) return false;
    TNode node;
    if (!table->find(board, node)) return false;
    // The stored move is worth trying first even when its score cannot be used, so it joins the
    // preferred moves before the depth is tested.
    move = Move(node.move >> 8, node.move & 0xff);
    preferred.push_back(move);
    value = scoreFromTable(node.value, ply);
    if (hashAdjust && value > alpha && value < beta) {
        if (node.bound == TNode::Upper) {
            beta = value;
            allowNull = false;
        } else if (node.bound == TNode::Lower) {
            alpha = value;
            allowNull = false;
        }
    }
    // The entry must have been searched strictly deeper than is needed here. At ply 2 with depth 6
    // four plies remain, so an entry of depth 5 will do and one of depth 4 will not. The root
    // accepts only exact scores.
    return depth - ply < node.depth && (ply > 0 || node.bound == TNode::Exact);
}

void ternEngine::tableSet(int ply, int depth, int alpha, int beta, const Move& move, int value) {
    if (!hashOn) return;
    TNode node;
    node.key1 = board.key(0);
    node.key2 = board.key(1);
    // Squares go up to 89, so the largest packed move is 89 * 256 + 89 = 22873, which fits 16
    // bits.
    node.move = static_cast<uint16_t>(move.from * 256 + move.to);
    node.depth = static_cast<int8_t>(depth - ply);
    node.value = static_cast<int16_t>(scoreToTable(value, ply));
    // With a window of 10 to 50, a score of 5 is an upper bound, 30 is exact and 50 is a lower
    // bound.
    node.bound = value < alpha ? TNode::Upper : value < beta ? TNode::Exact : TNode::Lower;
    table->store(node);
}

void ternEngine::setUpKillers(int ply) {
    if (ply < 1) return;
    const size_t at = static_cast<size_t>(ply - 1);
    if (killers1.size() > at) preferred.push_back(killers1[at]);
    if (killers2.size() > at) preferred.push_back(killers2[at]);
}

void ternEngine::newKiller(const Move& move, int ply) {
    const size_t at = static_cast<size_t>(ply);
    if (killers1.size() > at) {
        // The displaced move must be copied before its slot is overwritten. It goes on to
        // killers2, which setUpKillers() ranks behind killers1.
        const Move displaced = killers1[at];
        killers1[at] = move;
        if (killers2.size() > at)
            killers2[at] = displaced;
        else
            killers2.push_back(displaced);
    } else {
        killers1.push_back(move);
    }
}

// Reads the moving and captured pieces from the board, so it must run before any of these moves is
// made.
void ternEngine::sortMoves(std::vector<Move>& moves) const {
    // Preferred moves first in their order; king moves after the others; higher captured
    // value first; then lower mover value for captures, higher for quiet moves.
    using Key = std::tuple<size_t, bool, int, int>;
    std::vector<std::pair<Key, Move>> keyed;
    keyed.reserve(moves.size());
    for (const Move& m : moves) {
        // A move that is not preferred gets the list's size as its index and so sorts behind all
        // preferred ones.
        const size_t preferredAt =
            static_cast<size_t>(std::find(preferred.begin(), preferred.end(), m) - preferred.begin());
        const int moverKind = kindOf(board.piece(m.from));
        const int captured = Evaluator::pieceValue(kindOf(board.piece(m.to)));
        const int mover = Evaluator::pieceValue(moverKind);
        // A pawn taking a horse has -40 and 10, a rook taking it -40 and 90, so the pawn goes
        // first. Among quiet moves the rook's -90 comes before the pawn's -10.
        keyed.push_back({Key{preferredAt, moverKind == KING, -captured, captured > 0 ? mover : -mover}, m});
    }
    // Only the keys are compared, and the stable sort keeps equal moves in the order of the
    // generator, so the search order is repeatable.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < moves.size(); ++i)
        moves[i] = keyed[i].second;
}

} // namespace tern
