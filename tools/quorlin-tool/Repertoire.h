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

// The largest repertoire read: the committed one is a few KiB.
constexpr size_t kMaxRepertoireBytes = 1u << 20;

// Reads the repertoire file; false, with the reason in `error`, for a file that cannot be
// read (a folder, a device), one larger than kMaxRepertoireBytes, and what
// parseRepertoire refuses.
bool readRepertoire(const std::string& path, std::vector<RepertoireLine>& lines, std::string& error);
// The repertoire in `text` (`name` is put before line numbers in errors); false for a
// malformed line, with the line named in `error`, and for a text without a line of play.
bool parseRepertoire(const std::string& text, const std::string& name, std::vector<RepertoireLine>& lines,
                     std::string& error);

// A book writer turns the repertoire into one book file; returns a process exit code.
using BookWriterFn = int (*)(const std::vector<RepertoireLine>& lines, const std::string& outPath);
bool registerBookWriter(const char* engine, BookWriterFn writer);
BookWriterFn findBookWriter(const std::string& engine);

} // namespace tool

#define QUORLIN_BOOK_WRITER(engine, fn)                                                                      \
    static const bool fn##_bookRegistered = ::tool::registerBookWriter(engine, fn);
