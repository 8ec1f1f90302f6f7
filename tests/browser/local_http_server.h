// A small HTTP server on 127.0.0.1 for the download tests: it answers GET
// requests from a table of paths, one connection at a time, on a port the
// system picks, and records the paths asked for.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace hozokko::testing {

// The constructor starts the serving thread and the destructor stops it. Answers can be set at any
// time in between, because mutex_ guards them against that thread.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string reason = "OK";
        std::string body;
    };

    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, and getsockname then reads the chosen port back
        // into address.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        // Any failure throws before the thread starts, so serve never runs on a listener that is
        // not listening.
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("the test server cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
        // Started last, once listener_ and port_ are set, since serve uses listener_ from the new
        // thread.
        thread_ = std::thread([this] { serve(); });
    }

    ~LocalHttpServer() {
        // Wakes the blocked accept() with an error, which ends the loop.
        ::shutdown(listener_, SHUT_RDWR);
        // The join comes before close, so the thread never calls accept on a closed descriptor.
        thread_.join();
        ::close(listener_);
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:<port>" followed by `path`.
    std::string address(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // The answer to a path as it arrives (percent-encoded bytes decoded).
    void answer(const std::string& path, Reply reply) {
        const std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    // A plain body is served with status 200 and reason OK.
    void answer(const std::string& path, std::string body) { answer(path, Reply{200, "OK", body}); }

    // Returns a copy taken under the lock, so callers can look at it while the server thread keeps
    // appending.
    std::vector<std::string> requestedPaths() const {
        const std::lock_guard lock(mutex_);
        return requested_;
    }

private:
    // Each %XX becomes the byte with that hex value, so a percent-encoded path matches the raw key
    // given to answer. A % with fewer than two characters after it is kept as it is.
    static std::string decoded(const std::string& path) {
        std::string result;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (path[i] == '%' && i + 2 < path.size()) {
                result += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                result += path[i];
            }
        }
        return result;
    }

    // One connection is served fully before the next is accepted, so requests never overlap.
    // accept fails once the destructor shuts the listener down, and that returns from the loop.
    void serve() {
        for (;;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0)
                return;
            handle(connection);
            ::close(connection);
        }
    }

    void handle(int connection) {
        std::string request;
        char buffer[4096];
        // Reads until the blank line that ends the headers. If the client closes or recv fails
        // first, the connection gets no reply.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
            if (received <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(received));
        }
        // The path is the text between the first and second spaces of the request line; for
        // example, GET /samples/index.txt HTTP/1.1 gives /samples/index.txt.
        const auto pathStart = request.find(' ') + 1;
        const std::string path =
            decoded(request.substr(pathStart, request.find(' ', pathStart) - pathStart));
        // Any path without an answer gets this 404 page, and the path is recorded either way.
        Reply reply{404, "Not Found", "<html>not here</html>"};
        {
            const std::lock_guard lock(mutex_);
            requested_.push_back(path);
            if (const auto found = replies_.find(path); found != replies_.end())
                reply = found->second;
        }
        // Content-Length and Connection: close tell the client how long the body is and that the
        // connection ends after it.
        const std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                                     reply.reason +
                                     "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                     "\r\nConnection: close\r\n\r\n" + reply.body;
        std::size_t sent = 0;
        while (sent < response.size()) {
            const ssize_t count =
                ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return;
            sent += static_cast<std::size_t>(count);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    // mutable so that the const requestedPaths can still lock it.
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> requested_;
};

} // namespace hozokko::testing
