#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace testsupport {

// A FIFO for the tests of readers that must refuse it. A reader that opens it would wait for a
// writer for ever; a watcher lets such a reader go on (it then reads an end of file) and
// remembers that one had to be let go.
class WatchedFifo {
public:
    explicit WatchedFifo(std::string path);
    ~WatchedFifo();
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    bool Made() const { return made_; }
    const std::string& Path() const { return path_; }
    // Whether some reader opened the FIFO and waited in the open.
    bool ReaderWaited() const { return readerWaited_.load(); }

private:
    void Watch();

    std::string path_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> readerWaited_{false};
    std::thread watcher_;
};

}  // namespace testsupport
