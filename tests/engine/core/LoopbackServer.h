/*
 * Runs one background thread that takes connections in turn, reads a request head, stores its
 * first line and writes back a bodiless reply. The port is known when the constructor returns, so
 * url() works at once. The test thread reads requests() under the mutex and may change the status
 * while the server runs.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for tests: answers every request with a
// fixed status and no body, and records the request lines.
class LoopbackServer {
public:
    explicit LoopbackServer(int status = 200, int delayMs = 0) : mStatus(status), mDelayMs(delayMs) {
        mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(mFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // The port stays 0, so the kernel picks a free one; getsockname below tells which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(mFd, reinterpret_cast<sockaddr*>(&addr), &len);
        mPort = ntohs(addr.sin_port);
        ::listen(mFd, 8);
        mThread = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // Order matters: the thread must have ended before its socket closes. join waits for a
        // request in progress, including its delay.
        mStop = true;
        mThread.join();
        ::close(mFd);
    }

    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(mPort) + path;
    }
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRequests;
    }
    void setStatus(int status) { mStatus = status; }

private:
    void serve() {
        while (!mStop) {
            pollfd p{mFd, POLLIN, 0};
            // Waits at most 20 ms, so mStop is noticed soon even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept4(mFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            std::string req;
            char buf[1024];
            while (req.find("\r\n\r\n") == std::string::npos) {
                pollfd q{c, POLLIN, 0};
                // A client silent for a second ends the read; what came so far is still recorded
                // and answered.
                if (::poll(&q, 1, 1000) <= 0) break;
                const ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                req.append(buf, static_cast<std::size_t>(n));
            }
            {
                // Recorded before the delay and the reply, so a client that has its answer finds
                // its line in requests().
                std::lock_guard<std::mutex> lock(mMutex);
                mRequests.push_back(req.substr(0, req.find("\r\n")));
            }
            if (mDelayMs) std::this_thread::sleep_for(std::chrono::milliseconds(mDelayMs));
            const std::string reply = "HTTP/1.1 " + std::to_string(mStatus.load()) +
                                      " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            (void)!::write(c, reply.data(), reply.size());
            ::close(c);
        }
    }

    std::atomic<int> mStatus;
    int mDelayMs;
    int mFd = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    mutable std::mutex mMutex;
    std::vector<std::string> mRequests;
    std::thread mThread;
};
