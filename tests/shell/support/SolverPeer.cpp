/*
 * Plays the solver's end of the local sockets. A request arrives as a little-endian length and a
 * record that starts with E and then P or S; a message leaves as a header followed by its body.
 * Listening must have succeeded before a request can be taken, while sending opens its own
 * connection to the session's channel and needs no listener.
 */
#include "support/SolverPeer.h"

#include <poll.h>

#include "shell/solver/SolverLink.h"
#include "shell/solver/SolverMessage.h"

namespace shelltest {

namespace {

constexpr int kWaitMs = 1000;
// A write ends as soon as the editor has taken every byte; the bound only ends one that never
// would, with room for a busy machine.
constexpr int kWriteTimeoutMs = 120000;

// Stores the lowest byte first, so 300 becomes 2C 01 00 00. The caller makes sure that four bytes
// exist from the given position.
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Reads exactly size bytes, waiting for them up to a second in all.
bool ReadExactly(LocalSocket& socket, std::vector<uint8_t>& into, size_t size) {
    // Bytes already read stay in the buffer on failure, which lets NextRequest tell a connection
    // without a byte from a broken length.
    for (int waited = 0; into.size() < size && waited < kWaitMs; waited += 10) {
        if (socket.ReadAvailable(into, size - into.size()) == LocalSocket::ReadStatus::kClosed) {
            break;
        }
        if (into.size() < size) poll(nullptr, 0, 10);
    }
    // Judged by size and not by how the loop ended, since the last bytes may have come before the
    // close.
    return into.size() == size;
}

}  // namespace

bool SolverPeer::Listen() {
    listener_ = LocalSocket::Listen(ChannelPath(folder_, solver_message::kSolverChannel));
    return listener_ != nullptr;
}

bool SolverPeer::HasWaitingConnection() {
    // Accepting takes the connection off the queue and it closes on return, so NextRequest will
    // not see it afterwards.
    std::unique_ptr<LocalSocket> waiting = listener_ ? listener_->Accept() : nullptr;
    return waiting != nullptr;
}

std::optional<SolverPeer::Request> SolverPeer::NextRequest() {
    if (!listener_) return std::nullopt;
    std::vector<uint8_t> length;
    std::unique_ptr<LocalSocket> editor;
    // Connections that close without a byte only asked whether the solver runs.
    for (int waited = 0; length.empty() && waited < kWaitMs; waited += 10) {
        editor = listener_->Accept();
        if (!editor) {
            poll(nullptr, 0, 10);
            continue;
        }
        ReadExactly(*editor, length, solver_message::kLengthSize);
    }
    if (length.size() != solver_message::kLengthSize) return std::nullopt;
    // The top byte is made unsigned before the shift, as 0x80 or more would not fit a signed int.
    const uint32_t size =
        length[0] | length[1] << 8 | length[2] << 16 | static_cast<uint32_t>(length[3]) << 24;
    std::vector<uint8_t> data;
    // The size test comes first so that both letters exist before they are read.
    if (size < 2 || !ReadExactly(*editor, data, size) || data[0] != 'E') return std::nullopt;
    Request request;
    size_t at = 2;
    if (data[1] == 'P') {
        request.wantAnswer = true;
        // For the record E, P, 7, zero, r the session is "7" and the row record is r. A session
        // without its zero byte is refused. After S the row record starts directly at the third
        // byte.
        while (at < data.size() && data[at] != 0)
            request.sessionBytes.push_back(static_cast<char>(data[at++]));
        if (at == data.size()) return std::nullopt;
        ++at;
    } else if (data[1] != 'S') {
        return std::nullopt;
    }
    request.rowRecord.assign(data.begin() + static_cast<std::ptrdiff_t>(at), data.end());
    return request;
}

std::vector<uint8_t> SolverPeer::Header(uint8_t kind, uint32_t bodyLength,
                                        std::u16string_view name) {
    std::vector<uint8_t> header(solver_message::kHeaderSize, 0);
    header[0] = kind;
    PutU32(header, solver_message::kLengthOffset, bodyLength);
    size_t at = solver_message::kNameOffset;
    for (const char16_t unit : name) {
        // Stops before a unit that would not fit whole. Bytes not reached keep the zero they were
        // created with.
        if (at + 1 >= header.size()) break;
        header[at++] = static_cast<uint8_t>(unit);
        header[at++] = static_cast<uint8_t>(unit >> 8);
    }
    return header;
}

std::vector<uint8_t> SolverPeer::Message(std::u16string_view session,
                                         const std::vector<uint8_t>& body) {
    // The length in the header counts the body alone.
    std::vector<uint8_t> message = Header(0, static_cast<uint32_t>(body.size()), session);
    message.insert(message.end(), body.begin(), body.end());
    return message;
}

std::unique_ptr<LocalSocket> SolverPeer::Connect(std::u16string_view session) const {
    return LocalSocket::Connect(ChannelPath(
        folder_, std::u16string(solver_message::kSessionChannelPrefix) + std::u16string(session)));
}

bool SolverPeer::Send(std::u16string_view session, const std::vector<uint8_t>& bytes) const {
    std::unique_ptr<LocalSocket> channel = Connect(session);
    return channel && channel->WriteAll(bytes.data(), bytes.size(), kWriteTimeoutMs);
}

}  // namespace shelltest
