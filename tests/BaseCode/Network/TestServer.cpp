/*
 * Plays the server end of a loopback connection, one client at a time. Construction binds the port
 * and listens if asked, accept() puts the next connection in client_, and send, receive and
 * waitForClose work on it until closeClient or resetClient sets it back to -1. Each of them waits
 * in waitFor before it touches the socket.
 */
#include "tests/BaseCode/Network/TestServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A hang-up or socket error also counts as ready, and the socket call that follows reports it. The
// limit holds for one wait, so a transfer in pieces may take longer.
bool waitFor(int fd, short events) {
    pollfd p{fd, events, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, TestServer::kWaitMs);
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
}

} // namespace

// The caller owns the socket left in fd. A failed bind gives -1 for both fd and port, while a
// failed socket call throws.
int TestServer::reservePort(int& fd, int port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        fd = -1;
        return -1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

TestServer::TestServer(bool listening) {
    port_ = reservePort(listener_);
    if (port_ < 0) throw std::runtime_error("bind");
    if (listening) listen();
}

TestServer::~TestServer() {
    closeClient();
    if (listener_ >= 0) ::close(listener_);
}

void TestServer::listen() {
    if (::listen(listener_, 4) != 0) throw std::runtime_error("listen");
}

bool TestServer::accept() {
    closeClient();
    if (!waitFor(listener_, POLLIN)) return false;
    client_ = ::accept(listener_, nullptr, nullptr);
    if (client_ < 0) return false;
    int one = 1;
    ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return true;
}

bool TestServer::send(const std::vector<uint8_t>& bytes) {
    size_t pos = 0;
    while (pos < bytes.size()) {
        if (!waitFor(client_, POLLOUT)) return false;
        // poll promises only some room, so MSG_DONTWAIT keeps a large write from blocking;
        // MSG_NOSIGNAL turns a vanished client into an error instead of a SIGPIPE.
        const ssize_t n =
            ::send(client_, bytes.data() + pos, bytes.size() - pos, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return false;
        pos += static_cast<size_t>(n);
    }
    return true;
}

std::vector<uint8_t> TestServer::receive(size_t n) {
    std::vector<uint8_t> out;
    uint8_t buf[4096];
    while (out.size() < n) {
        if (!waitFor(client_, POLLIN)) break;
        // Asks for no more than is missing, so extra bytes stay in the socket for the next call.
        const ssize_t got = ::recv(client_, buf, std::min(sizeof buf, n - out.size()), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        out.insert(out.end(), buf, buf + got);
    }
    return out;
}

bool TestServer::waitForClose() {
    uint8_t buf[4096];
    for (;;) {
        if (!waitFor(client_, POLLIN)) return false;
        const ssize_t got = ::recv(client_, buf, sizeof buf, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
    }
}

void TestServer::closeClient() {
    if (client_ < 0) return;
    ::close(client_);
    client_ = -1;
}

void TestServer::resetClient() {
    if (client_ < 0) return;
    // Linger on with zero seconds makes close send RST and drop unsent data.
    linger l{1, 0};
    ::setsockopt(client_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    closeClient();
}
