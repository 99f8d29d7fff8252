// Start-up wiring: the network client, the quit signal, the engines' opening books.
#include "BaseCode/Network/IceNetwork.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Game/Logic/AI/AI_Crane/CraneBook.h"
#include "Classes/Game/Logic/AI/AI_Tern/ternEngine.h"
#include "Classes/GameClient.h"
#include "Classes/GameEngine.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Core/Director.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Files/FileUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A listening socket on 127.0.0.1 on a port the kernel picks. Waits are bounded, so a
// client that never comes fails the test instead of hanging it.
class LocalServer {
public:
    LocalServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            ADD_FAILURE() << "no listening socket";
        port_ = ntohs(addr.sin_port);
    }
    ~LocalServer() {
        for (int fd : clients_)
            ::close(fd);
        if (listener_ >= 0) ::close(listener_);
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string port() const { return std::to_string(port_); }
    // Takes the next client; false when none came within `waitMs`.
    bool accept(int waitMs = 10000) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return false;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return false;
        clients_.push_back(fd);
        return true;
    }
    // Writes to the last client taken.
    bool send(const std::vector<uint8_t>& bytes) {
        return !clients_.empty() &&
               ::send(clients_.back(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
};

// Frames of the game until `done` holds, for at most 10 s.
bool updateUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        frame();
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

void networkFrame() {
    if (g_network) g_network->update(GameClient::kUpdateInterval);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The current folder for the life of the object.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingFolder() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

} // namespace

TEST(GameEngine, ConnectServerConnectsOnceThenReconnectsToTheFirstEndpoint) {
    g_network.reset();
    GameEngine::connectServer("127.0.0.1", "1"); // no client: nothing happens
    EXPECT_EQ(g_network, nullptr);

    LocalServer first;
    LocalServer second;
    g_network = IceNetwork::create();
    ASSERT_NE(g_network, nullptr);
    GameEngine::connectServer("127.0.0.1", first.port());
    EXPECT_TRUE(g_network->isRunning());
    ASSERT_TRUE(first.accept());
    ASSERT_TRUE(updateUntil(networkFrame, [] { return g_network->isConnected(); }));

    // Closed by the game: the client still counts as started, so the next call
    // reconnects to the endpoint it was first given, whatever it is asked now.
    g_network->stop();
    ASSERT_TRUE(updateUntil(networkFrame, [] { return !g_network->isConnected(); }));
    GameEngine::connectServer("127.0.0.1", second.port());
    EXPECT_TRUE(first.accept());
    EXPECT_FALSE(second.accept(300));
    g_network.reset();
}

TEST(GameClient, EachFrameHandsReceivedPacketsToTheGamesListener) {
    testsupport::TempDir dir;
    const std::string logPath = dir.file("log.txt");
    GameClient client(&platform::Scheduler::instance());
    client.init();
    ASSERT_NE(g_network, nullptr) << "init creates the network client";
    EXPECT_TRUE(g_network->isRunning()) << "and starts it on the default server";

    // A client of its own, pointed at a local server the way start-up does it.
    LocalServer server;
    g_network = IceNetwork::create();
    ASSERT_NE(g_network, nullptr);
    GameEngine::connectServer("127.0.0.1", server.port());
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(updateUntil([&] { client.update(GameClient::kUpdateInterval); },
                            [] { return g_network->isConnected(); }));

    // One frame: flags 0x90, 2-byte length, then command 77 and controller 3 in the header.
    const std::vector<uint8_t> frame = {0x90, 7, 0, 77, 0, 0, 0, 3, 0, 0};
    Log::setMuted(false);
    ASSERT_TRUE(Log::setFile(logPath));
    ASSERT_TRUE(server.send(frame));
    const bool handled =
        updateUntil([&] { client.update(GameClient::kUpdateInterval); },
                    [&] { return fileText(logPath).find("onMsgHandler 3 - 77") != std::string::npos; });
    Log::setFile("");
    Log::setMuted(true);
    EXPECT_TRUE(handled) << fileText(logPath);

    platform::Scheduler::instance().unscheduleAll(&client);
    g_network.reset();
}

TEST(GameEngine, ATerminationSignalEndsTheFrameLoopInsteadOfTheProcess) {
    GameEngine::init();
    ASSERT_NE(g_network, nullptr);
    auto& director = platform::Director::instance();
    director.reset();
    director.mainLoop().useRealTime();
    int owner = 0;
    uint64_t frames = 0;
    bool gaveUp = false;
    platform::Scheduler::instance().schedule(&owner, "signal", [&](float) {
        if (++frames == 3) std::raise(SIGTERM);
        if (frames == 600) { // about 10 s: the quit never came
            gaveUp = true;
            director.end();
        }
    });
    director.run();
    platform::Scheduler::instance().unscheduleAll(&owner);
    director.reset();
    EXPECT_FALSE(gaveUp);
    EXPECT_GE(frames, 3u);
    g_network.reset();
}

TEST(GameEngine, StartUpFindsTheOpeningBooksWhateverTheCurrentFolder) {
    testsupport::TempDir elsewhere;
    const std::string craneBefore = Crane::BookPath();
    const std::string ternBefore = tern::ternEngine::bookPath();
    {
        WorkingFolder cwd(elsewhere.path()); // "res/BOOK.DAT" means nothing here
        GameEngine::init();
        Crane::LoadBook();
        EXPECT_GT(Crane::BookSize(), 0) << Crane::BookPath();
        const std::string resources = std::string(QUORLIN_RESOURCE_DIR) + "/Quorlin/res/";
        EXPECT_EQ(fileText(Crane::BookPath()), fileText(resources + "BOOK.DAT"));
        EXPECT_EQ(fileText(tern::ternEngine::bookPath()), fileText(resources + "book_tern.dat"));
        EXPECT_FALSE(fileText(tern::ternEngine::bookPath()).empty());
    }
    // Books missing from the search paths: the engines keep the paths they had.
    auto& files = platform::FileUtils::instance();
    const auto paths = files.searchPaths();
    Crane::SetBookPath("kept.dat");
    tern::ternEngine::setBookPath("kept_tern.dat");
    files.setSearchPaths({elsewhere.path()});
    GameEngine::setBookPaths();
    EXPECT_EQ(Crane::BookPath(), "kept.dat");
    EXPECT_EQ(tern::ternEngine::bookPath(), "kept_tern.dat");
    files.setSearchPaths(paths);
    Crane::SetBookPath(craneBefore);
    tern::ternEngine::setBookPath(ternBefore);
    g_network.reset();
}
