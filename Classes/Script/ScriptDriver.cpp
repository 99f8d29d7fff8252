/*
 * Feeds script lines to the game one command at a time. Lines come either from a text that
 * loadText has checked whole, or from a stream that a detached thread reads; nextLine hides the
 * difference. On each frame tick() runs the current step, or first takes lines until one yields a
 * step. A step that returns true is dropped, and the next line is taken on a later frame. The run
 * finishes when the source runs out, a line is malformed, or a command calls fail() or quit(); the
 * source is chosen before start().
 */
#include "Classes/Script/ScriptDriver.h"
#include "BaseCode/Utils/Utils.h"

#include "BaseCode/Utils/Log.h"
#include "Classes/Script/ScriptCommands.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Tasks/TaskPool.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

// Lines of a stream, read on a thread and taken on the main thread. Shared with the
// reading thread, which may outlive the driver while it waits for input. The thread
// reads a line only when the one before has been taken, so an endless input does not
// queue up; a line longer than the limit ends the stream with `tooLong`.
struct ScriptDriver::Stream {
    // Guards the queue and the three flags below; both condition variables are waited on with it.
    std::mutex mutex;
    std::condition_variable arrived;
    std::condition_variable taken;
    std::deque<std::string> lines;
    bool ended = false;
    bool tooLong = false;
    bool closed = false; // the driver is gone: read no further
};

namespace {

enum class LineRead { Line, TooLong, End };

// One line of `in` without its end, reading at most `limit` + 1 bytes of it.
LineRead readLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    // The byte is held in an int so that the end of the stream stays distinct from a byte of value
    // 255.
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        if (c == '\n') return LineRead::Line;
        // Tested before the byte is added: a line of exactly `limit` bytes passes if its newline
        // follows, and one more byte makes it too long.
        if (line.size() == limit) return LineRead::TooLong;
        line.push_back(char(c));
    }
    // A last line without a newline still counts; only an empty rest is the end.
    return line.empty() ? LineRead::End : LineRead::Line;
}

std::string tooLongLine(int number) {
    return "line " + std::to_string(number) + ": longer than " + std::to_string(ScriptDriver::kMaxLineBytes) +
           " bytes";
}

} // namespace

ScriptDriver::ScriptDriver() : err_(&std::cerr) {}

ScriptDriver::~ScriptDriver() {
    // The scheduled callback holds a bare `this`, so it must be gone before the driver is.
    if (started_) platform::Scheduler::instance().unscheduleAll(this);
    if (stream_) {
        // The reading thread is not joined, as it may be blocked on input. If it is waiting for
        // its line to be taken, this wakes it and it returns; otherwise it sees `closed` after its
        // next line.
        std::lock_guard<std::mutex> lock(stream_->mutex);
        stream_->closed = true;
        stream_->taken.notify_one();
    }
}

std::optional<ScriptCommand::Step> ScriptDriver::parseLine(const std::string& text, std::string& error,
                                                           bool& bad) {
    bad = false;
    std::istringstream words(text);
    std::string name;
    // Only the first word decides: "#tap" and "# tap" are both comments, but a '#' later in the
    // line is an ordinary argument.
    if (!(words >> name) || name[0] == '#') return std::nullopt;
    std::vector<std::string> args;
    for (std::string word; words >> word;)
        args.push_back(word);
    const ScriptCommand* command = ScriptCommands::find(name);
    if (!command) {
        error = "unknown command '" + Utils::shortened(name) + "'";
        bad = true;
        return std::nullopt;
    }
    std::optional<ScriptCommand::Step> step = command->parse(args, error);
    if (!step) {
        error += " (" + command->usage + ")";
        bad = true;
    }
    return step;
}

bool ScriptDriver::loadText(const std::string& text, std::string& error) {
    if (text.size() > kMaxScriptBytes) {
        error = "larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    std::istringstream in(text);
    std::deque<std::pair<int, std::string>> lines;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.size() > kMaxLineBytes) {
            error = tooLongLine(number);
            return false;
        }
        bool bad = false;
        std::string why;
        // The step is thrown away, since only the check matters here. The line is parsed again
        // when its turn comes, which gives a step with fresh state.
        parseLine(line, why, bad);
        if (bad) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        lines.emplace_back(number, line);
    }
    // Replaced only after the whole text has passed, so a refused script leaves the earlier lines
    // as they were.
    lines_ = std::move(lines);
    return true;
}

bool ScriptDriver::loadFile(const std::string& path, std::string& error) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        error = path + ": a folder, not a script";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Read until one byte beyond the limit at most: enough to refuse an endless or huge file.
    std::string text;
    char block[1 << 16];
    // The last, partial block makes read() fail although it delivered bytes; gcount() keeps that
    // tail from being lost.
    while (text.size() <= kMaxScriptBytes && (in.read(block, sizeof block) || in.gcount() > 0))
        text.append(block, size_t(in.gcount()));
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    if (!loadText(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

void ScriptDriver::readStream(std::istream& in) {
    stream_ = std::make_shared<Stream>();
    // The thread shares ownership of the stream and does not touch the driver, so it may go on
    // after the driver is destroyed.
    std::thread([stream = stream_, &in] {
        LineRead read;
        for (std::string line; (read = readLine(in, line, kMaxLineBytes)) == LineRead::Line;) {
            std::unique_lock<std::mutex> lock(stream->mutex);
            stream->lines.push_back(std::move(line));
            stream->arrived.notify_one();
            // Waiting releases the mutex, which lets nextLine() take the line.
            stream->taken.wait(lock, [&] { return stream->lines.empty() || stream->closed; });
            if (stream->closed) return;
        }
        std::lock_guard<std::mutex> lock(stream->mutex);
        stream->tooLong = read == LineRead::TooLong;
        stream->ended = true;
        stream->arrived.notify_one();
    }).detach();
}

void ScriptDriver::start() {
    if (started_) return;
    started_ = true;
    platform::Scheduler::instance().schedule(this, "script", [this](float dt) { tick(dt); });
}

bool ScriptDriver::nextLine(std::string& text, int& number) {
    if (!stream_) {
        if (lines_.empty()) return false;
        number = lines_.front().first;
        text = std::move(lines_.front().second);
        lines_.pop_front();
        return true;
    }
    std::unique_lock<std::mutex> lock(stream_->mutex);
    // `ended` is part of the condition because a stream that closes without another line would
    // otherwise block the frame for good.
    if (headless_) stream_->arrived.wait(lock, [this] { return !stream_->lines.empty() || stream_->ended; });
    if (stream_->lines.empty()) return false;
    text = std::move(stream_->lines.front());
    stream_->lines.pop_front();
    stream_->taken.notify_one();
    number = ++streamLines_;
    return true;
}

bool ScriptDriver::sourceEnded() const {
    if (!stream_) return lines_.empty();
    std::lock_guard<std::mutex> lock(stream_->mutex);
    return stream_->ended && stream_->lines.empty();
}

bool ScriptDriver::streamTooLong() const {
    if (!stream_) return false;
    std::lock_guard<std::mutex> lock(stream_->mutex);
    return stream_->tooLong && stream_->lines.empty();
}

bool ScriptDriver::takeNextCommand() {
    std::string text;
    int number = 0;
    // Blank and comment lines yield no step and are passed over within the same frame.
    while (nextLine(text, number)) {
        line_ = number;
        bool bad = false;
        std::string error;
        std::optional<ScriptCommand::Step> step = parseLine(text, error, bad);
        if (bad) {
            *err_ << "quorlin: script line " << number << ": " << error << "\n";
            end(kExitBadInput);
            return false;
        }
        if (step) {
            current_ = std::move(step);
            return true;
        }
    }
    if (streamTooLong()) {
        *err_ << "quorlin: script " << tooLongLine(streamLines_ + 1) << "\n";
        end(kExitBadInput);
        return false;
    }
    // The script has run out: a normal end.
    if (sourceEnded()) {
        // Set directly rather than through end(), which would close the game in a window as well.
        // The exit code stays 0.
        finished_ = true;
        QLOG("script: ended after line %d", line_);
        if (headless_) platform::Director::instance().end();
    }
    return false;
}

void ScriptDriver::tick(float dt) {
    if (finished_) return;
    // Their completions run on the main thread later in this frame.
    if (headless_) platform::TaskPool::instance().waitIdle();
    // A newly taken command gets its first call on this same frame.
    if (!current_ && !takeNextCommand()) return;
    const bool done = (*current_)(*this, dt);
    // A step may call fail() or quit() from inside itself, so it is destroyed only after it has
    // returned.
    if (done || finished_) current_.reset();
}

void ScriptDriver::end(int code) {
    // The first end decides the status: a quit() after a failure does not turn 1 into 0.
    if (finished_) return;
    finished_ = true;
    exitCode_ = code;
    platform::Director::instance().end();
}

void ScriptDriver::fail(const std::string& message) {
    *err_ << "quorlin: script line " << line_ << ": " << message << "\n";
    QLOG("script line %d: %s", line_, message.c_str());
    end(kExitFailed);
}

void ScriptDriver::quit(int code) {
    end(code);
}
