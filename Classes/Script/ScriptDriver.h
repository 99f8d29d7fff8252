#pragma once
// Drives the game from a script, for tests and for reproducing a bug: one command a
// line (ScriptCommands), run in order on frames. Blank lines and lines starting with
// '#' are skipped.
//
// A script read from a file is checked whole before the game starts; standard input is
// read line by line as the script needs it, on a thread of its own (one line ahead of
// the command that runs). Lines longer than kMaxLineBytes and files larger than
// kMaxScriptBytes are refused, as are folders and other files that are not regular.
// Exit status: 0 after `quit` or a normal end, 1 when a check fails (expect-layer,
// tap NAME, a screenshot that cannot be written), 2 for a malformed line.
#include "Classes/Script/ScriptCommand.h"

#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class ScriptDriver {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitBadInput = 2;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxScriptBytes = 4u << 20;

    ScriptDriver();
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // A whole script; false, with "line N: ..." in `error`, when a line is malformed or
    // too long, or with the reason when the text is larger than kMaxScriptBytes.
    bool loadText(const std::string& text, std::string& error);
    bool loadFile(const std::string& path, std::string& error);
    // Lines from `in` as they arrive (standard input); `in` must outlive the driver.
    void readStream(std::istream& in);

    // A headless run (the default): nothing but the script ends the game, so its end
    // does; a frame waits for the next line of a stream that has none yet (game time
    // stands still meanwhile); and each frame of the script first lets the background
    // tasks (picture decoding, sound loading, the computer's search) finish, so what a
    // script sees at a given game time does not depend on the machine's speed. In a
    // window (false) the game goes on after the script and frames never wait.
    void setHeadless(bool on) { headless_ = on; }
    // Where failures and malformed lines are reported (standard error by default).
    void setErrorStream(std::ostream& err) { err_ = &err; }

    // Runs the commands on the frames of the process's scheduler from the next frame.
    void start();
    // One frame of the script (start() calls it from the scheduler).
    void tick(float dt);

    // For the commands: a failed check ends the game with status 1; quit with `code`.
    void fail(const std::string& message);
    void quit(int code = kExitOk);

    bool isFinished() const { return finished_; }
    int exitCode() const { return exitCode_; }

    // Parses one line: nothing for a blank or comment line (and for an error, with
    // `error` set and `bad` true).
    static std::optional<ScriptCommand::Step> parseLine(const std::string& text, std::string& error,
                                                        bool& bad);

private:
    struct Stream;
    // The next line, if one is there (waiting for it when asked); false at the end or
    // when nothing has arrived.
    bool nextLine(std::string& text, int& number);
    bool takeNextCommand();
    bool sourceEnded() const;
    bool streamTooLong() const;
    void end(int code);

    std::deque<std::pair<int, std::string>> lines_;
    std::shared_ptr<Stream> stream_;
    std::optional<ScriptCommand::Step> current_;
    std::ostream* err_;
    int line_ = 0;
    int streamLines_ = 0;
    int exitCode_ = kExitOk;
    bool finished_ = false;
    bool headless_ = true;
    bool started_ = false;
};
