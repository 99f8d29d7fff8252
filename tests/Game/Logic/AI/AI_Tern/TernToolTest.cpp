// quorlin-tool with the Tern engine, run as a program: bench and the book writer.
#include "support/RunTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(TernTool, BenchSearchesEveryPosition) {
    const auto r = testsupport::runTool(QUORLIN_TOOL_PATH, {"bench", "--engine", "tern", "--depth", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream in(r.out);
    unsigned long long sum = 0, total = 0;
    int positions = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "position") {
            std::string index, label;
            unsigned long long nodes = 0;
            words >> index >> label >> nodes;
            EXPECT_GT(nodes, 0u) << line; // every position was read and searched
            sum += nodes;
            ++positions;
        } else if (word == "nodes") {
            words >> total;
        }
    }
    EXPECT_GT(positions, 0);
    EXPECT_EQ(total, sum);
}

TEST(TernTool, BookWriterRebuildsTheShippedBook) {
    testsupport::TempDir dir;
    const auto r = testsupport::runTool(QUORLIN_TOOL_PATH, {"book", "--tern", "--out", dir.file("book_tern.dat")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(slurp(dir.file("book_tern.dat")), slurp(std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/book_tern.dat"));
}

TEST(TernTool, BookWriterRefusesAnIllegalLine) {
    testsupport::TempDir dir;
    dir.write("repertoire.txt", "h2e2 h9g7 10\nh2e2 a9a5 10\n");
    const auto r = testsupport::runTool(QUORLIN_TOOL_PATH, {"book", "--tern", "--repertoire", dir.file("repertoire.txt"),
                                                            "--out", dir.file("book_tern.dat")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

} // namespace
