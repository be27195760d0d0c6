#include "support/WatchedFifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

WatchedFifo::WatchedFifo(std::string path) : path_(std::move(path)) {
    unlink(path_.c_str());
    made_ = mkfifo(path_.c_str(), 0600) == 0;
    if (made_) watcher_ = std::thread([this] { Watch(); });
}

WatchedFifo::~WatchedFifo() {
    stop_ = true;
    if (watcher_.joinable()) watcher_.join();
    unlink(path_.c_str());
}

void WatchedFifo::Watch() {
    while (!stop_.load()) {
        // Opening the writing end without waiting succeeds only while a reader has the FIFO
        // open; closing it again gives that reader an end of file.
        const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            readerWaited_ = true;
            close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace testsupport
