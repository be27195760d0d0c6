/*
 * Builds the bytes of a request and takes apart the solver's messages. A Reader collects the
 * fixed-size header first, and ReadHeader's verdict then decides whether a body follows, the
 * message is wrong, or it is dropped. Callers loop on Wanted and Take, and report a closed
 * connection through PeerClosed; once the state is final, Wanted stays at 0.
 */
#include "shell/solver/SolverMessage.h"

#include <algorithm>
#include <cstring>

namespace solver_message {

namespace {

constexpr uint8_t kMessageKind = 0;
constexpr uint8_t kRequestMark = 'E';
constexpr uint8_t kNoAnswer = 'S';
constexpr uint8_t kAnswerWanted = 'P';

uint32_t LittleEndian32(const uint8_t* bytes) {
    // Widened before shifting, so a top byte of 0x80 or more cannot reach a sign bit; 01 02 00 00
    // gives 513.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The name in the header, when its zero unit lies within the header.
bool HeaderNameIs(const uint8_t (&header)[kHeaderSize], std::u16string_view name) {
    size_t unit = 0;
    // Units start at offsets 5, 7 and so on to 27, twelve in all, so with its zero unit a name of
    // more than eleven units never matches.
    for (size_t at = kNameOffset; at + 1 < kHeaderSize; at += 2, ++unit) {
        const auto code = static_cast<char16_t>(header[at] | header[at + 1] << 8);
        if (code == 0) return unit == name.size();
        if (unit >= name.size() || name[unit] != code) return false;
    }
    return false;
}

}  // namespace

std::vector<uint8_t> BuildRequest(bool wantAnswer, std::u16string_view sessionName,
                                  const std::vector<uint8_t>& rowRecord) {
    std::vector<uint8_t> request{kRequestMark, wantAnswer ? kAnswerWanted : kNoAnswer};
    if (wantAnswer) {
        for (const char16_t unit : sessionName) request.push_back(static_cast<uint8_t>(unit));
        request.push_back(0);
    }
    request.insert(request.end(), rowRecord.begin(), rowRecord.end());
    return request;
}

HeaderReading ReadHeader(const uint8_t (&header)[kHeaderSize], std::u16string_view sessionName) {
    if (header[0] != kMessageKind) return {HeaderVerdict::kWrongKind, 0};
    const uint32_t length = LittleEndian32(header + kLengthOffset);
    // Judged before the length, so an overlong message for another session is dropped, not
    // reported as wrong.
    if (!HeaderNameIs(header, sessionName)) return {HeaderVerdict::kOtherSession, length};
    if (length > kMaxBody) return {HeaderVerdict::kTooLong, length};
    return {HeaderVerdict::kForSession, length};
}

Reader::Reader(std::u16string sessionName) : sessionName_(std::move(sessionName)) {}

size_t Reader::Wanted() const {
    switch (state_) {
        case State::kHeader:
            return kHeaderSize - headerFill_;
        case State::kBody:
            return bodyLength_ - body_.size();
        case State::kMessage:
        case State::kWrong:
        case State::kDropped:
            break;
    }
    return 0;
}

size_t Reader::Take(const uint8_t* data, size_t size) {
    // One call never crosses from header to body: given 40 bytes at the start it takes 30, and the
    // caller offers the other 10 again.
    const size_t taken = std::min(size, Wanted());
    if (taken == 0) return 0;
    if (state_ == State::kBody) {
        body_.insert(body_.end(), data, data + taken);
        if (body_.size() == bodyLength_) state_ = State::kMessage;
        return taken;
    }
    std::memcpy(header_ + headerFill_, data, taken);
    headerFill_ += taken;
    if (headerFill_ < kHeaderSize) return taken;
    const HeaderReading reading = ReadHeader(header_, sessionName_);
    switch (reading.verdict) {
        case HeaderVerdict::kForSession:
            // An empty body is whole at once; in kBody, Wanted would be 0 and Take would return
            // before reaching kMessage.
            bodyLength_ = reading.bodyLength;
            // The body grows as it arrives: a length alone reserves nothing.
            state_ = bodyLength_ == 0 ? State::kMessage : State::kBody;
            break;
        case HeaderVerdict::kWrongKind:
        case HeaderVerdict::kTooLong:
            state_ = State::kWrong;
            break;
        case HeaderVerdict::kOtherSession:
            state_ = State::kDropped;
            break;
    }
    return taken;
}

// Final states are left alone, so a whole message survives the close. A partial body is freed, and
// TakeBody then gives an empty one.
void Reader::PeerClosed() {
    if (state_ == State::kHeader) state_ = State::kDropped;
    if (state_ == State::kBody) {
        body_.clear();
        body_.shrink_to_fit();
        state_ = State::kWrong;
    }
}

}  // namespace solver_message
