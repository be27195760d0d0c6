#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Unix-domain stream sockets, in place of the mailslot and the named pipe that the editor and
// the solver program talk through. Every socket is non-blocking and closed on exec; a peer is
// known by its user id, which the kernel vouches for.

// Whether a connected peer's user may talk to us.
using PeerCheck = std::function<bool(uid_t peerUser)>;
// Only the user that runs this process.
bool IsSameUser(uid_t peerUser);

// The longest socket path the kernel accepts, without its terminator.
size_t MaxLocalSocketPath();

class LocalSocket {
public:
    enum class ReadStatus { kOpen, kClosed };

    // A socket listening at path. A socket file left there by a listener that is gone (nobody
    // answers on it) is replaced; anything else there makes the call fail. Null on failure.
    static std::unique_ptr<LocalSocket> Listen(const std::string& path);
    // A connection to the listener at path; null when nobody listens there or its queue is full.
    static std::unique_ptr<LocalSocket> Connect(const std::string& path);

    ~LocalSocket();
    LocalSocket(const LocalSocket&) = delete;
    LocalSocket& operator=(const LocalSocket&) = delete;

    // A listener's next waiting connection, or null when none waits.
    std::unique_ptr<LocalSocket> Accept();
    // The user of the process at the other end of a connection.
    bool PeerUser(uid_t* user) const;
    // Appends to `into` what has arrived, at most `limit` bytes; kClosed once the peer has
    // closed its end (or the connection failed) and nothing more will come.
    ReadStatus ReadAvailable(std::vector<uint8_t>& into, size_t limit);
    // Writes all bytes, waiting at most timeoutMs in all for the peer to take them.
    bool WriteAll(const uint8_t* data, size_t size, int timeoutMs);

private:
    LocalSocket(int fd, std::string boundPath, dev_t device, ino_t inode);

    int fd_;
    // The listener's socket file, removed when the listener goes while it is still the same file.
    std::string boundPath_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Whether something listens at path: asked by connecting, so that the name is never taken.
bool IsLocalSocketServed(const std::string& path);
