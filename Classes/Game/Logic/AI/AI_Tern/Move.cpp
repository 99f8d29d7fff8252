#include "Classes/Game/Logic/AI/AI_Tern/Move.h"

namespace tern {

const Move Move::_null;

static bool parseSquare(char fileChar, char rankChar, int& square) {
    int file = -1;
    if (fileChar >= 'a' && fileChar <= 'i') file = fileChar - 'a';
    else if (fileChar >= 'A' && fileChar <= 'I') file = fileChar - 'A';
    if (file < 0 || rankChar < '0' || rankChar > '9') return false;
    square = ('9' - rankChar) * 9 + file;
    return true;
}

Move::Move(const std::string& text) {
    int f = 0, t = 0;
    if (text.size() == 4 && parseSquare(text[0], text[1], f) && parseSquare(text[2], text[3], t)) {
        from = f;
        to = t;
    }
}

std::string Move::getText() const {
    std::string text(4, ' ');
    text[0] = static_cast<char>('a' + from % 9);
    text[1] = static_cast<char>('9' - from / 9);
    text[2] = static_cast<char>('a' + to % 9);
    text[3] = static_cast<char>('9' - to / 9);
    return text;
}

} // namespace tern
