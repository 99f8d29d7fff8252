// quorlin-tool record: WXF texts of coordinate moves, records converted between move
// forms, and positions of a record (docs/game-records.md, docs/notation.md).
//
//   record wxf [--fen FEN] MOVE...
//   record convert --to wxf|coords FILE|-
//   record fen FILE|- [--ply N]
#include "tools/quorlin-tool/RecordTool.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include "Classes/Game/Logic/PgnReader.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

// The text of FILE, or of standard input for "-"; false when it cannot be read.
bool readInput(const std::string& name, std::string& text) {
    // `text` is assigned only on success. An empty input is no failure: it gives an empty text and
    // true. Files are opened in binary mode, so their line ends arrive unchanged.
    std::ostringstream buffer;
    if (name == "-") {
        buffer << std::cin.rdbuf();
    } else {
        std::ifstream in(name, std::ios::binary);
        if (!in) return false;
        buffer << in.rdbuf();
    }
    text = buffer.str();
    return true;
}

// Common end of the three subcommands. The output is written even when `ok` is false, so whatever
// was produced before an error still reaches standard output, ahead of the message. fwrite takes
// the length, so a percent sign or zero byte in a record passes through as it is.
int finish(bool ok, const std::string& out, const std::string& what, const std::string& error) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (!ok) return tool::usageError("record " + what + ": " + error);
    return 0;
}

struct WxfOptions {
    std::string fen;
    std::vector<std::string> moves;
};

// An empty `fen` stands for the standard start, and the moves are played in turn from there.
int runWxf(const WxfOptions& o) {
    std::string out, error;
    const bool ok = tool::wxfOfMoves(o.fen, o.moves, out, error);
    return finish(ok, out, "wxf", error);
}

struct ConvertOptions {
    std::string to;
    std::string file;
};

int runConvert(const ConvertOptions& o) {
    std::string text, out, error;
    if (!readInput(o.file, text)) return tool::usageError("record convert: cannot read '" + o.file + "'");
    // The option check lets only "wxf" and "coords" through, so everything that is not "wxf" means
    // coordinates here.
    const auto form = o.to == "wxf" ? PgnWriter::MoveForm::Wxf : PgnWriter::MoveForm::Coordinates;
    const bool ok = tool::convertRecord(text, form, out, error);
    return finish(ok, out, "convert", error);
}

struct FenOptions {
    std::string file;
    // -1 asks for the position after all the moves. It can only be the default, since the check on
    // --ply refuses negative numbers.
    long plies = -1;
};

int runFen(const FenOptions& o) {
    std::string text, out, error;
    if (!readInput(o.file, text)) return tool::usageError("record fen: cannot read '" + o.file + "'");
    const bool ok = tool::fenOfRecord(text, o.plies, out, error);
    return finish(ok, out, "fen", error);
}

// Declares three subcommands, exactly one of which must be given, each with options of its own
// that the returned lambda keeps alive.
tool::Run setupRecord(CLI::App& command) {
    command.require_subcommand(1);
    CLI::App* wxf = command.add_subcommand("wxf", "the WXF text of coordinate moves, one a line");
    auto wxfOptions = std::make_shared<WxfOptions>();
    wxf->add_option("--fen", wxfOptions->fen, "the position they start from (the start by default)");
    wxf->add_option("moves", wxfOptions->moves, "coordinate moves (h2e2), played in turn");

    CLI::App* convert = command.add_subcommand("convert", "a record with its moves in the other form");
    auto convertOptions = std::make_shared<ConvertOptions>();
    convert->add_option("--to", convertOptions->to, "wxf or coords")
        ->required()
        ->check(CLI::IsMember({"wxf", "coords"}));
    convert->add_option("file", convertOptions->file, "the record (- for standard input)")->required();

    CLI::App* fen = command.add_subcommand("fen", "the position of a record after some of its moves");
    auto fenOptions = std::make_shared<FenOptions>();
    fen->add_option("file", fenOptions->file, "the record (- for standard input)")->required();
    fen->add_option("--ply", fenOptions->plies, "moves played (all of them by default)")
        ->check(CLI::Range(0L, 1000000000L));

    // Copies the shared option pointers and the plain parser pointers; the latter belong to
    // `command`. As a subcommand is required, the last line is reached only when it was fen.
    return [=] {
        if (wxf->parsed()) return runWxf(*wxfOptions);
        if (convert->parsed()) return runConvert(*convertOptions);
        return runFen(*fenOptions);
    };
}

} // namespace

QUORLIN_TOOL_COMMAND("record", "game records and their moves (wxf, convert, fen)", setupRecord)
