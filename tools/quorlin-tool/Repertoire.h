#pragma once
// The opening repertoire (tools/book/repertoire.txt) that both opening books are made
// from: one line of play per text line, move strings (ranks 0 to 9, red first) separated
// by blanks, then a weight; "#" starts a comment. `quorlin-tool book` reads it and hands
// it to the writer of the chosen book ("crane" by default, "--tern" for the Tern book).
#include <string>
#include <vector>

namespace tool {

struct RepertoireLine {
    std::vector<std::string> moves;
    int weight = 0;
    int lineNumber = 0; // in the repertoire file, for error messages
};

// Reads the repertoire; on a malformed line returns false with the line named in `error`.
bool readRepertoire(const std::string& path, std::vector<RepertoireLine>& lines, std::string& error);

// A book writer turns the repertoire into one book file; returns a process exit code.
using BookWriterFn = int (*)(const std::vector<RepertoireLine>& lines, const std::string& outPath);
bool registerBookWriter(const char* engine, BookWriterFn writer);
BookWriterFn findBookWriter(const std::string& engine);

} // namespace tool

#define QUORLIN_BOOK_WRITER(engine, fn)                                                                      \
    static const bool fn##_bookRegistered = ::tool::registerBookWriter(engine, fn);
