/*
 * Runs one TCP connection on worker threads and hands what arrives to a listener on the thread
 * that calls update(). Connecting resolves the host, tries its endpoints in turn, then starts
 * reading, the ping watch and sending. Received frames wait in responses_ for update(); packets
 * from send() wait in requests_ and are written one at a time. Workers never call the listener:
 * they push to events_, which update() delivers first. dataMutex_ guards the connection state and
 * queues, pingMutex_ the ping times; when both are needed, dataMutex_ is taken first.
 */
#include "BaseCode/Network/IceNetwork.h"

#include "BaseCode/Network/PacketFactory.h"
#include "BaseCode/Network/PacketListener.h"
#include "BaseCode/Utils/Log.h"

#include <boost/asio/error.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <csignal>
#include <exception>

namespace asio = boost::asio;
using boost::asio::ip::tcp;
using boost::system::error_code;

namespace {

boost::posix_time::ptime now() {
    return boost::posix_time::microsec_clock::universal_time();
}

} // namespace

// Returns null when the constructor throws or a thread cannot be started. In the second case the
// object is already complete, so its destructor stops and joins the threads that did start.
std::unique_ptr<IceNetwork> IceNetwork::create() {
    std::unique_ptr<IceNetwork> network;
    try {
        network.reset(new IceNetwork());
    } catch (const std::exception& e) {
        QLOG("network client not created: %s", e.what());
        return nullptr;
    }
    if (!network->startWorkers()) return nullptr;
    return network;
}

// The work guard keeps io_.run() from returning while no operation is pending, so the workers stay
// alive before the first connect and between connections.
IceNetwork::IceNetwork()
    : work_(asio::make_work_guard(io_)), resolver_(io_), socket_(io_), pingTimer_(io_),
      pingInterval_(boost::posix_time::milliseconds(kDefaultPingInterval.count())),
      signals_(io_, SIGINT, SIGTERM, SIGQUIT) {
    waitForSignal();
}

bool IceNetwork::startWorkers() {
    try {
        for (int i = 0; i < kWorkerThreads; ++i)
            threads_.emplace_back([this] { runWorker(); });
    } catch (const std::exception& e) {
        QLOG("network worker threads not started: %s", e.what());
        return false;
    }
    return true;
}

// An exception thrown by a handler leaves io_.run(); the loop enters it again so the thread is not
// lost. A normal return means io_ was stopped, and the thread ends.
void IceNetwork::runWorker() {
    for (;;) {
        try {
            io_.run();
            return;
        } catch (const std::exception& e) {
            QLOG("network worker: %s", e.what());
        }
    }
}

IceNetwork::~IceNetwork() {
    {
        std::lock_guard<std::recursive_mutex> lock(dataMutex_);
        running_ = false;
        connected_ = false;
        // Completions that still run during the shutdown see an older generation and return
        // without touching the connection.
        ++generation_;
        QLOG("Network stop");
        resolver_.cancel();
        shutdownSocket();
        {
            std::lock_guard<std::recursive_mutex> ping(pingMutex_);
            pingTimer_.cancel();
        }
        error_code ignored;
        signals_.clear(ignored);
    }
    // The lock is released before the joins: a worker may be waiting for dataMutex_ inside a
    // handler, and joining it with the mutex held would deadlock.
    work_.reset();
    io_.stop();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

// The new host and port are stored even when the client is already running; they are then used by
// the next reconnect(), and the current connection is left alone.
void IceNetwork::connect(const std::string& host, const std::string& port) {
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    host_ = host;
    port_ = port;
    if (running_.exchange(true)) return;
    beginConnect();
}

void IceNetwork::connectToAddresses(std::vector<tcp::endpoint> addresses) {
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    // The empty check comes first so that an empty list leaves running_ unchanged; tryEndpoint()
    // indexes the list without checking it.
    if (addresses.empty() || running_.exchange(true)) return;
    connecting_ = true;
    tryEndpoint(++generation_, std::move(addresses), 0);
}

// Works only after an earlier connect, and not while a connection is up or being made. stop()
// leaves running_ true, which is what allows a reconnect after a lost connection.
void IceNetwork::reconnect() {
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    if (!running_ || connected_ || connecting_) return;
    beginConnect();
}

void IceNetwork::beginConnect() {
    connecting_ = true;
    // Each attempt gets its own number, captured by its handlers. If attempt 4 is current and a
    // result captured as 3 arrives, the handler sees 3 != 4 and ignores it.
    const uint64_t generation = ++generation_;
    resolver_.async_resolve(
        host_, port_, tcp::resolver::numeric_service,
        [this, generation](const error_code& ec, const tcp::resolver::results_type& results) {
            onResolved(generation, ec, results);
        });
}

void IceNetwork::onResolved(uint64_t generation, const error_code& ec,
                            const tcp::resolver::results_type& results) {
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    if (generation != generation_) return;
    if (ec || results.empty()) {
        // An empty result list without an error is reported as host_not_found, so the failure path
        // always has an error code.
        connectFailed(ec ? ec : asio::error::host_not_found);
        return;
    }
    Endpoints endpoints;
    for (const auto& entry : results)
        endpoints.push_back(entry.endpoint());
    tryEndpoint(generation, std::move(endpoints), 0);
}

// Tries the endpoint at index and, on failure, calls itself with the next one; only the failure of
// the last is reported. With three endpoints the indices 0, 1 and 2 are tried before
// connectFailed(). The generation stays the same throughout.
void IceNetwork::tryEndpoint(uint64_t generation, Endpoints endpoints, size_t index) {
    error_code ignored;
    // A failed attempt can leave the socket open, so it is closed before the next; async_connect()
    // opens it again for the target's protocol.
    socket_.close(ignored);
    // Copied out before the call because the lambda moves endpoints away, and the order in which
    // the arguments are evaluated is not fixed.
    const tcp::endpoint target = endpoints[index];
    socket_.async_connect(target,
                          [this, generation, endpoints = std::move(endpoints), index](const error_code& ec) {
                              std::lock_guard<std::recursive_mutex> lock(dataMutex_);
                              if (generation != generation_) return;
                              if (!ec) {
                                  connecting_ = false;
                                  QLOG("<Server::connect> connected!");
                                  start();
                              } else if (index + 1 < endpoints.size()) {
                                  tryEndpoint(generation, endpoints, index + 1);
                              } else {
                                  connectFailed(ec);
                              }
                          });
}

// Reports a Disconnect without a Close: connected_ is still false here, so stop() returns at once.
// Packets queued during the attempt stay in requests_ for a later connection.
void IceNetwork::connectFailed(const error_code& ec) {
    connecting_ = false;
    QLOG("<Server::connect> error code: %d", ec.value());
    events_.push_back({EventKind::Disconnect, false});
    error_code ignored;
    socket_.close(ignored);
    stop();
}

// Called with dataMutex_ held once the socket is connected. The flags are reset before the first
// read and write, since startRead() and startSend() do nothing while reading_ or writing_ is set.
// startSend() also flushes packets queued before the connection was up.
void IceNetwork::start() {
    running_ = true;
    connected_ = true;
    writing_ = false;
    processing_ = false;
    reading_ = false;
    assembler_.clear();
    startRead();
    startPing();
    startSend();
}

void IceNetwork::setPacketListener(std::shared_ptr<PacketListener> listener) {
    if (!listener) return;
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    listener_ = std::move(listener);
}

// Takes only pingMutex_. A timer already armed keeps its old delay; its handler and the next
// arming use the new interval.
void IceNetwork::setPingInterval(std::chrono::milliseconds interval) {
    std::lock_guard<std::recursive_mutex> lock(pingMutex_);
    pingInterval_ = boost::posix_time::milliseconds(interval.count());
}

void IceNetwork::setQuitHandler(std::function<void()> quit) {
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    quit_ = std::move(quit);
}

// --- receiving -------------------------------------------------------------------

void IceNetwork::startRead() {
    if (!connected_ || reading_) return;
    // With either limit reached no read is started, so unread data stays in the socket and TCP
    // slows the sender down. update() calls startRead() again after taking a frame.
    if (responses_.size() >= kMaxQueuedFrames || responseBytes_ >= kMaxQueuedBytes) return;
    reading_ = true;
    const uint64_t generation = generation_;
    socket_.async_read_some(asio::buffer(receiveBuffer_), [this, generation](const error_code& ec, size_t n) {
        onRead(generation, ec, n);
    });
}

void IceNetwork::onRead(uint64_t generation, const error_code& ec, size_t n) {
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    if (generation != generation_) return;
    reading_ = false;
    if (ec) {
        QLOG("receiver msg error %d %s", ec.value(), ec.message().c_str());
        // A reset or refused connection gives a Disconnect followed by the Close from stop();
        // other errors, such as an orderly end of stream, give only the Close.
        if (ec == asio::error::connection_reset || ec == asio::error::connection_refused)
            events_.push_back({EventKind::Disconnect, false});
        stop();
        return;
    }
    const auto result =
        assembler_.append(receiveBuffer_.data(), n, [this](const uint8_t* frame, size_t length) {
            // The frame's bytes are valid only during this call, so they are put into a packet of
            // their own.
            responses_.emplace_back(frame, length);
            responseBytes_ += length;
        });
    recordActivity(true);
    if (result == FrameAssembler::Result::TooLarge) {
        QLOG("received frame declares more than %zu bytes, closing the connection",
             PacketFactory::kMaxBodyBytes);
        // Frames cut from the same read before the oversized one are dropped too, because stop()
        // clears responses_.
        stop();
        return;
    }
    startRead();
}

// --- sending ---------------------------------------------------------------------

void IceNetwork::send(BasePacket& packet) {
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    // The header goes first so that its fields come before the payload, and the size is known only
    // after both steps. While not connected the packet just waits in requests_.
    packet.packHeader();
    packet.packData();
    if (!roomToSend(packet.size())) return;
    requestBytes_ += packet.size();
    requests_.push_back(packet);
    startSend();
}

void IceNetwork::send(BasePacket&& packet) {
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    packet.packHeader();
    packet.packData();
    if (!roomToSend(packet.size())) return;
    // Counted before the move, which may leave the packet empty.
    requestBytes_ += packet.size();
    requests_.push_back(std::move(packet));
    startSend();
}

bool IceNetwork::roomToSend(size_t bytes) {
    if (requests_.size() < kMaxQueuedRequests && requestBytes_ + bytes <= kMaxQueuedRequestBytes) return true;
    // A server that does not read: the queue would grow without end.
    QLOG("send queue full (%zu packets, %zu bytes)%s", requests_.size(), requestBytes_,
         connected_ ? ", closing the connection" : ", packet dropped");
    // On a live connection this drops the whole queue along with the new packet. Without one
    // stop() returns at once, so the queued packets stay and only the new one is lost.
    stop();
    return false;
}

void IceNetwork::popRequest() {
    // Must run before the pop, while the packet's size can still be read.
    requestBytes_ -= requests_.front().size();
    requests_.pop_front();
}

// Starts at most one write: setting writing_ ends the loop, and onWrite() calls back here for the
// next packet. The packet stays at the front of requests_ until its frame is fully written, so it
// still counts towards the limits.
void IceNetwork::startSend() {
    while (connected_ && !writing_ && !requests_.empty()) {
        outFrame_ = PacketFactory::packPacket(requests_.front());
        // A packet that gives no frame is skipped, so it cannot block those behind it.
        if (outFrame_.empty()) {
            popRequest();
            continue;
        }
        writing_ = true;
        outOffset_ = 0;
        writeSome(generation_);
    }
}

// outFrame_ is a member because its bytes must outlive the asynchronous write, and it must not
// change until onWrite() has run.
void IceNetwork::writeSome(uint64_t generation) {
    socket_.async_write_some(
        asio::buffer(outFrame_.data() + outOffset_, outFrame_.size() - outOffset_),
        [this, generation](const error_code& ec, size_t n) { onWrite(generation, ec, n); });
}

void IceNetwork::onWrite(uint64_t generation, const error_code& ec, size_t n) {
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    if (generation != generation_) return;
    if (ec) {
        QLOG("send error %d %s", ec.value(), ec.message().c_str());
        stop();
        return;
    }
    outOffset_ += n;
    // A write may take only part of the frame. If 600 of 1000 bytes went out, outOffset_ is 600
    // and the next write sends the remaining 400.
    if (outOffset_ < outFrame_.size()) {
        writeSome(generation);
        return;
    }
    writing_ = false;
    popRequest();
    recordActivity();
    startSend();
}

// --- ping watch ------------------------------------------------------------------

void IceNetwork::startPing() {
    std::lock_guard<std::recursive_mutex> ping(pingMutex_);
    lastActivity_ = now();
    // Both times start at now, so silence before this connection does not count against it.
    lastReceived_ = lastActivity_;
    armPing(generation_);
}

void IceNetwork::armPing(uint64_t generation) {
    armPing(generation, pingInterval_);
}

// Expects pingMutex_ to be held. Setting a new expiry cancels a pending wait, whose handler then
// gets operation_aborted and returns.
void IceNetwork::armPing(uint64_t generation, boost::posix_time::time_duration after) {
    pingTimer_.expires_from_now(after);
    pingTimer_.async_wait([this, generation](const error_code& ec) { onPing(generation, ec); });
}

void IceNetwork::recordActivity(bool received) {
    std::lock_guard<std::recursive_mutex> ping(pingMutex_);
    lastActivity_ = now();
    if (received) lastReceived_ = lastActivity_;
}

// Chooses between waiting longer, asking for a ping and closing. A server silent for too long
// closes the connection at once. Otherwise recent traffic only moves the timer, and an idle
// interval queues a Ping event if there is a listener; without one the idle connection is closed.
void IceNetwork::onPing(uint64_t generation, const error_code& ec) {
    if (ec == asio::error::operation_aborted) return;
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    if (generation != generation_ || !connected_) return;
    {
        std::lock_guard<std::recursive_mutex> ping(pingMutex_);
        const auto current = now();
        // Our own sends keep the connection busy but say nothing of the server: only
        // what it sends shows it is still there.
        const bool lost = current - lastReceived_ >= pingInterval_ * kSilentIntervalsToLose;
        if (!lost && current - lastActivity_ < pingInterval_) {
            // Fire again a whole interval after the last activity.
            armPing(generation, pingInterval_ - (current - lastActivity_));
            return;
        }
        if (!lost && listener_) {
            // Counting the request as activity gives the listener a whole interval to act on it;
            // lastReceived_ is untouched, so the silence of the server keeps adding up.
            lastActivity_ = current;
            events_.push_back({EventKind::Ping, true});
            armPing(generation);
            return;
        }
    }
    QLOG("stop because check pingpong");
    stop();
}

// --- termination signals ---------------------------------------------------------

void IceNetwork::waitForSignal() {
    signals_.async_wait([this](const error_code& ec, int signalNumber) { onSignal(ec, signalNumber); });
}

void IceNetwork::onSignal(const error_code& ec, int signalNumber) {
    // An error means the wait was cancelled, as signals_.clear() does in the destructor, not that
    // a signal came.
    if (ec) return;
    std::function<void()> quit;
    {
        std::lock_guard<std::recursive_mutex> lock(dataMutex_);
        QLOG("signal %d: closing the network connection", signalNumber);
        stop();
        // Give the signals back, so a second one acts as it would without the client.
        error_code ignored;
        signals_.clear(ignored);
        quit = quit_;
    }
    // Called on a worker thread after dataMutex_ is released, so the handler can wait for other
    // threads that need the mutex.
    if (quit) {
        quit();
        return;
    }
    // Without a quit handler the default action is restored and the signal raised again, so the
    // process ends as if it had not been caught.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// --- closing ---------------------------------------------------------------------

bool IceNetwork::shutdownSocket() {
    if (!socket_.is_open()) return false;
    error_code ec;
    socket_.shutdown(tcp::socket::shutdown_both, ec);
    if (ec) QLOG("socket shutdown error %d - %s", ec.value(), ec.message().c_str());
    error_code ignored;
    socket_.close(ignored);
    return !ec;
}

// Does nothing unless connected, so repeated calls queue one Close at most. The mutex is recursive
// because callers such as onRead() and send() already hold it.
void IceNetwork::stop() {
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    if (!connected_) return;
    connected_ = false;
    // Completions still queued for this connection are ignored from now on.
    ++generation_;
    if (socket_.is_open()) {
        const bool clean = shutdownSocket();
        events_.push_back({EventKind::Close, clean});
        std::lock_guard<std::recursive_mutex> ping(pingMutex_);
        pingTimer_.cancel();
    }
    // Received frames that update() has not taken and packets not yet sent are discarded, so
    // nothing of this connection reaches the next one.
    responses_.clear();
    responseBytes_ = 0;
    requests_.clear();
    requestBytes_ = 0;
    assembler_.clear();
    writing_ = false;
    reading_ = false;
}

size_t IceNetwork::pendingPackets() const {
    std::lock_guard<std::recursive_mutex> lock(dataMutex_);
    return responses_.size();
}

// --- main thread -----------------------------------------------------------------

void IceNetwork::deliverEvents() {
    std::deque<Event> events;
    std::shared_ptr<PacketListener> listener;
    {
        std::lock_guard<std::recursive_mutex> lock(dataMutex_);
        // Swapping the queue out lets the listener run without the lock. Events queued meanwhile
        // wait for the next update(), and without a listener the ones taken are dropped.
        events.swap(events_);
        listener = listener_;
    }
    if (!listener) return;
    for (const Event& e : events) {
        switch (e.kind) {
        case EventKind::Close:
            listener->onCloseConnect(e.cleanShutdown);
            break;
        case EventKind::Disconnect:
            listener->onDisconnect();
            break;
        case EventKind::Ping:
            listener->pingpong();
            break;
        }
    }
}

void IceNetwork::update(float) {
    deliverEvents();
    // processing_ keeps an update() called from within onMsgHandler() from handling frames inside
    // the outer loop.
    if (!running_ || !connected_ || processing_) return;
    // Every frame that has arrived, as long as the budget lasts; the rest waits for the
    // next update, so a flood costs the frame rate little and drains quickly.
    const auto deadline = std::chrono::steady_clock::now() + kUpdateBudget;
    processing_ = true;
    // The time is checked after each frame, so at least one waiting frame is handled per update
    // even if it alone uses up the budget.
    do {
        BasePacket frame;
        std::shared_ptr<PacketListener> listener;
        {
            std::lock_guard<std::recursive_mutex> lock(dataMutex_);
            // Checked again under the lock for each frame, as a worker or the listener may have
            // closed the connection and cleared the queue.
            if (!connected_ || responses_.empty()) break;
            frame = std::move(responses_.front());
            responses_.pop_front();
            responseBytes_ -= frame.size();
            listener = listener_;
            startRead();
        }
        // Parsing and the listener's work run without the lock, so workers can go on receiving and
        // sending. A frame that gives no packet is dropped.
        auto packet = PacketFactory::analyzeData(frame.data(), frame.size());
        if (packet && listener) listener->onMsgHandler(packet);
    } while (std::chrono::steady_clock::now() < deadline);
    processing_ = false;
}
