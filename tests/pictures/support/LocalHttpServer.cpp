/*
 * Runs an HTTP server on one thread that accepts a connection, reads the request head, looks up
 * the answer by path, sends it and closes before taking the next. The test's thread sets answers
 * and reads request counts under the mutex that the server thread also takes, and an atomic flag
 * ends the server's waits. An answer must be set before the client asks for it, or the request
 * gets a 404.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace picturetest {

namespace {

constexpr int kPollMs = 20;

// Waits until the socket is readable or the server stops; false when it stopped.
bool WaitReadable(int fd, const std::atomic<bool>& stop) {
    // The short poll timeout brings the loop back to the stop flag even when nothing arrives. A
    // closed or failed socket also counts as ready, so the recv or accept that follows reports it.
    while (!stop.load()) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kPollMs) > 0) return true;
    }
    return false;
}

bool SendAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        // send may take only part of the bytes, so the loop advances by what it took. MSG_NOSIGNAL
        // makes a client that hung up an error here instead of a SIGPIPE, which by default ends
        // the process.
        const ssize_t sent = send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

std::string RequestPath(int client, const std::atomic<bool>& stop) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        if (!WaitReadable(client, stop)) return {};
        const ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return {};
        request.append(buffer, static_cast<size_t>(got));
    }
    const size_t start = request.find(' ');
    const size_t end = request.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return {};
    // For "GET /a.png HTTP/1.1" the spaces are at 3 and 10, so this returns the 6 characters from
    // 4, "/a.png".
    return request.substr(start + 1, end - start - 1);
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no local server");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_.store(true);
    // The thread polls and accepts on the listener, so it must end before the descriptor is
    // closed.
    thread_.join();
    close(listener_);
}

void LocalHttpServer::Serve(const std::string& path, Answer answer) {
    const std::lock_guard<std::mutex> guard(lock_);
    answers_[path] = std::move(answer);
}

std::string LocalHttpServer::Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::RequestsFor(const std::string& path) const {
    const std::lock_guard<std::mutex> guard(lock_);
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

void LocalHttpServer::Run() {
    while (WaitReadable(listener_, stop_)) {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        Handle(client);
        close(client);
    }
}

void LocalHttpServer::Handle(int client) {
    const std::string path = RequestPath(client, stop_);
    Answer answer;
    answer.status = 404;
    {
        // The answer is copied under the lock and sent without it, so an endless or stalled body
        // does not block Serve or RequestsFor. Counting comes before sending, so a client that has
        // its answer finds the request counted.
        const std::lock_guard<std::mutex> guard(lock_);
        ++requests_[path];
        const auto found = answers_.find(path);
        if (found != answers_.end()) answer = found->second;
    }
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\n" +
                       "Connection: close\r\n" + answer.extraHeaders;
    // Without a length, the client learns that the body has ended only when the connection closes.
    if (answer.kind == Body::kFixed) {
        head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    }
    head += "\r\n";
    if (!SendAll(client, head.data(), head.size())) return;
    switch (answer.kind) {
        case Body::kFixed:
            SendAll(client, answer.body.data(), answer.body.size());
            break;
        case Body::kEndless: {
            const std::vector<uint8_t> chunk(64 * 1024, 0x5A);
            while (!stop_.load() && SendAll(client, chunk.data(), chunk.size())) {
            }
            break;
        }
        case Body::kStalled: {
            // Until the client hangs up (readable with nothing to read) or the server stops.
            char byte = 0;
            while (WaitReadable(client, stop_) && recv(client, &byte, 1, 0) > 0) {
            }
            break;
        }
    }
    shutdown(client, SHUT_WR);
}

}  // namespace picturetest
