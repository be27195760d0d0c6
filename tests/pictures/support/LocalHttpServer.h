#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace picturetest {

// A tiny HTTP server on 127.0.0.1 for download tests, running on its own thread from
// construction to destruction. It answers one connection at a time, by the request's path.
class LocalHttpServer {
public:
    enum class Body {
        kFixed,    // the body, with its length
        kEndless,  // bytes without end and without a length, until the client hangs up
        kStalled,  // the head, then nothing, until the client hangs up
    };
    struct Answer {
        int status = 200;
        std::string extraHeaders;  // each line ending in "\r\n"
        std::vector<uint8_t> body;
        Body kind = Body::kFixed;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Answers for paths not given are 404 with an empty body.
    void Serve(const std::string& path, Answer answer);
    std::string Address(const std::string& path) const;
    int RequestsFor(const std::string& path) const;

private:
    void Run();
    void Handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> requests_;
    std::thread thread_;
};

}  // namespace picturetest
