#pragma once
// A small TCP server on 127.0.0.1 for the network client's tests. The kernel picks a
// free port. Every wait is bounded (a few seconds), so a broken client fails a test
// instead of hanging it.
#include <cstdint>
#include <string>
#include <vector>

class TestServer {
public:
    static constexpr int kWaitMs = 10000;

    // `listening` false: the port is taken but refuses connections until listen().
    explicit TestServer(bool listening = true);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::string port() const { return std::to_string(port_); }
    void listen();

    // Waits for the next client; false when none came.
    bool accept();
    bool hasClient() const { return client_ >= 0; }
    // Writes all bytes to the client (false when it went away or would block too long).
    bool send(const std::vector<uint8_t>& bytes);
    // Reads exactly `n` bytes; fewer when the client closes or the wait runs out.
    std::vector<uint8_t> receive(size_t n);
    // Waits until the client closes its side; true when it did.
    bool waitForClose();
    // Closes the client connection normally, or with a reset (RST).
    void closeClient();
    void resetClient();

    // Binds a free port on 127.0.0.1 without listening on it, and returns it.
    static int reservePort(int& fd, int port = 0);

private:
    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
};
