#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LocalSocket.h"
#include "shell/solver/SolverMessage.h"

// Where the editor and the solver program meet: sockets in a folder of the user's own, and who
// may talk to us there.
struct SolverChannels {
    // With a trailing '/'; empty: no solver link at all.
    std::string folder;
    PeerCheck peerCheck = IsSameUser;

    // $XDG_RUNTIME_DIR/velmora/, else /tmp/velmora-<user id>/; none when that folder cannot be
    // made or is not the user's alone.
    static SolverChannels OfUser();
};

// The socket of a channel name: the folder, then the name without its "\\.\" with every '\' as
// a '.'. Empty when the name cannot become a file name there (a '/', a control character, a
// leading '.', or a path too long for a socket).
std::string ChannelPath(const std::string& folder, std::u16string_view channelName);

// The editor's end of the solver link: the session's channel, on which the solver's messages
// arrive and are read a little at each timer tick, and the requests sent to the solver.
class SolverLink {
public:
    SolverLink(SolverChannels channels, std::u16string sessionName);
    ~SolverLink();
    SolverLink(const SolverLink&) = delete;
    SolverLink& operator=(const SolverLink&) = delete;

    // Listens on the channel of that name, or on the session's own channel when the name is
    // empty; false when it cannot, and then no message arrives.
    bool CreateSolverPipe(std::u16string_view name);
    bool HasPipe() const { return listener_ != nullptr; }

    // One tick's reading: what has arrived since the last tick, never waiting. A whole message
    // for this session gives its body, an unusable one of this session's an empty body; after
    // either the connection is closed, so that the next message comes on a fresh one. A message
    // for another session, a peer of another user and a peer that stays silent are dropped.
    std::optional<std::vector<uint8_t>> Poll();

    // Whether the solver listens on its channel.
    bool IsSolverRunning() const;
    // Sends the request to the solver as its length, then its bytes; false when nothing (or not
    // all) could be sent.
    bool SendRequest(const std::vector<uint8_t>& request) const;

    // Ticks without a byte after which a started message is given up.
    static constexpr int kMaxSilentTicks = 50;
    // Bytes read at one tick at most, so that a long message never holds the window up.
    static constexpr size_t kMaxBytesPerTick = 4 * 1024 * 1024;
    // Waiting connections looked at in one tick, refused ones included.
    static constexpr int kMaxAcceptsPerTick = 8;

private:
    bool AcceptPeer();
    void DropConnection();

    SolverChannels channels_;
    std::u16string sessionName_;
    std::unique_ptr<LocalSocket> listener_;
    std::unique_ptr<LocalSocket> connection_;
    std::unique_ptr<solver_message::Reader> reader_;
    int silentTicks_ = 0;
};
