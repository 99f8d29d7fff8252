#pragma once
// Sends the log to a file of a temporary folder for the life of the object, so a test
// can look for the lines the code under test writes.
#include "BaseCode/Utils/Log.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <sstream>
#include <string>

class LogCapture {
public:
    LogCapture() : path_(dir_.file("log.txt")) {
        Log::setMuted(false);
        Log::setFile(path_);
    }
    ~LogCapture() { Log::setFile(""); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
    testsupport::TempDir dir_;
    std::string path_;
};
