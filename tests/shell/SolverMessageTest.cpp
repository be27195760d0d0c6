/*
 * Pins down the byte layout of the solver link without any socket. BuildRequest is compared with
 * hand-written bytes, ReadHeader is given one prepared header at a time, and Reader is fed through
 * Take() until it accepts no more. SolverPeer supplies the headers and messages a solver would
 * send, so a change of layout has to be made there and in solver_message together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/solver/SolverMessage.h"
#include "support/SolverPeer.h"

// The bytes of the solver link: the editor's request, the solver's header, and a message read
// as it arrives, in pieces of any size.

namespace {

using shelltest::SolverPeer;
using solver_message::HeaderVerdict;
using solver_message::Reader;

// A literal passed as a string_view ends at its first zero byte, so text with a zero inside has to
// come as a std::string of given length.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(SolverMessageTest, RequestsCarryTheMarkTheSessionAndTheRow) {
    struct Case {
        const char* name;
        bool wantAnswer;
        std::u16string session;
        std::string expected;
    };
    // The given lengths count the zero: "EP_1a2b" is 7 bytes, the zero 1 and "row" 3, which makes
    // 11. In the third case U+0416 is cut to 0x16 and U+00E9 to 0xE9, one byte for each unit.
    const std::vector<Case> cases = {
        {"no answer: no name", false, u"_1a2b", std::string("ES") + "row"},
        {"answer: the name and a zero", true, u"_1a2b", std::string("EP_1a2b\0row", 11)},
        {"low byte of each unit", true, u"a\u0416\u00e9", std::string("EPa\x16\xe9\0row", 9)},
        {"empty name", true, u"", std::string("EP\0row", 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(solver_message::BuildRequest(c.wantAnswer, c.session, Bytes("row")),
                  Bytes(c.expected))
            << c.name;
    }
}

TEST(SolverMessageTest, HeadersAreJudgedByKindNameAndLength) {
    struct Case {
        const char* name;
        std::vector<uint8_t> header;
        std::u16string session;
        HeaderVerdict verdict;
    };
    // Twelve characters leave no room for a whole zero unit, so even an identical session name
    // must not match; eleven is the longest that can.
    std::vector<uint8_t> noTerminator = SolverPeer::Header(0, 5, u"abcdefghijkl");
    std::vector<uint8_t> oddByte = SolverPeer::Header(0, 5, u"abcdefghijk");
    oddByte[29] = 'x';  // the half unit after the terminator is not part of the name
    // The name is judged before the length: the same huge length is kTooLong for this session but
    // kOtherSession for another. A body of exactly kMaxBody is still accepted. The header keeps
    // two bytes for each unit, so U+0416 can match here although a request carries just its low
    // byte.
    const std::vector<Case> cases = {
        {"this session", SolverPeer::Header(0, 5, u"_1a2b"), u"_1a2b", HeaderVerdict::kForSession},
        {"empty body", SolverPeer::Header(0, 0, u"_1a2b"), u"_1a2b", HeaderVerdict::kForSession},
        {"eleven characters fit", SolverPeer::Header(0, 5, u"abcdefghijk"), u"abcdefghijk",
         HeaderVerdict::kForSession},
        {"the last byte is unused", oddByte, u"abcdefghijk", HeaderVerdict::kForSession},
        {"twelve never match", noTerminator, u"abcdefghijkl", HeaderVerdict::kOtherSession},
        {"another session", SolverPeer::Header(0, 5, u"_1a2c"), u"_1a2b",
         HeaderVerdict::kOtherSession},
        {"a prefix of ours", SolverPeer::Header(0, 5, u"_1a"), u"_1a2b",
         HeaderVerdict::kOtherSession},
        {"longer than ours", SolverPeer::Header(0, 5, u"_1a2b3"), u"_1a2b",
         HeaderVerdict::kOtherSession},
        {"units above a byte", SolverPeer::Header(0, 5, u"\u0416x"), u"\u0416x",
         HeaderVerdict::kForSession},
        {"another kind", SolverPeer::Header(7, 5, u"_1a2b"), u"_1a2b", HeaderVerdict::kWrongKind},
        {"at the bound", SolverPeer::Header(0, solver_message::kMaxBody, u"s"), u"s",
         HeaderVerdict::kForSession},
        {"beyond the bound", SolverPeer::Header(0, solver_message::kMaxBody + 1, u"s"), u"s",
         HeaderVerdict::kTooLong},
        {"huge", SolverPeer::Header(0, 0xFFFFFFFF, u"s"), u"s", HeaderVerdict::kTooLong},
        {"huge for another", SolverPeer::Header(0, 0xFFFFFFFF, u"t"), u"s",
         HeaderVerdict::kOtherSession},
    };
    for (const Case& c : cases) {
        uint8_t header[solver_message::kHeaderSize];
        // The length comes from the source, so the peer must give exactly kHeaderSize bytes: more
        // would run past the array, fewer would leave part of it unset.
        std::copy(c.header.begin(), c.header.end(), header);
        EXPECT_EQ(solver_message::ReadHeader(header, c.session).verdict, c.verdict) << c.name;
    }
}

TEST(SolverMessageTest, AMessageReadsTheSameInPiecesOfAnySizeAndNoFurther) {
    const std::vector<uint8_t> body = Bytes("Nsome document bytes");
    std::vector<uint8_t> stream = SolverPeer::Message(u"_s", body);
    const size_t messageSize = stream.size();
    // The start of a following message, which the reader has to leave alone.
    stream.insert(stream.end(), {'n', 'e', 'x', 't'});
    for (size_t piece = 1; piece <= stream.size(); ++piece) {
        Reader reader(u"_s");
        size_t at = 0;
        while (at < stream.size()) {
            // Take() may accept less than it is offered, so the loop goes on from what it took.
            // When a piece is as long as the stream, the first call is offered the four extra
            // bytes too, and the sum must still stop at messageSize.
            const size_t took =
                reader.Take(stream.data() + at, std::min(piece, stream.size() - at));
            if (took == 0) break;
            at += took;
        }
        EXPECT_EQ(at, messageSize) << piece;
        ASSERT_EQ(reader.GetState(), Reader::State::kMessage) << piece;
        EXPECT_EQ(reader.TakeBody(), body) << piece;
    }
}

TEST(SolverMessageTest, BrokenAndForeignMessagesAreJudgedWithoutTheirBody) {
    using State = Reader::State;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool peerCloses;
        State state;
    };
    const std::vector<uint8_t> whole = SolverPeer::Message(u"_s", Bytes("Pxyz"));
    const std::vector<uint8_t> cutInHeader(whole.begin(), whole.begin() + 12);
    const std::vector<uint8_t> cutInBody(whole.begin(), whole.end() - 1);
    // A close within the header is kDropped, as the message is not yet known to be for this
    // session; once the header has matched, a missing body byte makes it kWrong. With a length of
    // 0 the header alone completes the message.
    const std::vector<Case> cases = {
        {"nothing yet", {}, false, State::kHeader},
        {"half a header", cutInHeader, false, State::kHeader},
        {"half a body", cutInBody, false, State::kBody},
        {"closed within the header", cutInHeader, true, State::kDropped},
        {"closed within the body", cutInBody, true, State::kWrong},
        {"closed at once", {}, true, State::kDropped},
        {"another session", SolverPeer::Message(u"_t", Bytes("Pxyz")), false, State::kDropped},
        {"another kind", SolverPeer::Header(1, 4, u"_s"), false, State::kWrong},
        {"too long", SolverPeer::Header(0, 0x7FFFFFFF, u"_s"), false, State::kWrong},
        {"empty body", SolverPeer::Header(0, 0, u"_s"), false, State::kMessage},
    };
    for (const Case& c : cases) {
        Reader reader(u"_s");
        // For the empty cases data() may be null, so a size of 0 has to be accepted without
        // touching the pointer.
        reader.Take(c.bytes.data(), c.bytes.size());
        if (c.peerCloses) reader.PeerClosed();
        EXPECT_EQ(reader.GetState(), c.state) << c.name;
        // In kHeader and kBody the reader still waits for bytes, so neither check applies there.
        if (c.state != State::kHeader && c.state != State::kBody) {
            EXPECT_EQ(reader.Wanted(), 0u) << c.name;
            if (c.state != State::kMessage) {
                EXPECT_TRUE(reader.TakeBody().empty()) << c.name;
            }
        }
    }
}

}  // namespace
