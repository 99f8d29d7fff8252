#pragma once
// A dark-chess position as both players see it: the generals face up on their points,
// other pieces face up or face down, the side to move, the pieces taken so far (each
// shown once taken) and the quiet plies. What a face-down piece really is does not
// live here (DarkDeal holds it); for each side the position knows only which kinds are
// still face down somewhere, from the full set less what is face up or taken.
//
// A face-down piece stands on one of its side's start points and moves, captures and
// attacks as the piece of that point in the normal game. Face-up advisors step one
// point diagonally anywhere and elephants two (the eye still blocks); a soldier steps
// forward, and sideways once over the river; the general stays in its palace and the
// generals may not face each other on an open file.
//
// The text form is the FEN board with "X" (red) and "x" (black) for a face-down piece,
// then the side ("r"/"w" or "b"), the taken pieces ("-" or their letters) and the quiet
// plies (since the last capture, check or turn-over):
// "xxxxkxxxx/9/1x5x1/x1x1x1x1x/9/9/X1X1X1X1X/1X5X1/9/XXXXKXXXX r - 0".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DarkPosition {
public:
    // A text key of the points and the side to move, for the repetition rule.
    std::string key() const;

    // Piece codes: 0 empty, 1 + kind + 8 * side; kind 0 general ... 6 soldier, and
    // kHidden for a face-down piece.
    static constexpr int kHidden = 7;
    static constexpr int kKinds = 7;
    static constexpr int code(int side, int kind) { return 1 + kind + 8 * side; }
    static constexpr int sideOf(int pieceCode) { return (pieceCode - 1) >> 3; }
    static constexpr int kindOf(int pieceCode) { return (pieceCode - 1) & 7; }
    // The kind of the piece that starts on `cell` for `side` in the normal game, -1 when
    // the cell is no start point of that side.
    static int startKind(int side, int cell);
    // How many pieces of each kind a side has at the start: 1 2 2 2 2 2 5.
    static int fullCount(int kind);
    // The FEN letter of a piece code ("X"/"x" face down), '.' for 0.
    static char letterOf(int pieceCode);

    struct Move {
        uint8_t from = 0;
        uint8_t to = 0;
        bool operator==(const Move&) const = default;
    };
    struct MoveList {
        Move moves[192];
        int size = 0;
    };
    // What chance decides when a move is made: the kind a face-down mover turns into and
    // the kind a face-down piece it captures turns out to be (-1 when not asked).
    struct Outcome {
        int8_t turned = -1;
        int8_t uncovered = -1;
    };
    // What make() needs to take a move back.
    struct Undo {
        Move move;
        uint8_t moverCode = 0;
        uint8_t capturedCode = 0;
        int32_t quietBefore = 0;
    };

    DarkPosition();
    // The start: both generals face up, the other thirty pieces face down, `side` (red
    // 0, black 1) to move.
    void reset(int side = 0);

    int at(int cell) const { return sq_[cell]; }
    int sideToMove() const { return side_; }
    int quietPlies() const { return quiet_; }
    int kingCell(int side) const { return king_[side]; }
    // The codes of the pieces taken, face up, in the order they were taken.
    const std::vector<uint8_t>& taken() const { return taken_; }
    // Face-down pieces of `side` that may be `kind`, and all its face-down pieces.
    int poolCount(int side, int kind) const { return pool_[side][kind]; }
    int hiddenCount(int side) const { return hidden_[side]; }

    // The kind a piece moves as: its own, or its start point's while face down.
    int moveKind(int cell) const;
    // The mover is face down, or the target holds a face-down piece: chance decides.
    bool turns(const Move& m) const { return kindOf(sq_[m.from]) == kHidden; }
    bool uncovers(const Move& m) const { return sq_[m.to] && kindOf(sq_[m.to]) == kHidden; }

    // Legal moves of the side to move (its general not attacked afterwards).
    void legalMoves(MoveList& out);
    bool hasLegalMove();
    bool inCheck(int side) const;
    // True when `m` is among the legal moves.
    bool isLegal(const Move& m);
    // The moves of the side to move that obey the pieces' rules, its general's safety
    // left untested (captures only, when asked), for a search that tests that safety
    // only for the moves it comes to; leavesKingSafe() is that test.
    void pseudoMoves(MoveList& out, bool capturesOnly);
    bool leavesKingSafe(const Move& m);

    // Makes a legal move; the outcome must name a kind still face down for every chance
    // the move takes (turns(), uncovers()) and is ignored otherwise.
    void make(const Move& m, Outcome outcome, Undo& undo);
    void unmake(const Undo& undo);
    // True when `outcome` gives what `m` needs, each a kind still face down.
    bool outcomeFits(const Move& m, Outcome outcome) const;

    // Only generals, advisors and elephants left face up and nothing face down, or 50
    // plies with no capture, no check and no piece turned.
    bool canDraw() const;

    // Reads the text form; false, with the position unchanged and a reason in `error`,
    // for a text that is no legal dark-chess position: a malformed field, a general
    // missing or outside its palace, a face-down piece off its side's start points, more
    // pieces of a kind than a side has, taken pieces that do not add up, or the side not
    // to move in check.
    bool readFEN(std::string_view text, std::string& error);
    std::string writeFEN() const;

    // A move's text: the four-character move ("b2b9"), then "=" and the letter the mover
    // turned into and "x" and the letter of the face-down piece it took, where asked
    // ("a3a4=P", "b2b9xh", "b0c2=Cxe").
    static std::string moveText(const Move& m, Outcome outcome, int side);
    // Reads a move text, the outcome parts optional; false for any other text.
    static bool parseMoveText(std::string_view text, Move& m, Outcome& outcome);

private:
    bool attacked(int cell, int side) const;
    enum class Gen { Legal, FirstLegal, Pseudo, PseudoCaptures };
    template <Gen Mode> bool generate(MoveList* out);
    void recount();

    std::array<uint8_t, 90> sq_{};
    int king_[2] = {-1, -1};
    int side_ = 0;
    int32_t quiet_ = 0;
    std::vector<uint8_t> taken_;
    std::array<std::array<int8_t, kKinds>, 2> pool_{};
    int hidden_[2] = {0, 0};
};
