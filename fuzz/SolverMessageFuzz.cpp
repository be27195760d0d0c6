#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/MemoryStream.h"
#include "shell/solver/SolverAnswers.h"
#include "shell/solver/SolverMessage.h"
#include "support/ProbeObject.h"

// The bytes of a connection to the session's channel, as the solver would send them. The first
// byte sets the size of the pieces in which they arrive; whatever the pieces, the reader comes
// to the same verdict and body as when they arrive at once, and never takes more than the
// message. A whole message's document is read as the editor reads it and must keep the layout's
// invariants. Objects of types 2 to 4 are probes whose record is the base part alone.

namespace {

using solver_message::Reader;

constexpr char16_t kSession[] = u"_s";

Reader ReadInPieces(const uint8_t* data, size_t size, size_t piece, bool peerCloses) {
    Reader reader(kSession);
    size_t at = 0;
    while (at < size && reader.Wanted() > 0) {
        const size_t offered = std::min(piece, size - at);
        const size_t wanted = reader.Wanted();
        const size_t took = reader.Take(data + at, offered);
        if (took != std::min(offered, wanted)) __builtin_trap();
        at += took;
    }
    if (peerCloses) reader.PeerClosed();
    return reader;
}

void ReadDocument(const std::vector<uint8_t>& body) {
    if (body.empty()) return;
    if (body[0] != solver_message::kReplaceDocument && body[0] != solver_message::kPasteSolution) {
        return;
    }
    MemoryStream stream(body.data() + 1, body.size() - 1);
    Editor::Layout layout(nullptr, nullptr, 0, 0);
    ReadSolverDocument(stream, layout, u"");
    if (!Editor::CheckLayoutInvariants(layout).empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (documenttest::RegisterProbeObjectClasses(), true);
    (void)registered;
    if (size == 0) return 0;
    const size_t piece = data[0] % 64 + 1;
    const bool peerCloses = (data[0] & 0x40) != 0;
    Reader pieces = ReadInPieces(data + 1, size - 1, piece, peerCloses);
    Reader whole = ReadInPieces(data + 1, size - 1, size, peerCloses);
    if (pieces.GetState() != whole.GetState()) __builtin_trap();
    const std::vector<uint8_t> body = pieces.TakeBody();
    if (body != whole.TakeBody()) __builtin_trap();
    if (pieces.GetState() == Reader::State::kMessage) ReadDocument(body);
    return 0;
}
