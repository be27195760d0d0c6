#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// Makes what the journal writer has written durable without making the writer wait for the
// disk. The writer's records are in the file (a crash of the program loses none of them) when
// its write returns; a thread of this flusher then flushes the file to disk at once, and what is
// written while a flush runs goes with the next one (group commit). So a power cut loses at most
// the records of the last flush's time, and no keystroke waits for the disk.
class JournalFlusher {
public:
    // Flushes a descriptor's written data to disk; 0 on success, as fdatasync answers.
    using Sync = std::function<int(int fd)>;

    explicit JournalFlusher(Sync sync = nullptr);
    ~JournalFlusher();
    JournalFlusher(const JournalFlusher&) = delete;
    JournalFlusher& operator=(const JournalFlusher&) = delete;

    // The descriptor written to from now on (-1: none). Whatever was written to the one before
    // is flushed first, and no flush touches that one any more once this returns, so that it can
    // be closed. A failure of its flushes is forgotten.
    void Attach(int fd);
    // Data reached the attached descriptor: it is flushed soon.
    void Written();
    // Waits until everything written so far has been flushed.
    void WaitFlushed();
    // Whether a flush of the attached descriptor failed: what was written is in the file, but
    // may not survive a power cut.
    bool Failed() const;

private:
    void Run();
    // With the lock held: waits until no flush is under way and everything written is flushed.
    void WaitIdle(std::unique_lock<std::mutex>& lock);

    Sync sync_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable flushed_;
    int fd_ = -1;
    // Counts of the writes noted and of those covered by a finished flush.
    uint64_t written_ = 0;
    uint64_t covered_ = 0;
    bool flushing_ = false;
    bool failed_ = false;
    bool stop_ = false;
    // Started at the first write, so that a reader of a journal has no thread.
    std::thread thread_;
};
