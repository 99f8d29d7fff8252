/*
 * Runs a network client against a real TCP server on the loopback address and checks its framing,
 * connection states, limits and shutdown. Bytes written by the server are read on the client's
 * worker threads, cut into frames and queued; update() then hands the packets and connection
 * events to the listener on the test's thread. Nothing reaches a Recorder without update(), so
 * tests pump frames with runFramesUntil, or hold back on purpose to look at the queue. Waits have
 * deadlines, and LogCapture is created before the client so that it sees its first messages.
 */
#include "BaseCode/Network/IceNetwork.h"
#include "BaseCode/Network/PacketFactory.h"
#include "BaseCode/Network/PacketListener.h"
#include "Platform/Core/MainLoop.h"
#include "Platform/Core/Scheduler.h"
#include "tests/BaseCode/Network/FrameBytes.h"
#include "tests/BaseCode/Network/TestServer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Only the time step passed to update(); the helpers do not wait this long between frames.
constexpr float kFrame = 1.f / 60.f;

// Records what the client reports; everything is called on the test's (main) thread.
class Recorder : public PacketListener {
public:
    void onCloseConnect(bool clean) override { closes.push_back(clean); }
    void onDisconnect() override { ++disconnects; }
    void onMsgHandler(const std::shared_ptr<BasePacket>& packet) override {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        packets.push_back(packet);
    }
    void pingpong() override { ++pings; }

    // Taken when the recorder is constructed, so it must be created on the thread that will call
    // update().
    std::thread::id mainThread = std::this_thread::get_id();
    // One entry for each report, so the tests can check the number of closes as well as the flag.
    std::vector<bool> closes;
    int disconnects = 0;
    int pings = 0;
    std::vector<std::shared_ptr<BasePacket>> packets;
};

// Runs the game's frames (the client's update) until `done` holds, for at most 10 s.
bool runFramesUntil(IceNetwork& net, const std::function<bool()>& done) {
    // A steady clock keeps the limit right even if the system time is changed during the test.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        // The condition is checked after the update, so it sees what that very update delivered.
        net.update(kFrame);
        if (done()) return true;
        // Sleeps only when the queue is empty; a backlog is worked off at full speed.
        if (net.pendingPackets() == 0) std::this_thread::sleep_for(1ms);
    }
    return false;
}

// The packet must hold at least a whole header, otherwise the size subtraction would wrap around.
std::string payloadOf(const BasePacket& p) {
    return std::string(reinterpret_cast<const char*>(p.data() + BasePacket::kHeaderSize),
                       p.size() - BasePacket::kHeaderSize);
}

// A packet with a payload of its own, written by packData().
class ScorePacket : public BasePacket {
public:
    bool packData() override {
        const uint8_t payload[] = {0x51, 0x52, 0x53};
        // The payload follows the 7 header bytes, which makes a packet of 10 bytes.
        putBytes(payload, sizeof payload);
        return true;
    }
};

// Members are destroyed in reverse order, so the client goes before the server it talks to.
// Settings such as the ping interval, or another recorder, must be put in before open(), which
// installs the listener and connects.
struct Connected {
    TestServer server;
    std::unique_ptr<IceNetwork> net = IceNetwork::create();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

    // Connects the client to the server and waits until both sides see it.
    void open() {
        ASSERT_NE(net, nullptr);
        net->setPacketListener(recorder);
        net->connect("127.0.0.1", server.port());
        ASSERT_TRUE(server.accept());
        // accept() shows only the server's side; the client still needs its own steps before it
        // reports a connection.
        ASSERT_TRUE(runFramesUntil(*net, [&] { return net->isConnected(); }));
    }
    bool receive(size_t count) {
        // Counts all packets since the recorder was made, not since the last call, so a second
        // batch of four is awaited with 8.
        return runFramesUntil(*net, [&] { return recorder->packets.size() >= count; });
    }
};

TEST(IceNetwork, SendsFramedPacketsQueuedBeforeAndAfterConnecting) {
    TestServer server;
    auto net = IceNetwork::create();
    ASSERT_NE(net, nullptr);
    net->connect("127.0.0.1", server.port());
    BasePacket early;
    early.setCommandId(0x0102);
    early.setControllerId(4);
    net->send(early); // queued until the connection is made
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(runFramesUntil(*net, [&] { return net->isConnected(); }));
    ScorePacket score;
    score.setCommandId(0x00AB00CD);
    score.setControllerId(9);
    score.setHeaderWord(0x0E0F);
    net->send(std::move(score));

    // The length is big-endian and covers what follows it: 3 bytes plus the packet, so 3 + 7 =
    // 0x0A and 3 + 10 = 0x0D. Those 3 bytes are the controller and the low 16 bits of the command,
    // high byte first. The packet repeats the command in full, low byte first: 0x00AB00CD becomes
    // CD 00 AB 00, and the header word 0x0E0F becomes 0F 0E.
    const std::vector<uint8_t> expected = {
        0x90, 0x00, 0x0A, 0x04, 0x01, 0x02, 0x02, 0x01, 0x00, 0x00, 0x04, 0x00, 0x00, // header-only packet
        0x90, 0x00, 0x0D, 0x09, 0x00, 0xCD, 0xCD, 0x00, 0xAB, 0x00, 0x09, 0x0F, 0x0E, // 10-byte packet
        0x51, 0x52, 0x53};
    EXPECT_EQ(server.receive(expected.size()), expected);
}

TEST(IceNetwork, ReceivesFramesJoinedInOneWriteAndSplitAcrossMany) {
    Connected c;
    c.open();
    const std::string big(9000, 'L');
    // Covers the four combinations of short or long length field with plain or compressed body.
    const std::vector<std::vector<uint8_t>> sent = {
        frames::frame(frames::body(10, 1, 0, "short")),
        frames::frame(frames::body(11, 2, 7, big), true),
        frames::frame(frames::body(12, 3, 0, std::string(30000, 'Z')), false, true),
        frames::frame(frames::body(13, 4, 0, std::string(40000, 'W')), true, true),
    };
    ASSERT_TRUE(c.server.send(frames::concat(sent)));
    ASSERT_TRUE(c.receive(4));
    // The same frames again, a few bytes per write.
    const auto stream = frames::concat(sent);
    // The cuts do not follow the frame borders: those at 997, 1994 and so on up to 8973 fall
    // inside the 9000-byte payload, so it has to be joined again.
    for (size_t pos = 0; pos < stream.size(); pos += 997) {
        const size_t end = std::min(stream.size(), pos + 997);
        ASSERT_TRUE(c.server.send(std::vector<uint8_t>(stream.begin() + pos, stream.begin() + end)));
    }
    ASSERT_TRUE(c.receive(8));
    const struct {
        int32_t command;
        uint8_t controller;
        uint16_t word;
        std::string payload;
    } expected[] = {{10, 1, 0, "short"},
                    {11, 2, 7, big},
                    {12, 3, 0, std::string(30000, 'Z')},
                    {13, 4, 0, std::string(40000, 'W')}};
    for (size_t i = 0; i < 8; ++i) {
        const auto& p = *c.recorder->packets[i];
        // Packets 0 to 3 come from the single write and 4 to 7 from the split one, so both halves
        // are compared with the same four entries.
        const auto& e = expected[i % 4];
        EXPECT_EQ(p.getCommandId(), e.command) << i;
        EXPECT_EQ(p.getControllerId(), e.controller) << i;
        EXPECT_EQ(p.getHeaderWord(), e.word) << i;
        EXPECT_EQ(payloadOf(p), e.payload) << i;
    }
    EXPECT_TRUE(c.net->isConnected());
}

// Waits, without handling anything, until `count` frames are queued.
bool waitForQueued(IceNetwork& net, size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (net.pendingPackets() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return net.pendingPackets() >= count;
}

TEST(IceNetwork, OneUpdateHandsOnEveryFrameThatHasArrived) {
    Connected c;
    c.open();
    std::vector<std::vector<uint8_t>> all;
    for (int i = 0; i < 200; ++i)
        all.push_back(frames::frame(frames::body(i, 1, 1)));
    ASSERT_TRUE(c.server.send(frames::concat(all)));
    ASSERT_TRUE(waitForQueued(*c.net, 200));
    // A single call on purpose: the frames are already queued, so the count shows how much one
    // update hands on.
    c.net->update(kFrame);
    ASSERT_EQ(c.recorder->packets.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(c.recorder->packets[i]->getCommandId(), i);
}

// A listener that takes longer than an update's budget for each packet.
class SlowRecorder : public Recorder {
public:
    void onMsgHandler(const std::shared_ptr<BasePacket>& packet) override {
        Recorder::onMsgHandler(packet);
        // Uses up the whole budget within one packet, so an update has no time left for a second.
        std::this_thread::sleep_for(IceNetwork::kUpdateBudget);
    }
};

TEST(IceNetwork, AnUpdateStopsHandingOnFramesWhenItsBudgetIsSpent) {
    Connected c;
    auto slow = std::make_shared<SlowRecorder>();
    // Must be replaced before open(), which installs whatever recorder stands here.
    c.recorder = slow;
    c.open();
    ASSERT_TRUE(c.server.send(
        frames::concat({frames::frame(frames::body(1, 1, 1)), frames::frame(frames::body(2, 1, 1)),
                        frames::frame(frames::body(3, 1, 1))})));
    ASSERT_TRUE(waitForQueued(*c.net, 3));
    c.net->update(kFrame);
    EXPECT_EQ(slow->packets.size(), 1u); // the rest waits for the next frames
    // Each further update hands on one more packet even though handling it overruns the budget, so
    // a slow listener still makes progress.
    c.net->update(kFrame);
    c.net->update(kFrame);
    EXPECT_EQ(slow->packets.size(), 3u);
}

TEST(IceNetwork, ServerClosingEndsTheConnectionAndReconnectOpensANewOne) {
    Connected c;
    c.open();
    c.server.closeClient();
    ASSERT_TRUE(runFramesUntil(*c.net, [&] { return !c.recorder->closes.empty(); }));
    // An orderly close is reported once with the flag true and does not count as a disconnect.
    EXPECT_EQ(c.recorder->closes, std::vector<bool>{true});
    EXPECT_EQ(c.recorder->disconnects, 0);
    EXPECT_FALSE(c.net->isConnected());
    // Running and connected are separate states: the client stays in service after losing its
    // connection, which is what lets it reconnect.
    EXPECT_TRUE(c.net->isRunning());

    c.net->connect("127.0.0.1", c.server.port()); // already running: does nothing
    // Takes no address; it goes back to the one given to connect().
    c.net->reconnect();
    ASSERT_TRUE(c.server.accept());
    ASSERT_TRUE(runFramesUntil(*c.net, [&] { return c.net->isConnected(); }));
    ASSERT_TRUE(c.server.send(frames::frame(frames::body(5, 6, 7, "again"))));
    ASSERT_TRUE(c.receive(1));
    EXPECT_EQ(payloadOf(*c.recorder->packets[0]), "again");
}

TEST(IceNetwork, ServerResetIsADisconnect) {
    LogCapture log;
    Connected c;
    c.open();
    c.server.resetClient();
    ASSERT_TRUE(runFramesUntil(*c.net, [&] { return !c.recorder->closes.empty(); }));
    // Unlike an orderly close, a reset also calls onDisconnect.
    EXPECT_EQ(c.recorder->disconnects, 1);
    EXPECT_FALSE(c.net->isConnected());
    // 104 is ECONNRESET on Linux, so the expected text depends on the platform.
    EXPECT_TRUE(log.contains("receiver msg error 104"));
}

TEST(IceNetwork, RefusedConnectionIsLoggedAndReconnectTriesAgain) {
    LogCapture log;
    TestServer server(false); // the port is taken but refuses connections
    auto net = IceNetwork::create();
    ASSERT_NE(net, nullptr);
    auto recorder = std::make_shared<Recorder>();
    net->setPacketListener(recorder);
    net->connect("127.0.0.1", server.port());
    // 111 is ECONNREFUSED on Linux.
    ASSERT_TRUE(runFramesUntil(*net, [&] { return log.contains("<Server::connect> error code: 111"); }));
    EXPECT_TRUE(runFramesUntil(*net, [&] { return recorder->disconnects == 1; })); // the listener hears of it
    EXPECT_TRUE(net->isRunning());
    EXPECT_FALSE(net->isConnected());
    // A connection that was never made is not reported as closed, only as a disconnect.
    EXPECT_TRUE(recorder->closes.empty());

    // The same port now accepts, so reconnect() can succeed with the address it already has.
    server.listen();
    net->reconnect();
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(runFramesUntil(*net, [&] { return net->isConnected(); }));
    EXPECT_TRUE(log.contains("<Server::connect> connected!"));
}

TEST(IceNetwork, AnAddressThatRefusesIsPassedOverForTheNextResolvedOne) {
    LogCapture log;
    TestServer refusing(false);
    TestServer server;
    auto net = IceNetwork::create();
    ASSERT_NE(net, nullptr);
    auto recorder = std::make_shared<Recorder>();
    net->setPacketListener(recorder);
    const auto loopback = boost::asio::ip::make_address("127.0.0.1");
    // Builds endpoints directly, which gives the client a list of addresses without resolving a
    // name.
    auto at = [&](const TestServer& s) {
        return boost::asio::ip::tcp::endpoint(loopback, static_cast<unsigned short>(std::stoi(s.port())));
    };
    // The refusing server must come first; in the other order the client would connect at once and
    // the fallback would go untested.
    net->connectToAddresses({at(refusing), at(server)});
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(runFramesUntil(*net, [&] { return net->isConnected(); }));
    // As long as a later address works, a refusal on the way is neither reported to the listener
    // nor logged as an error.
    EXPECT_EQ(recorder->disconnects, 0);
    EXPECT_FALSE(log.contains("<Server::connect> error code:"));
}

TEST(IceNetwork, PortThatIsNotANumberFailsToConnect) {
    LogCapture log;
    auto net = IceNetwork::create();
    ASSERT_NE(net, nullptr);
    // A service name like this could be resolved to a port number, but the client is expected to
    // refuse anything that is not a number.
    net->connect("127.0.0.1", "http");
    ASSERT_TRUE(runFramesUntil(*net, [&] { return log.contains("<Server::connect> error code:"); }));
    EXPECT_TRUE(net->isRunning());
    EXPECT_FALSE(net->isConnected());
}

TEST(IceNetwork, DefaultEndpointWithNothingListeningLeavesTheGameRunning) {
    int fd = -1;
    // Holding the port without listening makes "nothing listening" certain.
    if (TestServer::reservePort(fd, 56000) < 0) GTEST_SKIP() << "port 56000 is in use on this machine";
    {
        // The inner scope ends the client before the port held by fd is released.
        LogCapture log;
        auto net = IceNetwork::create();
        ASSERT_NE(net, nullptr);
        net->connect("127.0.0.1", "56000");
        net->setPacketListener(std::make_shared<Recorder>());
        EXPECT_TRUE(runFramesUntil(*net, [&] { return log.contains("<Server::connect> error code: 111"); }));
        EXPECT_TRUE(net->isRunning());
        EXPECT_FALSE(net->isConnected());
        // The game's frames go on as usual.
        platform::Scheduler scheduler;
        platform::MainLoop loop(scheduler);
        loop.setFrameFunction([&](float dt) { net->update(dt); });
        // Runs a fixed number of frames; the count afterwards shows that the failed connection did
        // not stop the loop early.
        loop.runFrames(60);
        EXPECT_EQ(loop.frames(), 60u);
        EXPECT_FALSE(net->isConnected());
    }
    ::close(fd);
}

TEST(IceNetwork, AnEmptyListenerLeavesTheInstalledOneInPlace) {
    Connected c;
    c.open();
    c.net->setPacketListener(nullptr); // ignored: the recorder stays
    ASSERT_TRUE(c.server.send(frames::frame(frames::body(4242, 17, 0))));
    ASSERT_TRUE(c.receive(1));
    EXPECT_EQ(c.recorder->packets[0]->getCommandId(), 4242);
    EXPECT_EQ(c.recorder->packets[0]->getControllerId(), 17);
}

TEST(IceNetwork, SilentConnectionCallsPingpongAndTheWatchGoesOn) {
    Connected c;
    // Two silent intervals in a row end the connection, so the server's answer has to arrive
    // within the second one. A longer interval than in the tests below leaves room for that.
    c.net->setPingInterval(300ms);
    c.open();
    // Each silent interval is reported while the server answers in between.
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(runFramesUntil(*c.net, [&] { return c.recorder->pings >= round; })) << round;
        // Any frame from the server ends the silence, so the next round starts counting afresh.
        ASSERT_TRUE(c.server.send(frames::frame(frames::body(round, 1, 1, "still here"))));
        ASSERT_TRUE(c.receive(static_cast<size_t>(round)));
        EXPECT_TRUE(c.net->isConnected());
    }
    EXPECT_TRUE(c.recorder->closes.empty());
}

TEST(IceNetwork, AServerSilentForTwoIntervalsIsALostConnection) {
    LogCapture log;
    Connected c;
    c.net->setPingInterval(100ms);
    c.open();
    ASSERT_TRUE(runFramesUntil(*c.net, [&] { return c.recorder->pings >= 1; }));
    // Our own packets keep the line busy but do not show that the server is there.
    c.net->send(BasePacket());
    // The first silent interval calls pingpong and the second closes, although the client has sent
    // something in between.
    ASSERT_TRUE(runFramesUntil(*c.net, [&] { return !c.recorder->closes.empty(); }));
    EXPECT_FALSE(c.net->isConnected());
    EXPECT_TRUE(log.contains("stop because check pingpong"));
    EXPECT_TRUE(c.server.waitForClose());
}

// A packet of `bytes` payload bytes.
class BulkPacket : public BasePacket {
public:
    // With 60000 payload bytes the 7 header bytes and the 3 counted before them give 60010, which
    // still fits a 16-bit length.
    explicit BulkPacket(size_t bytes) : payload_(bytes, 0x5A) {}
    bool packData() override {
        putBytes(payload_.data(), payload_.size());
        return true;
    }

private:
    std::vector<uint8_t> payload_;
};

TEST(IceNetwork, AServerThatNeverReadsIsClosedWhenTheSendQueueOverflows) {
    LogCapture log;
    Connected c;
    c.open();
    // Far more than the socket buffers and the queue's bound can hold.
    const size_t total = 16 * IceNetwork::kMaxQueuedRequestBytes;
    // Stops as soon as the client gives up, so the total is only an upper limit. No update runs in
    // here: the connection flag must fall without the game's frames.
    for (size_t sent = 0; sent < total && c.net->isConnected(); sent += 60000)
        c.net->send(BulkPacket(60000));
    EXPECT_FALSE(c.net->isConnected());
    EXPECT_TRUE(log.contains("send queue full"));
    // The flag has already changed, but the listener learns of the close only from an update.
    ASSERT_TRUE(runFramesUntil(*c.net, [&] { return !c.recorder->closes.empty(); }));
}

TEST(IceNetwork, PacketsBeyondTheBoundAreDroppedBeforeAConnectionIsMade) {
    LogCapture log;
    TestServer server;
    auto net = IceNetwork::create();
    ASSERT_NE(net, nullptr);
    // Nothing can leave the queue without a connection, so the last ten packets exceed the bound.
    // The command id records the order of sending.
    for (size_t i = 0; i < IceNetwork::kMaxQueuedRequests + 10; ++i) {
        BasePacket p;
        p.setCommandId(static_cast<int32_t>(i));
        net->send(p);
    }
    EXPECT_TRUE(log.contains("packet dropped"));
    net->connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.accept());
    // One flags byte, two for the length, one for the controller and two for the command come
    // before the packet. Offset 5 in a frame is therefore the low byte of the command: packet 300
    // is 0x012C and shows 0x2C.
    const size_t frameBytes = 6 + BasePacket::kHeaderSize;
    const auto bytes = server.receive(IceNetwork::kMaxQueuedRequests * frameBytes);
    ASSERT_EQ(bytes.size(), IceNetwork::kMaxQueuedRequests * frameBytes);
    // The first packets went out, in order; nothing more follows before the client closes.
    for (size_t i = 0; i < IceNetwork::kMaxQueuedRequests; ++i)
        ASSERT_EQ(bytes[i * frameBytes + 5], uint8_t(i & 0xFF)) << i;
    // Destroying the client closes the stream, so the read below returns empty at once unless one
    // of the ten surplus packets was sent after all.
    net.reset();
    EXPECT_TRUE(server.receive(1).empty());
}

TEST(IceNetwork, SilentConnectionWithoutListenerIsClosed) {
    LogCapture log;
    TestServer server;
    auto net = IceNetwork::create();
    ASSERT_NE(net, nullptr);
    net->setPingInterval(100ms);
    net->connect("127.0.0.1", server.port());
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(runFramesUntil(*net, [&] { return net->isConnected(); }));
    // With no listener there is nobody to call pingpong on, and the silence ends the connection.
    ASSERT_TRUE(runFramesUntil(*net, [&] { return !net->isConnected(); }));
    EXPECT_TRUE(log.contains("stop because check pingpong"));
    EXPECT_TRUE(server.waitForClose());
}

TEST(IceNetwork, HugeDeclaredLengthClosesTheConnection) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Written out byte by byte in the case below, lowest byte first. Both flag bytes there contain
    // 0x08, so the client reads a 4-byte length.
    const uint32_t over = PacketFactory::kMaxBodyBytes + 1;
    const std::vector<Case> cases = {
        {"all ones", {0x98, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"one above the limit",
         {0xB8, uint8_t(over), uint8_t(over >> 8), uint8_t(over >> 16), uint8_t(over >> 24)}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        LogCapture log;
        Connected c;
        c.open();
        // No body follows, so the client has to decide from the length alone, without waiting for
        // the bytes announced.
        ASSERT_TRUE(c.server.send(k.bytes));
        ASSERT_TRUE(runFramesUntil(*c.net, [&] { return !c.net->isConnected(); }));
        EXPECT_TRUE(c.server.waitForClose());
        EXPECT_TRUE(log.contains("closing the connection"));
    }
}

TEST(IceNetwork, BadFramesAreDroppedAndTheConnectionGoesOn) {
    LogCapture log;
    Connected c;
    c.open();
    // 4 MiB of zeros shrink to a small frame, which the next check confirms. It must therefore be
    // rejected while inflating and not for its length on the wire.
    const auto bomb = frames::frame(frames::body(1, 1, 1, std::string(4u << 20, 0)), true, true);
    ASSERT_LT(bomb.size(), 100000u);
    // The eight bytes after the large frame are not zlib data, and the two-byte body is shorter
    // than a packet header. All three bad frames have a correct length, so the client can skip
    // them and find the good one.
    const auto bad =
        frames::concat({bomb, frames::raw(0xB0, {1, 2, 3, 4, 5, 6, 7, 8}), frames::raw(0x90, {1, 2}),
                        frames::frame(frames::body(77, 1, 1, "after"))});
    ASSERT_TRUE(c.server.send(bad));
    ASSERT_TRUE(c.receive(1));
    // Being the first packet recorded, 77 shows that none of the frames before it was delivered.
    EXPECT_EQ(c.recorder->packets[0]->getCommandId(), 77);
    EXPECT_TRUE(c.net->isConnected());
    EXPECT_TRUE(log.contains("does not inflate"));
}

TEST(IceNetwork, SlowTrickleIsPutTogether) {
    Connected c;
    c.open();
    const auto f = frames::frame(frames::body(31, 2, 3, "one byte at a time"));
    // Even the length field arrives in two pieces here, and the updates in between find no whole
    // frame to hand on.
    for (uint8_t b : f) {
        ASSERT_TRUE(c.server.send({b}));
        c.net->update(kFrame);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(c.receive(1));
    EXPECT_EQ(payloadOf(*c.recorder->packets[0]), "one byte at a time");
}

// Pure noise, and noise cut into frames with 16-bit lengths and random flags, so that
// the decoding (inflation included) sees random bodies too.
std::vector<uint8_t> junk(unsigned seed, bool framed) {
    // A fixed seed repeats the same bytes, so a failing case can be run again.
    std::mt19937 rng(seed);
    std::vector<uint8_t> out;
    while (out.size() < 256 * 1024) {
        if (!framed) {
            out.push_back(static_cast<uint8_t>(rng()));
            continue;
        }
        // The long-length bit is cleared because only two length bytes are written; with it set
        // the client would take body bytes for length and lose the frame borders.
        const uint8_t flags = static_cast<uint8_t>(rng()) & ~PacketFactory::kFlagLongLength;
        // From 0 to 63 bytes, so some bodies are too short for the 7-byte header.
        const uint16_t n = static_cast<uint16_t>(rng() % 64);
        out.insert(out.end(), {flags, uint8_t(n), uint8_t(n >> 8)});
        if (rng() % 4 == 0) {
            const auto z = frames::compress(std::vector<uint8_t>(n, static_cast<uint8_t>(rng())));
            // The length already written was that of the plain body. It is the last thing in the
            // buffer, so its two bytes are overwritten with the compressed size before the body is
            // appended.
            out[out.size() - 2] = uint8_t(z.size());
            out[out.size() - 1] = uint8_t(z.size() >> 8);
            out.insert(out.end(), z.begin(), z.end());
            continue;
        }
        for (uint16_t i = 0; i < n; ++i)
            out.push_back(static_cast<uint8_t>(rng()));
    }
    return out;
}

TEST(IceNetwork, RandomBytesNeverHurtTheClientAndReconnectRecovers) {
    for (bool framed : {false, true}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (framed ? " framed" : " noise"));
            Connected c;
            c.open();
            // Sent from a thread while the game's frames run; the send may fail part way
            // when the client gives up the stream.
            std::atomic<bool> sent{false};
            std::thread sender([&] {
                c.server.send(junk(seed, framed));
                sent = true;
            });
            // Frames until everything is sent and nothing has arrived for a while.
            for (int idle = 0; idle < 50 && c.net->isConnected();) {
                // The smallest frame is 3 bytes, flags and a 2-byte length, so one full receive
                // buffer can add at most a third of its size in frames on top of the queue's
                // limit.
                EXPECT_LE(c.net->pendingPackets(),
                          IceNetwork::kMaxQueuedFrames + IceNetwork::kReceiveBufferBytes / 3);
                // An empty queue counts as idle only once the sender is done; before that it may
                // just be a pause between writes.
                if (c.net->pendingPackets() == 0 && sent) {
                    ++idle;
                    std::this_thread::sleep_for(1ms);
                } else {
                    idle = 0;
                }
                c.net->update(kFrame);
            }
            // The thread uses this round's variables, so it must end before they go out of scope.
            sender.join();
            if (framed) {
                // Each length matches its body, so the client always knows where the next frame
                // begins, whatever the flags and contents are.
                EXPECT_TRUE(c.net->isConnected()) << "well-framed junk never closes the connection";
                EXPECT_GT(c.recorder->packets.size(), 100u) << "junk frames with whole headers are delivered";
            }

            c.net->stop();
            c.net->reconnect();
            ASSERT_TRUE(c.server.accept());
            ASSERT_TRUE(runFramesUntil(*c.net, [&] { return c.net->isConnected(); }));
            // The junk packets stay in the recorder, so the new one is awaited relative to their
            // number.
            const size_t before = c.recorder->packets.size();
            ASSERT_TRUE(c.server.send(frames::frame(frames::body(123, 4, 5, "clean"))));
            ASSERT_TRUE(c.receive(before + 1));
            EXPECT_EQ(c.recorder->packets.back()->getCommandId(), 123);
        }
    }
}

TEST(IceNetwork, FloodOfTinyFramesKeepsTheQueueBoundedAndLosesNothing) {
    Connected c;
    c.open();
    constexpr int kFrames = 20000;
    std::atomic<bool> sent{false};
    // Sent from its own thread because send() can block once the client stops reading and the
    // socket buffers are full.
    std::thread flood([&] {
        std::vector<uint8_t> all;
        for (int i = 0; i < kFrames; ++i) {
            const auto f = frames::frame(frames::body(i, 1, 0));
            all.insert(all.end(), f.begin(), f.end());
        }
        sent = c.server.send(all);
    });
    // The client reads without the game handling anything: its queue must stop growing.
    // Watched until the queue has stayed the same for a while (after everything is sent,
    // or, when the socket buffers cannot hold the rest, while the server waits).
    const size_t bound = IceNetwork::kMaxQueuedFrames + IceNetwork::kReceiveBufferBytes / 3;
    size_t most = 0, last = 0;
    int still = 0;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Ends after 50 unchanged looks when everything has been sent, or after 300 when the server is
    // still blocked, with the deadline as the last resort.
    while (!(sent ? still >= 50 : still >= 300) && std::chrono::steady_clock::now() < deadline) {
        const size_t now = c.net->pendingPackets();
        most = std::max(most, now);
        // An empty queue never counts as still, otherwise the watch could end before the first
        // frame arrives.
        still = (now == last && now > 0) ? still + 1 : 0;
        last = now;
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, bound);
    // Must come before the join: handling packets makes room in the queue, the client reads on,
    // and only then can a blocked sender finish.
    ASSERT_TRUE(c.receive(kFrames));
    flood.join();
    EXPECT_TRUE(sent);
    // Commands run from 0 upwards, so a lost, doubled or reordered frame is caught at its
    // position.
    for (int i = 0; i < kFrames; ++i)
        ASSERT_EQ(c.recorder->packets[i]->getCommandId(), i);
    EXPECT_TRUE(c.net->isConnected());
}

TEST(IceNetwork, DestroyingABusyClientWaitsForItsWorkers) {
    for (int round = 0; round < 3; ++round) {
        TestServer server;
        std::atomic<bool> stopFlood{false};
        {
            auto net = IceNetwork::create();
            ASSERT_NE(net, nullptr);
            net->setPacketListener(std::make_shared<Recorder>());
            net->connect("127.0.0.1", server.port());
            ASSERT_TRUE(server.accept());
            ASSERT_TRUE(runFramesUntil(*net, [&] { return net->isConnected(); }));
            std::thread flood([&] {
                const auto f = frames::frame(frames::body(1, 1, 1, std::string(3000, 'f')));
                // Ends on the flag or when sending fails, as it can once the client is gone.
                while (!stopFlood && server.send(f)) {
                }
            });
            for (int i = 0; i < 20; ++i) {
                net->update(kFrame);
                net->send(BasePacket());
            }
            net.reset(); // with reads, writes and the ping timer in flight
            // Set only after the client has been destroyed, so that data keeps coming in during
            // its shutdown.
            stopFlood = true;
            flood.join();
        }
    }
}

TEST(IceNetwork, TerminationSignalClosesTheConnectionThenEndsTheMainLoop) {
    for (int sig : {SIGTERM, SIGINT, SIGQUIT}) {
        SCOPED_TRACE(sig);
        Connected c;
        platform::Scheduler scheduler;
        platform::MainLoop loop(scheduler);
        // Frames follow the clock here, which gives the signal time to be handled between them.
        loop.useRealTime();
        std::atomic<int> quits{0};
        // Called when a termination signal arrives; stopping the loop is what lets run() return.
        c.net->setQuitHandler([&] {
            ++quits;
            loop.stop();
        });
        c.open();
        bool raised = false;
        loop.setFrameFunction([&](float dt) {
            c.net->update(dt);
            // Raised from inside a running frame, after the connection has had a few updates, and
            // only once.
            if (!raised && loop.frames() == 3) {
                raised = true;
                std::raise(sig);
            }
        });
        // A watchdog ends the loop if the signal never does.
        std::mutex m;
        std::condition_variable cv;
        bool finished = false, watchdogFired = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(m);
            // wait_for returns false only if `finished` is still unset after 10 s; an early
            // wake-up does not set off the watchdog.
            if (!cv.wait_for(lock, 10s, [&] { return finished; })) {
                watchdogFired = true;
                loop.stop();
            }
        });
        loop.run();
        {
            // Setting the flag under the mutex keeps the watchdog from missing it between its
            // check and its wait.
            std::lock_guard<std::mutex> lock(m);
            finished = true;
        }
        cv.notify_all();
        watchdog.join();
        // Read after the join, so the plain bool needs no lock here.
        EXPECT_FALSE(watchdogFired);
        EXPECT_EQ(quits.load(), 1);
        EXPECT_FALSE(c.net->isConnected());
        EXPECT_TRUE(c.server.waitForClose());
        // The loop may have stopped before a frame could report the close. One more update hands
        // it on, and the listener must have heard of it exactly once.
        c.net->update(kFrame);
        EXPECT_EQ(c.recorder->closes.size(), 1u);
    }
}

TEST(IceNetworkDeathTest, TerminationSignalWithoutQuitHandlerStillEndsTheProcess) {
    // This style starts the test program afresh for the child process instead of going on from a
    // bare fork, which matters in a program that uses threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must die from the signal itself. If the client swallowed SIGINT, the child would
    // sleep for 10 s and exit normally, and the check would fail.
    EXPECT_EXIT(
        {
            auto net = IceNetwork::create();
            std::raise(SIGINT);
            std::this_thread::sleep_for(10s);
            std::exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
}

} // namespace
