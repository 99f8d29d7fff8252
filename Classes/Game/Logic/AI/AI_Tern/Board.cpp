/*
 * Maintains a position in several redundant forms: the squares, per-kind piece lists, king squares
 * and a two-word hash key. setPosition rebuilds them all from text, while makeMove and unmakeMove
 * update them step by step, with the history holding what is needed to go back. The list helpers
 * read the piece from the squares, so their place among the writes to squares matters. Observers
 * are told after a new position, a move or a take-back, once the whole state is consistent.
 */
#include "Classes/Game/Logic/AI/AI_Tern/Board.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <unordered_set>

namespace tern {

uint32_t Board::hashValues[2][Board::HASH_ENTRIES];
bool Board::hashValuesFilled = false;

// The hash values are masked to 31 bits, so toggling pieces never disturbs this bit.
static constexpr uint32_t SIDE_BIT = 0x80000000u;

// Lower case is black and upper case red. Kinds start at 1, so even with BLACK being 0 no piece
// has code 0, which is free to mean an unknown letter.
static int pieceFromLetter(char c) {
    static const char* letters = PIECE_LETTERS;
    for (int kind = 1; kind <= KING; ++kind) {
        if (c == letters[kind]) return BLACK + kind;
        if (c == letters[kind] - 'a' + 'A') return RED + kind;
    }
    return 0;
}

void Board::generateValues() {
    // Filled once per process: every board's incremental key relies on the same values,
    // so they never change while a board exists. They come from a generator of their own
    // with a fixed seed (the stream of srand48(1)): the same keys in every run make a
    // fixed-depth search repeatable, and the game's random numbers are left alone.
    static std::once_flag once;
    std::call_once(once, [] {
        unsigned short state[3] = {0x330E, 1, 0};
        std::unordered_set<uint32_t> drawn;
        for (auto& set : hashValues) {
            for (auto& value : set) {
                uint32_t v = 0;
                // Redraws zeros and repeats across both sets. A zero value would leave the key
                // unchanged when its piece is added or removed.
                do {
                    const auto u1 = static_cast<uint32_t>(nrand48(state));
                    const auto u2 = static_cast<uint32_t>(nrand48(state));
                    v = (u2 ^ (u1 << 16)) & 0x7fffffffu;
                } while (v == 0 || !drawn.insert(v).second);
                value = v;
            }
        }
        hashValuesFilled = true;
    });
}

Board::Board() {
    generateValues();
    setPosition(START_FEN);
}

// On failure the flag stays false, even if a later setPosition succeeds.
Board::Board(const std::string& text) {
    generateValues();
    if (!setPosition(text)) {
        valid = false;
        setPosition(START_FEN);
    }
}

// Parses into a local array and checks the whole text before writing any member, which is what
// keeps the board unchanged on failure. The piece-rank text must describe exactly ten ranks of
// nine files.
bool Board::setPosition(const std::string& text) {
    unsigned char parsed[SQUARES] = {};
    int kingCount[2] = {0, 0};
    int rank = 0, file = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] != ' '; ++i) {
        const char c = text[i];
        if (c == '/') {
            // A slash is accepted only after a full rank and at most nine times, so with the file
            // check below the largest index written is 9 * 9 + 8 = 89.
            if (file != 9 || rank >= 9) return false;
            ++rank;
            file = 0;
        } else if (c >= '1' && c <= '9') {
            // Digits count empty points: "1c5c1" adds 1 + 1 + 5 + 1 + 1 = 9 files.
            file += c - '0';
            if (file > 9) return false;
        } else {
            const int p = pieceFromLetter(c);
            if (p == 0 || file >= 9) return false;
            // A second king of one colour is refused because kingSquares holds one square per
            // colour. A missing king is accepted and leaves -1 there.
            if (kindOf(p) == KING && ++kingCount[colourIndex(colourOf(p))] > 1) return false;
            parsed[rank * 9 + file] = static_cast<unsigned char>(p);
            ++file;
        }
    }
    // No slash follows the last rank, so its completeness is checked here.
    if (rank != 9 || file != 9) return false;
    if (i + 1 >= text.size()) return false; // no blank and side letter
    const char sideLetter = text[i + 1];
    int side = 0;
    if (sideLetter == 'w' || sideLetter == 'r')
        side = RED;
    else if (sideLetter == 'b')
        side = BLACK;
    else
        return false;
    // The side must be a single letter. Fields after the next blank are not parsed, but they
    // remain in the stored fen.
    if (i + 2 < text.size() && text[i + 2] != ' ') return false;

    std::copy(parsed, parsed + SQUARES, squares);
    sideToMove = side;
    fen = text;
    moveHistory.clear();
    for (auto& colour : pieceLists)
        for (auto& list : colour)
            list.clear();
    // Lists, king squares and keys start from nothing, because addPiece appends and toggleKey XORs
    // onto what is already there.
    kingSquares[0] = kingSquares[1] = -1;
    keys[0] = keys[1] = 0;
    for (int s = 0; s < SQUARES; ++s) {
        if (squares[s] == 0) continue;
        addPiece(s);
        toggleKey(s, squares[s]);
    }
    if (sideToMove == RED) {
        keys[0] |= SIDE_BIT;
        keys[1] |= SIDE_BIT;
    }
    notifyObservers(BoardObserver::NewPosition);
    return true;
}

// Writes the current position, not the stored fen, in a form setPosition can read back. The move
// history is not included.
std::string Board::getPosition() const {
    std::string out;
    for (int rank = 0; rank < 10; ++rank) {
        if (rank > 0) out += '/';
        int empty = 0;
        for (int file = 0; file < 9; ++file) {
            const int p = squares[rank * 9 + file];
            if (p == 0) {
                ++empty;
                continue;
            }
            if (empty > 0) out += static_cast<char>('0' + empty);
            empty = 0;
            char letter = PIECE_LETTERS[kindOf(p)];
            if (colourOf(p) == RED) letter = static_cast<char>(letter - 'a' + 'A');
            out += letter;
        }
        if (empty > 0) out += static_cast<char>('0' + empty);
    }
    out += sideToMove == RED ? " r" : " b";
    return out;
}

void Board::resetBoard() {
    setPosition(START_FEN);
}

void Board::setSideToMove(int side) {
    // Returning early for an unchanged side matters: the XORs below would otherwise flip the key
    // bit away from sideToMove.
    if ((side != RED && side != BLACK) || side == sideToMove) return;
    sideToMove = side;
    keys[0] ^= SIDE_BIT;
    keys[1] ^= SIDE_BIT;
}

// XOR is its own inverse, so the same call puts a piece into the key or takes it out.
void Board::toggleKey(int square, int p) {
    keys[0] ^= hashValues[0][hashIndex(square, p)];
    keys[1] ^= hashValues[1][hashIndex(square, p)];
}

// Checks only that the squares exist and the origin is occupied; whether the rules allow the move
// is for the caller to settle.
bool Board::makeMove(const Move& move) {
    const bool onBoard = move.from >= 0 && move.from < SQUARES && move.to >= 0 && move.to < SQUARES;
    if (!move.isNull() && (!onBoard || squares[move.from] == 0)) return false;
    Move recorded(move.from, move.to);
    if (!move.isNull()) {
        const int p = squares[move.from];
        const int captured = squares[move.to];
        toggleKey(move.from, p);
        if (captured != 0) {
            toggleKey(move.to, captured);
            // Must run while the target square still holds the captured piece, since removePiece
            // looks up its list from there. Likewise movePiece below must run before the origin is
            // cleared.
            removePiece(move.to);
        }
        movePiece(move.from, move.to);
        recorded.captured = static_cast<unsigned char>(captured);
        squares[move.to] = static_cast<unsigned char>(p);
        squares[move.from] = 0;
        toggleKey(move.to, p);
    }
    moveHistory.push_back(recorded);
    sideToMove = opposite(sideToMove);
    keys[0] ^= SIDE_BIT;
    keys[1] ^= SIDE_BIT;
    notifyObservers(BoardObserver::MoveMade);
    return true;
}

// Reverses makeMove from the last history entry. The mover goes back first, while the target still
// names it; the captured piece is then written to the target before addPiece reads it. addPiece
// appends, so a restored piece may end up at a different place in its list than before the
// capture.
bool Board::unmakeMove() {
    if (moveHistory.empty()) return false;
    const Move move = moveHistory.back();
    moveHistory.pop_back();
    if (!move.isNull()) {
        const int p = squares[move.to];
        toggleKey(move.to, p);
        movePiece(move.to, move.from);
        squares[move.from] = static_cast<unsigned char>(p);
        squares[move.to] = move.captured;
        toggleKey(move.from, p);
        if (move.captured != 0) {
            addPiece(move.to);
            toggleKey(move.to, move.captured);
        }
    }
    sideToMove = opposite(sideToMove);
    keys[0] ^= SIDE_BIT;
    keys[1] ^= SIDE_BIT;
    notifyObservers(BoardObserver::MoveTakenBack);
    return true;
}

// The board keeps a plain pointer and does not own it, so an observer must outlive its
// registration. Adding one twice notifies it twice, while removeObserver drops every copy.
void Board::addObserver(BoardObserver* observer) {
    if (observer != nullptr) observers.push_back(observer);
}

void Board::removeObserver(BoardObserver* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void Board::notifyObservers(int kind) {
    // An observer must not add or remove observers from within this call, as changing the vector
    // can invalidate the loop's iterators.
    for (BoardObserver* observer : observers)
        observer->boardChanged(*this, kind);
}

void Board::addPiece(int square) {
    const int p = squares[square];
    if (p == 0) return;
    pieceLists[colourIndex(colourOf(p))][kindOf(p)].push_back(square);
    if (kindOf(p) == KING) kingSquares[colourIndex(colourOf(p))] = square;
}

void Board::removePiece(int square) {
    const int p = squares[square];
    if (p == 0) return;
    auto& list = pieceLists[colourIndex(colourOf(p))][kindOf(p)];
    list.erase(std::remove(list.begin(), list.end(), square), list.end());
    if (kindOf(p) == KING) kingSquares[colourIndex(colourOf(p))] = -1;
}

// Replaces the square in place, so the list keeps its order. It changes neither squares nor keys;
// the caller does that.
void Board::movePiece(int from, int to) {
    const int p = squares[from];
    if (p == 0) return;
    auto& list = pieceLists[colourIndex(colourOf(p))][kindOf(p)];
    std::replace(list.begin(), list.end(), from, to);
    if (kindOf(p) == KING) kingSquares[colourIndex(colourOf(p))] = to;
}

std::ostream& operator<<(std::ostream& out, const Board& board) {
    for (int rank = 0; rank < 10; ++rank) {
        // Labels run opposite to the internal ranks: rank 0 prints as 9 and rank 9 as 0.
        out << static_cast<char>('9' - rank) << ' ';
        for (int file = 0; file < 9; ++file) {
            const int p = board.piece(rank * 9 + file);
            char letter = PIECE_LETTERS[kindOf(p)];
            if (p != 0 && colourOf(p) == RED) letter = static_cast<char>(letter - 'a' + 'A');
            if (file > 0) out << "---";
            out << letter;
        }
        out << '\n';
        if (rank == 9) break;
        // Between the ranks: the palace diagonals cross in ranks 0-2 and 7-9 of the board.
        if (rank == 4) { // the river
            out << "  |                               |\n";
            continue;
        }
        const bool palaceTop = rank == 0 || rank == 7;
        const bool palaceBottom = rank == 1 || rank == 8;
        out << "  ";
        for (int file = 0; file < 9; ++file) {
            out << '|';
            if (file == 8) break;
            if ((palaceTop && file == 3) || (palaceBottom && file == 4))
                out << " \\ ";
            else if ((palaceTop && file == 4) || (palaceBottom && file == 3))
                out << " / ";
            else
                out << "   ";
        }
        out << '\n';
    }
    out << "  a   b   c   d   e   f   g   h   i\n";
    return out;
}

} // namespace tern
