#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The bytes the editor and the solver program exchange: the request the editor sends with a
// formula, and the messages the solver sends back to the session that asked.
namespace solver_message {

// The solver's channel and the prefix of each session's channel (the session name follows).
inline constexpr char16_t kSolverChannel[] = u"\\\\.\\mailslot\\zem\\Trelvane";
inline constexpr char16_t kSessionChannelPrefix[] = u"\\\\.\\pipe\\zemeditor";

// A request travels as its length (4 bytes, little-endian), then its bytes.
inline constexpr size_t kLengthSize = 4;
// A message from the solver: a header of this size, then the body whose length it gives.
inline constexpr size_t kHeaderSize = 30;
inline constexpr size_t kLengthOffset = 1;
inline constexpr size_t kNameOffset = 5;
// The largest body and request taken: the buffers of the solver's channels were this large.
inline constexpr uint32_t kMaxBody = 20000000;
inline constexpr uint32_t kMaxRequest = 20000000;

// The first byte of a body: the document to replace the editor's with, or a solution to paste.
inline constexpr uint8_t kReplaceDocument = 'N';
inline constexpr uint8_t kPasteSolution = 'P';

// 'E'; then 'S' (no answer wanted) or 'P' with the session name, one byte per UTF-16 unit (its
// low byte), and a zero byte; then the formula's root row as its element record.
std::vector<uint8_t> BuildRequest(bool wantAnswer, std::u16string_view sessionName,
                                  const std::vector<uint8_t>& rowRecord);

// What a header says about the message it opens.
enum class HeaderVerdict {
    kForSession,    // kind 0, addressed to this session, a body length within the bound
    kWrongKind,     // another kind: the message is wrong and has no body
    kOtherSession,  // addressed to another session, or to no name the header can hold
    kTooLong,       // for this session, with a body length beyond the bound
};
struct HeaderReading {
    HeaderVerdict verdict = HeaderVerdict::kWrongKind;
    uint32_t bodyLength = 0;
};
HeaderReading ReadHeader(const uint8_t (&header)[kHeaderSize], std::u16string_view sessionName);

// One message as it arrives on a connection, in pieces of any size: the header, then the body.
// It never asks for more than the message holds, so what follows stays unread.
class Reader {
public:
    enum class State {
        kHeader,   // the header is not whole yet
        kBody,     // the header was this session's; the body is not whole yet
        kMessage,  // a whole message for this session: TakeBody
        kWrong,    // this session's, but unusable (another kind, too long, cut short)
        kDropped,  // not this session's, or cut short within the header: nothing to say
    };

    explicit Reader(std::u16string sessionName);

    // How many bytes the message still needs; 0 once it is judged.
    size_t Wanted() const;
    // Takes at most Wanted() bytes; answers how many it took.
    size_t Take(const uint8_t* data, size_t size);
    // The peer has closed: a message not yet whole is judged cut short.
    void PeerClosed();
    State GetState() const { return state_; }
    // The body of a whole message (empty for a wrong one).
    std::vector<uint8_t> TakeBody() { return std::move(body_); }

private:
    std::u16string sessionName_;
    State state_ = State::kHeader;
    uint8_t header_[kHeaderSize] = {};
    size_t headerFill_ = 0;
    uint32_t bodyLength_ = 0;
    std::vector<uint8_t> body_;
};

}  // namespace solver_message
