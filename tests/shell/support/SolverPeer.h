#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LocalSocket.h"

namespace shelltest {

// A stand-in for the solver program, in the test's own process: it listens where the solver
// does and takes the editor's requests, and it writes messages to a session's channel as the
// solver does, whole, in pieces or broken.
class SolverPeer {
public:
    // A request as the solver reads it.
    struct Request {
        bool wantAnswer = false;
        std::string sessionBytes;  // up to its zero byte, for an answer wanted
        std::vector<uint8_t> rowRecord;
    };

    explicit SolverPeer(std::string folder) : folder_(std::move(folder)) {}

    // Starts listening on the solver's channel.
    bool Listen();
    bool IsListening() const { return listener_ != nullptr; }
    // The next request sent to the solver; nothing when none comes within a second.
    std::optional<Request> NextRequest();
    // Whether a connection is waiting on the solver's channel.
    bool HasWaitingConnection();

    // The 30-byte header: kind, body length, the name as UTF-16LE units (cut to what fits, a
    // zero unit after it when it fits).
    static std::vector<uint8_t> Header(uint8_t kind, uint32_t bodyLength, std::u16string_view name);
    // A whole message of kind 0 for the session.
    static std::vector<uint8_t> Message(std::u16string_view session,
                                        const std::vector<uint8_t>& body);

    // A connection to the session's channel; null when nobody listens there.
    std::unique_ptr<LocalSocket> Connect(std::u16string_view session) const;
    // Connects, writes the bytes and closes; false when any of it failed.
    bool Send(std::u16string_view session, const std::vector<uint8_t>& bytes) const;

private:
    std::string folder_;
    std::unique_ptr<LocalSocket> listener_;
};

}  // namespace shelltest
