/*
 * Exchanges messages with the solver over local sockets in a folder private to the user.
 * CreateSolverPipe opens a listener; Poll, called repeatedly, accepts one peer at a time and
 * gathers its message in small portions, so that no call waits for a slow sender. SendRequest goes
 * the other way and opens a fresh connection for each request. In both directions the peer's user
 * must pass the channels' check before message bytes are read or written.
 */
#include "shell/solver/SolverLink.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Utf16.h"
#include "shell/config/PrivateFolder.h"

namespace {

// Without the escapes this is four characters: two backslashes, a dot and a backslash.
constexpr std::u16string_view kLocalPrefix = u"\\\\.\\";
constexpr char kRuntimeFolderName[] = "velmora/";
// A request that the solver does not take up within this time is not sent.
constexpr int kSendTimeoutMs = 1000;

// A slash is refused so that a name stays a single file inside the channel folder.
bool IsFileNameUnit(char16_t unit) {
    return unit >= 0x20 && unit != 0x7F && unit != u'/';
}

}  // namespace

SolverChannels SolverChannels::OfUser() {
    SolverChannels channels;
    // A runtime folder counts when it is an absolute path. Otherwise a folder under /tmp is used,
    // with the effective user id in its name to keep users apart.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && runtime[0] == '/'
                             ? std::string(runtime) + "/" + kRuntimeFolderName
                             : "/tmp/velmora-" + std::to_string(geteuid()) + "/";
    // If the folder is not ready, channels.folder stays empty. ChannelPath then returns an empty
    // path for every name, and nothing is opened or sent.
    if (EnsurePrivateFolder(folder) == FolderCheck::kReady) channels.folder = std::move(folder);
    return channels;
}

// Turns a pipe name into a socket path: \\.\pipe\abc loses its prefix and becomes pipe.abc in the
// folder. An empty result means that there is no usable channel, and callers must test for it.
std::string ChannelPath(const std::string& folder, std::u16string_view channelName) {
    if (folder.empty()) return {};
    std::u16string_view name = channelName;
    if (name.substr(0, kLocalPrefix.size()) == kLocalPrefix)
        name.remove_prefix(kLocalPrefix.size());
    // Refusing a leading dot also rules out "." and "..", which would name folders.
    if (name.empty() || name.front() == u'.' ||
        !std::all_of(name.begin(), name.end(), IsFileNameUnit)) {
        return {};
    }
    std::u16string fileName(name);
    std::replace(fileName.begin(), fileName.end(), u'\\', u'.');
    std::string path = folder + Utf16ToUtf8(fileName);
    // A socket address has room for a short path only. The length is measured in bytes after the
    // conversion to UTF-8, where one UTF-16 unit can take three.
    return path.size() <= MaxLocalSocketPath() ? path : std::string();
}

SolverLink::SolverLink(SolverChannels channels, std::u16string sessionName)
    : channels_(std::move(channels)), sessionName_(std::move(sessionName)) {}

SolverLink::~SolverLink() = default;

bool SolverLink::CreateSolverPipe(std::u16string_view name) {
    // The old connection and listener go first, so the same name can be opened again. If opening
    // fails no listener is left, and Poll finds nothing.
    DropConnection();
    listener_.reset();
    const std::u16string channel =
        name.empty() ? solver_message::kSessionChannelPrefix + sessionName_ : std::u16string(name);
    const std::string path = ChannelPath(channels_.folder, channel);
    if (!path.empty()) listener_ = LocalSocket::Listen(path);
    return listener_ != nullptr;
}

// No value means that there is nothing to act on yet, or that the peer left without a message. An
// empty body stands for a malformed message, and any other body is the message itself.
std::optional<std::vector<uint8_t>> SolverLink::Poll() {
    if (!connection_ && !AcceptPeer()) return std::nullopt;
    using State = solver_message::Reader::State;
    std::vector<uint8_t> arrived;
    size_t readThisTick = 0;
    while (reader_->Wanted() > 0 && readThisTick < kMaxBytesPerTick) {
        arrived.clear();
        // Bounded by what the reader still wants and by what is left for this call. If 1000 bytes
        // were allowed and 900 had been read, a reader wanting 500 would be offered 100.
        const size_t limit = std::min(reader_->Wanted(), kMaxBytesPerTick - readThisTick);
        const LocalSocket::ReadStatus status = connection_->ReadAvailable(arrived, limit);
        // Bytes are taken before the close is reported, so a message whose end arrives together
        // with the close still completes.
        reader_->Take(arrived.data(), arrived.size());
        readThisTick += arrived.size();
        if (status == LocalSocket::ReadStatus::kClosed) {
            reader_->PeerClosed();
        } else if (arrived.size() < limit) {
            break;  // all that has arrived so far
        }
    }
    // A peer that starts a message and then falls silent would hold the channel for good.
    silentTicks_ = readThisTick > 0 ? 0 : silentTicks_ + 1;
    if (reader_->GetState() == State::kHeader || reader_->GetState() == State::kBody) {
        // An unfinished message keeps its connection for the next call. With a limit of 3, the
        // fourth silent call in a row would end it; a single byte starts the count again.
        if (silentTicks_ <= kMaxSilentTicks) return std::nullopt;
        reader_->PeerClosed();
    }
    std::optional<std::vector<uint8_t>> body;
    if (reader_->GetState() == State::kMessage) body = reader_->TakeBody();
    if (reader_->GetState() == State::kWrong) body.emplace();
    // One connection carries one message. Dropping it lets the next call accept another peer.
    DropConnection();
    return body;
}

bool SolverLink::AcceptPeer() {
    if (!listener_) return false;
    for (int i = 0; i < kMaxAcceptsPerTick; ++i) {
        std::unique_ptr<LocalSocket> peer = listener_->Accept();
        if (!peer) return false;
        uid_t user = 0;
        // A peer whose user is unknown or fails the check is closed as the loop goes on. If no
        // check is set, every peer is refused. The loop's limit keeps a run of such peers from
        // holding up the caller.
        if (!peer->PeerUser(&user) || !channels_.peerCheck || !channels_.peerCheck(user)) continue;
        connection_ = std::move(peer);
        // Each connection starts with a new reader, so no bytes of an earlier peer carry over.
        reader_ = std::make_unique<solver_message::Reader>(sessionName_);
        silentTicks_ = 0;
        return true;
    }
    return false;
}

void SolverLink::DropConnection() {
    connection_.reset();
    reader_.reset();
    silentTicks_ = 0;
}

bool SolverLink::IsSolverRunning() const {
    const std::string path = ChannelPath(channels_.folder, solver_message::kSolverChannel);
    // Asks whether the socket is being served, since a socket file can remain after its process
    // has ended.
    return !path.empty() && IsLocalSocketServed(path);
}

bool SolverLink::SendRequest(const std::vector<uint8_t>& request) const {
    // Tested before connecting, so an oversized request never reaches the solver.
    if (request.size() > solver_message::kMaxRequest) return false;
    const std::string path = ChannelPath(channels_.folder, solver_message::kSolverChannel);
    std::unique_ptr<LocalSocket> solver = path.empty() ? nullptr : LocalSocket::Connect(path);
    uid_t user = 0;
    if (!solver || !solver->PeerUser(&user) || !channels_.peerCheck || !channels_.peerCheck(user)) {
        return false;
    }
    const auto size = static_cast<uint32_t>(request.size());
    // The length goes out lowest byte first, whatever the machine's own byte order: 258 is sent as
    // 2, 1, 0, 0.
    const uint8_t length[solver_message::kLengthSize] = {
        static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
        static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)};
    // The body follows once the length has been written. Each write has its own time limit, so
    // both together may take up to two seconds. False can also mean that a part has already gone
    // out.
    return solver->WriteAll(length, sizeof(length), kSendTimeoutMs) &&
           solver->WriteAll(request.data(), request.size(), kSendTimeoutMs);
}
