// `quorlin-tool book [--tern] [--repertoire PATH] --out PATH`: builds an opening book
// from the repertoire with the writer of the chosen engine (Crane unless --tern). The
// book goes where --out says, never over the source tree's own book unasked.
#include "tools/quorlin-tool/Repertoire.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include <memory>

namespace {

struct BookOptions {
    bool tern = false;
    std::string repertoire = std::string(QUORLIN_SOURCE_DIR) + "/tools/book/repertoire.txt";
    std::string out;
};

int runBook(const BookOptions& o) {
    const std::string engine = o.tern ? "tern" : "crane";
    const tool::BookWriterFn writer = tool::findBookWriter(engine);
    if (!writer) return tool::usageError("book: no book writer for '" + engine + "'");
    std::vector<tool::RepertoireLine> lines;
    std::string error;
    if (!tool::readRepertoire(o.repertoire, lines, error)) return tool::usageError("book: " + error);
    return writer(lines, o.out);
}

tool::Run setupBook(CLI::App& command) {
    auto o = std::make_shared<BookOptions>();
    command.add_flag("--tern", o->tern, "Tern's book format instead of Crane's");
    command.add_option("--repertoire", o->repertoire, "the lines to play")->capture_default_str();
    command.add_option("--out", o->out, "where the book is written")->required();
    return [o] { return runBook(*o); };
}

} // namespace

QUORLIN_TOOL_COMMAND("book", "opening book from the repertoire", setupBook)
