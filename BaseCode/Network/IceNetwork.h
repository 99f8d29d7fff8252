#pragma once
// The TCP client of the game server.
//
// connect() resolves and connects in the background; received bytes are cut into
// frames (FrameAssembler) and queued; the main thread calls update() once per frame,
// which hands connection events and the queued frames (as many as its time budget
// allows) to the PacketListener on the main thread. send() frames packets from a
// bounded request queue, one write at a time. A ping watch notices a connection that
// stays silent for a whole interval (the listener's pingpong(), every interval) and
// closes one whose server has sent nothing for two. Every network error, a failed
// connection attempt and an overflowing send queue close the connection (or end the
// attempt) with a log line; nothing is retried by itself (reconnect() tries again).
// SIGINT, SIGTERM and SIGQUIT close the connection and then call the quit handler, so
// the game ends as it would without the client.
//
// All socket, timer and signal completions run on five worker threads, which share
// only the queues and flags with the main thread, under two recursive locks: the data
// lock (socket, buffers, queues, listener) and the ping lock (ping timer and the time
// of the last activity), always taken in that order. Destruction waits for the
// workers, so no completion runs on a destroyed client.
#include "BaseCode/Network/BasePacket.h"
#include "BaseCode/Network/FrameAssembler.h"

#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PacketListener;

class IceNetwork {
public:
    static constexpr int kWorkerThreads = 5;
    static constexpr size_t kReceiveBufferBytes = 4096;
    static constexpr std::chrono::milliseconds kDefaultPingInterval{15000};
    // Reading pauses while the frames waiting for update() reach either bound, so a
    // server sending faster than the game handles cannot grow the memory without end.
    static constexpr size_t kMaxQueuedFrames = 1024;
    static constexpr size_t kMaxQueuedBytes = size_t(4) << 20;
    // Packets waiting to be written: past either bound the server is not reading, and
    // the connection is closed (before one is made, the packet is dropped).
    static constexpr size_t kMaxQueuedRequests = 1024;
    static constexpr size_t kMaxQueuedRequestBytes = size_t(4) << 20;
    // The most time one update() spends handing frames to the listener.
    static constexpr std::chrono::milliseconds kUpdateBudget{4};
    // A server that sends nothing for this many ping intervals is taken as lost.
    static constexpr int kSilentIntervalsToLose = 2;

    // A new client with its workers running; null (with a log line) when the system
    // refuses the threads or the signal watch.
    static std::unique_ptr<IceNetwork> create();
    ~IceNetwork();
    IceNetwork(const IceNetwork&) = delete;
    IceNetwork& operator=(const IceNetwork&) = delete;

    // Stores host and port (a number in text form) and starts a connection, unless
    // one has been started already.
    void connect(const std::string& host, const std::string& port);
    // Starts a connection to the first of these addresses that takes it, trying them in
    // order (as a connection to a host tries the host's resolved addresses), unless one
    // has been started already; nothing for an empty list.
    void connectToAddresses(std::vector<boost::asio::ip::tcp::endpoint> addresses);
    // Starts a new connection to the stored endpoint, once one has been started and
    // while none is open or being made.
    void reconnect();
    bool isRunning() const { return running_; }
    bool isConnected() const { return connected_; }
    // Installs the listener; an empty pointer is ignored.
    void setPacketListener(std::shared_ptr<PacketListener> listener);
    // Appends the packet's header and payload to its buffer and queues it for sending.
    void send(BasePacket& packet);
    void send(BasePacket&& packet);
    // Main thread, once per frame: connection events, then the received packets, for
    // at most kUpdateBudget (at least one when any is waiting).
    void update(float dt);
    // Closes the connection (nothing when not connected).
    void stop();
    // Received frames waiting for update().
    size_t pendingPackets() const;

    // How long the connection may stay silent before the ping watch acts (15 s).
    void setPingInterval(std::chrono::milliseconds interval);
    // Called on a worker thread after a termination signal has closed the connection;
    // without one the signal's default action ends the process.
    void setQuitHandler(std::function<void()> quit);

private:
    enum class EventKind { Close, Disconnect, Ping };
    struct Event {
        EventKind kind;
        bool cleanShutdown;
    };
    using Endpoints = std::vector<boost::asio::ip::tcp::endpoint>;

    IceNetwork();
    bool startWorkers();
    void runWorker();

    void beginConnect();
    void onResolved(uint64_t generation, const boost::system::error_code& ec,
                    const boost::asio::ip::tcp::resolver::results_type& results);
    void tryEndpoint(uint64_t generation, Endpoints endpoints, size_t index);
    void connectFailed(const boost::system::error_code& ec);
    void start();

    void startRead();
    void onRead(uint64_t generation, const boost::system::error_code& ec, size_t n);
    void startSend();
    // False, after closing the connection (or with the packet dropped while none is
    // open), when the request queue has no room for `bytes` more.
    bool roomToSend(size_t bytes);
    void popRequest();
    void writeSome(uint64_t generation);
    void onWrite(uint64_t generation, const boost::system::error_code& ec, size_t n);

    void startPing();
    void armPing(uint64_t generation);
    void armPing(uint64_t generation, boost::posix_time::time_duration after);
    void onPing(uint64_t generation, const boost::system::error_code& ec);
    // Any traffic; `received` when the server sent it.
    void recordActivity(bool received = false);

    void waitForSignal();
    void onSignal(const boost::system::error_code& ec, int signalNumber);

    bool shutdownSocket();
    void deliverEvents();

    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    boost::asio::ip::tcp::resolver resolver_;
    boost::asio::ip::tcp::socket socket_;
    std::array<uint8_t, kReceiveBufferBytes> receiveBuffer_{};
    FrameAssembler assembler_;
    std::deque<BasePacket> responses_;
    size_t responseBytes_ = 0;
    std::deque<BasePacket> requests_;
    size_t requestBytes_ = 0;
    std::vector<uint8_t> outFrame_;
    size_t outOffset_ = 0;
    std::deque<Event> events_;

    boost::asio::deadline_timer pingTimer_;
    boost::posix_time::ptime lastActivity_;
    boost::posix_time::ptime lastReceived_;
    boost::posix_time::time_duration pingInterval_;
    boost::asio::signal_set signals_;

    std::recursive_mutex pingMutex_;
    mutable std::recursive_mutex dataMutex_;
    std::atomic<bool> running_{false};
    std::atomic<bool> connected_{false};
    std::atomic<bool> writing_{false};
    std::atomic<bool> processing_{false};
    // Under the data lock: a connection attempt is under way; a read is outstanding;
    // the number of the current connection (completions of an older one are ignored).
    bool connecting_ = false;
    bool reading_ = false;
    uint64_t generation_ = 0;

    std::string host_;
    std::string port_;
    std::shared_ptr<PacketListener> listener_;
    std::function<void()> quit_;
    std::vector<std::thread> threads_;
};
