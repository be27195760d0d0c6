/*
 * Creates, connects and serves Unix-domain stream sockets whose calls do not block, apart from a
 * bounded wait while writing. A listener claims its path by binding and then yields connected
 * sockets one accept at a time. Connections carry an empty bound path, so their destructor closes
 * the descriptor and leaves the file system alone. Connecting as a probe tells a live listener
 * from a leftover file, both for outside callers and before Listen replaces such a file.
 */
#include "platform/LocalSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kListenQueue = 16;
constexpr size_t kReadChunk = 64 * 1024;

bool MakeAddress(const std::string& path, sockaddr_un* address) {
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    // A zero inside the path would end the name early and bind a different, shorter one. The
    // struct was cleared above, so the terminator is already there after the copy.
    if (path.empty() || path.size() > MaxLocalSocketPath() ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    std::memcpy(address->sun_path, path.data(), path.size());
    return true;
}

int NewSocket() {
    return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// Monotonic, so that setting the wall clock cannot stretch or cut short a deadline.
int64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// 0 when a connection to path was made, else the reason it was not; the connection is closed
// again at once.
int TryConnect(const std::string& path) {
    sockaddr_un address{};
    if (!MakeAddress(path, &address)) return EINVAL;
    const int fd = NewSocket();
    if (fd < 0) return errno;
    const int result = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    // Saved before close, which may overwrite errno.
    const int error = result == 0 ? 0 : errno;
    close(fd);
    return error;
}

// A socket file of ours that nobody listens on any more: a listener that ended without removing
// it. Whatever else lies at the path is left alone.
bool IsStaleSocketFile(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return false;
    // lstat does not follow a symbolic link, so a link fails the socket test. The probe comes last
    // and only a refusal counts: EAGAIN means a full queue with a live listener, whose file must
    // stay.
    return S_ISSOCK(info.st_mode) && info.st_uid == geteuid() && TryConnect(path) == ECONNREFUSED;
}

}  // namespace

bool IsSameUser(uid_t peerUser) {
    return peerUser == geteuid();
}

size_t MaxLocalSocketPath() {
    // On Linux sun_path holds 108 bytes, which leaves 107 for the path.
    return sizeof(sockaddr_un::sun_path) - 1;
}

LocalSocket::LocalSocket(int fd, std::string boundPath, dev_t device, ino_t inode)
    : fd_(fd), boundPath_(std::move(boundPath)), device_(device), inode_(inode) {}

LocalSocket::~LocalSocket() {
    close(fd_);
    if (boundPath_.empty()) return;
    struct stat info {};
    // Device and inode must still be those that Listen recorded, or the file belongs to a later
    // listener at the same path.
    if (lstat(boundPath_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_) {
        unlink(boundPath_.c_str());
    }
}

std::unique_ptr<LocalSocket> LocalSocket::Listen(const std::string& path) {
    sockaddr_un address{};
    if (!MakeAddress(path, &address)) return nullptr;
    const int fd = NewSocket();
    if (fd < 0) return nullptr;
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    int bound = bind(fd, generic, sizeof(address));
    // errno is tested before the probe's own calls can change it. The second bind may fail too,
    // when another process takes the name in between; the check below then gives up.
    if (bound != 0 && errno == EADDRINUSE && IsStaleSocketFile(path)) {
        unlink(path.c_str());
        bound = bind(fd, generic, sizeof(address));
    }
    struct stat info {};
    if (bound != 0 || listen(fd, kListenQueue) != 0 || lstat(path.c_str(), &info) != 0) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<LocalSocket>(new LocalSocket(fd, path, info.st_dev, info.st_ino));
}

std::unique_ptr<LocalSocket> LocalSocket::Connect(const std::string& path) {
    sockaddr_un address{};
    if (!MakeAddress(path, &address)) return nullptr;
    const int fd = NewSocket();
    if (fd < 0) return nullptr;
    // A local connection is made at once or not at all (a full queue answers EAGAIN).
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<LocalSocket>(new LocalSocket(fd, std::string(), 0, 0));
}

std::unique_ptr<LocalSocket> LocalSocket::Accept() {
    // On Linux an accepted socket does not inherit the listener's non-blocking flag, so it is
    // asked for again here.
    const int fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::unique_ptr<LocalSocket>(new LocalSocket(fd, std::string(), 0, 0));
}

bool LocalSocket::PeerUser(uid_t* user) const {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof(credentials)) {
        return false;
    }
    *user = credentials.uid;
    return true;
}

LocalSocket::ReadStatus LocalSocket::ReadAvailable(std::vector<uint8_t>& into, size_t limit) {
    size_t taken = 0;
    while (taken < limit) {
        // With a limit of 100 KiB the first request is for 64 KiB and the next for at most 36 KiB.
        const size_t want = std::min(kReadChunk, limit - taken);
        const size_t start = into.size();
        into.resize(start + want);
        const ssize_t got = recv(fd_, into.data() + start, want, 0);
        // The vector was grown so that recv could write straight into it; this cuts it back to the
        // bytes that came, or to its former size on failure.
        into.resize(start + (got > 0 ? static_cast<size_t>(got) : 0));
        if (got > 0) {
            taken += static_cast<size_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ReadStatus::kOpen;
        // Reached when the peer has closed (got is 0) or on a real error. Bytes read by earlier
        // rounds stay in the vector, so the caller should use them even with kClosed.
        return ReadStatus::kClosed;
    }
    return ReadStatus::kOpen;
}

bool LocalSocket::WriteAll(const uint8_t* data, size_t size, int timeoutMs) {
    // One deadline covers the whole transfer: of 500 ms with 200 spent, the next poll gets 300.
    // After a false result part of the data may already have been sent.
    const int64_t deadline = NowMs() + timeoutMs;
    size_t sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE
        // that would end the process.
        const ssize_t wrote = send(fd_, data + sent, size - sent, MSG_NOSIGNAL);
        if (wrote > 0) {
            sent += static_cast<size_t>(wrote);
            continue;
        }
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        const int64_t left = deadline - NowMs();
        if (left <= 0) return false;
        pollfd waiting{fd_, POLLOUT, 0};
        // A timeout or an interruption needs no case of its own: the loop sends once more, and
        // that result or the deadline decides.
        if (poll(&waiting, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
    }
    return true;
}

bool IsLocalSocketServed(const std::string& path) {
    // A full queue still has a listener behind it.
    const int error = TryConnect(path);
    return error == 0 || error == EAGAIN;
}
