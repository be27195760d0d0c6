/*
 * Runs the disk flushes of one descriptor on a background thread, driven by two counters under a
 * single mutex. Each noted write raises written_, and the thread flushes until covered_ has caught
 * up. Waiters sleep on flushed_ until both agree and no flush is running.
 */
#include "shell/journal/JournalFlusher.h"

#include <unistd.h>

JournalFlusher::JournalFlusher(Sync sync)
    : sync_(sync ? std::move(sync) : Sync([](int fd) { return fdatasync(fd); })) {}

JournalFlusher::~JournalFlusher() {
    // Pending writes are flushed here, before the thread is told to stop.
    Attach(-1);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void JournalFlusher::Attach(int fd) {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitIdle(lock);
    fd_ = fd;
    failed_ = false;
}

void JournalFlusher::Written() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (fd_ < 0) return;
        ++written_;
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void JournalFlusher::WaitFlushed() {
    std::unique_lock<std::mutex> lock(mutex_);
    WaitIdle(lock);
}

bool JournalFlusher::Failed() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

void JournalFlusher::WaitIdle(std::unique_lock<std::mutex>& lock) {
    // Without a thread nothing was written.
    if (!thread_.joinable()) return;
    flushed_.wait(lock, [this] { return !flushing_ && covered_ == written_; });
}

void JournalFlusher::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || covered_ != written_; });
        // A stop request ends the loop only once nothing is left to flush.
        if (covered_ == written_) return;
        // Everything written up to here goes with this flush; later writes wait for the next.
        const uint64_t target = written_;
        const int fd = fd_;
        flushing_ = true;
        // The lock is released so that writers can go on during the flush; flushing_ keeps Attach
        // from changing the descriptor meanwhile.
        lock.unlock();
        const bool synced = sync_(fd) == 0;
        lock.lock();
        flushing_ = false;
        // If written_ was 3 at the start and is 5 now, covered_ becomes 3 and the loop flushes
        // again.
        covered_ = target;
        if (!synced) failed_ = true;
        flushed_.notify_all();
    }
}
