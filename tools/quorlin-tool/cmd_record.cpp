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
#include <sstream>

namespace {

// The text of FILE, or of standard input for "-"; false when it cannot be read.
bool readInput(const std::string& name, std::string& text) {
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

int finish(bool ok, const std::string& out, const std::string& what, const std::string& error) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (!ok) return tool::usageError("record " + what + ": " + error);
    return 0;
}

int runWxf(const std::vector<std::string>& args) {
    std::string fen;
    std::vector<std::string> moves;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fen") {
            if (i + 1 >= args.size()) return tool::usageError("record wxf: --fen needs a FEN");
            fen = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            return tool::usageError("record wxf: unknown option '" + args[i] + "'");
        } else {
            moves.push_back(args[i]);
        }
    }
    std::string out, error;
    const bool ok = tool::wxfOfMoves(fen, moves, out, error);
    return finish(ok, out, "wxf", error);
}

int runConvert(const std::vector<std::string>& args) {
    std::string to, file;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--to" && i + 1 < args.size()) {
            to = args[++i];
        } else if (args[i] != "--to" && (args[i] == "-" || args[i].rfind("--", 0) != 0) && file.empty()) {
            file = args[i];
        } else {
            return tool::usageError("record convert: usage: record convert --to wxf|coords FILE|-");
        }
    }
    if ((to != "wxf" && to != "coords") || file.empty())
        return tool::usageError("record convert: usage: record convert --to wxf|coords FILE|-");
    std::string text, out, error;
    if (!readInput(file, text)) return tool::usageError("record convert: cannot read '" + file + "'");
    const auto form = to == "wxf" ? PgnWriter::MoveForm::Wxf : PgnWriter::MoveForm::Coordinates;
    const bool ok = tool::convertRecord(text, form, out, error);
    return finish(ok, out, "convert", error);
}

int runFen(const std::vector<std::string>& args) {
    std::string file;
    long plies = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--ply" && i + 1 < args.size()) {
            const std::string& n = args[++i];
            size_t used = 0;
            try {
                plies = std::stol(n, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != n.size() || n.empty() || plies < 0)
                return tool::usageError("record fen: --ply needs a number of moves, not '" + n + "'");
        } else if (args[i] != "--ply" && (args[i] == "-" || args[i].rfind("--", 0) != 0) && file.empty()) {
            file = args[i];
        } else {
            return tool::usageError("record fen: usage: record fen FILE|- [--ply N]");
        }
    }
    if (file.empty()) return tool::usageError("record fen: usage: record fen FILE|- [--ply N]");
    std::string text, out, error;
    if (!readInput(file, text)) return tool::usageError("record fen: cannot read '" + file + "'");
    const bool ok = tool::fenOfRecord(text, plies, out, error);
    return finish(ok, out, "fen", error);
}

int runRecord(const std::vector<std::string>& args) {
    const std::vector<std::string> rest(args.empty() ? args.end() : args.begin() + 1, args.end());
    if (!args.empty() && args[0] == "wxf") return runWxf(rest);
    if (!args.empty() && args[0] == "convert") return runConvert(rest);
    if (!args.empty() && args[0] == "fen") return runFen(rest);
    return tool::usageError("record: usage: record wxf|convert|fen ...");
}

} // namespace

QUORLIN_TOOL_COMMAND("record",
                     "record wxf [--fen FEN] MOVE... | convert --to wxf|coords FILE|- | fen FILE|- [--ply N]"
                     "  game records and their moves",
                     runRecord)
