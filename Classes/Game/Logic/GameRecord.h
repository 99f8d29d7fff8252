#pragma once
// One game as it is kept: its tags, the position it started from, its moves in the
// machine form ("h2e2") and its result. Written and read as xiangqi PGN by PgnWriter and
// PgnReader (docs/game-records.md).
#include "Classes/Game/Logic/FastBoard.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct GameRecord {
    struct Tag {
        std::string name;
        std::string value;
    };
    static constexpr const char* kRedWins = "1-0";
    static constexpr const char* kBlackWins = "0-1";
    static constexpr const char* kDraw = "1/2-1/2";
    static constexpr const char* kUnfinished = "*";
    // The game's own records of a game the player played as black carry this tag with the
    // value "Black"; without it the player had red.
    static constexpr const char* kPlayerColourTag = "PlayerColour";
    static constexpr const char* kBlack = "Black";

    // Every tag but Game, Result and FEN, which the fields below hold, in their order.
    std::vector<Tag> tags;
    // The start position with its side field; empty for the standard start position.
    std::string fen;
    std::vector<std::string> moves;
    std::string result = kUnfinished;

    // The value of a tag; empty when there is none.
    std::string tag(std::string_view name) const;
    // Sets a tag, replacing one of the same name.
    void setTag(const std::string& name, const std::string& value);
    std::string startFen() const;
    // The colour the player had (0 red, 1 black), from kPlayerColourTag.
    int playerColour() const { return tag(kPlayerColourTag) == kBlack ? 1 : 0; }

    // `board` set to the position after the first `plies` moves (all of them when there
    // are fewer). False, with the reason in `error`, when the start position cannot be
    // set up or a move is not legal where it stands.
    bool positionAfter(size_t plies, FastBoard& board, std::string& error) const;
};
