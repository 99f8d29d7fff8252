/*
 * Checks a web address and hands it to an external opener program run as a child process. openURL
 * filters the address through isOpenableUrl, copies the opener's name under g_openerMutex, has
 * resolveProgram turn it into a path, then forks and waits for the exit status. The opener's name
 * is shared state behind that mutex, so setUrlOpener may be called while another thread opens an
 * address.
 */
#include "Platform/Device/Device.h"

#include "Platform/Core/LogOutput.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex g_openerMutex;
std::string g_opener = "xdg-open";

// `prefix` must be in lower case, since only the characters of `s` are folded.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The program's path along PATH (a name with a '/' is taken as it is); "" when none is
// found. Done before fork: the child of a threaded process may only call exec and _exit.
std::string resolveProgram(const std::string& program) {
    if (program.empty()) return "";
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        // find gives npos after the last ':', and min turns that into the end of the string. An
        // empty entry stands for the current folder: "/a::/b" tries /a, then ".", then /b.
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

} // namespace

void Device::vibrate(float seconds) {
    PLOG("vibrate %.2f s: this device has no vibrator", static_cast<double>(seconds));
}

void Device::setKeepScreenOn(bool on) {
    PLOG("keep screen on %s: nothing to do on this device", on ? "TRUE" : "FALSE");
}

bool Device::isOpenableUrl(const std::string& url) {
    constexpr size_t kMaxLength = 2048;
    size_t hostStart = 0;
    if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (url.size() > kMaxLength || url.size() == hostStart) return false;
    const char first = url[hostStart];
    if (first == '/' || first == '?' || first == '#' || first == ':' || first == '@') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

void Device::setUrlOpener(const std::string& program) {
    std::lock_guard<std::mutex> lock(g_openerMutex);
    g_opener = program;
}

bool Device::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        PLOG("refused to open a web address that is not plain http or https");
        return false;
    }
    std::string name;
    {
        std::lock_guard<std::mutex> lock(g_openerMutex);
        // Copied so that the lock is not held through the lookup and the wait for the child.
        name = g_opener;
    }
    const std::string program = resolveProgram(name);
    if (program.empty()) {
        PLOG("cannot open a web address: %s not found", name.c_str());
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        PLOG("cannot start %s", program.c_str());
        return false;
    }
    if (pid == 0) {
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
        execv(argv[0], argv);
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
        // from the parent, and 127 makes the parent report a failure.
        _exit(127);
    }
    int status = 0;
    // Blocks the caller until the opener exits, and reaps the child so that no zombie stays
    // behind. A signal that interrupts the wait only restarts it.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    // An opener killed by a signal has no exit status and counts as failed.
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    PLOG("open url %s: %s", url.c_str(), ok ? "done" : "failed");
    return ok;
}

} // namespace platform
