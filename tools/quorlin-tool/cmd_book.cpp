// `quorlin-tool book [--tern] [--repertoire PATH] --out PATH`: builds an opening book
// from the repertoire with the writer of the chosen engine (Crane unless --tern). The
// book goes where --out says, never over the source tree's own book unasked.
#include "tools/quorlin-tool/Repertoire.h"
#include "tools/quorlin-tool/ToolCommand.h"

namespace {

int runBook(const std::vector<std::string>& args) {
    std::string engine = "crane";
    std::string repertoire = std::string(QUORLIN_SOURCE_DIR) + "/tools/book/repertoire.txt";
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--tern") {
            engine = "tern";
        } else if (args[i] == "--repertoire" && i + 1 < args.size()) {
            repertoire = args[++i];
        } else if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else {
            return tool::usageError("book: unknown argument '" + args[i] + "'");
        }
    }
    if (out.empty()) return tool::usageError("book: --out PATH is needed (where the book is written)");
    const tool::BookWriterFn writer = tool::findBookWriter(engine);
    if (!writer) return tool::usageError("book: no book writer for '" + engine + "'");
    std::vector<tool::RepertoireLine> lines;
    std::string error;
    if (!tool::readRepertoire(repertoire, lines, error)) return tool::usageError("book: " + error);
    return writer(lines, out);
}

} // namespace

QUORLIN_TOOL_COMMAND("book", "book [--tern] [--repertoire PATH] --out PATH  opening book from the repertoire",
                     runBook)
