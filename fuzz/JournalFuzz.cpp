#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "document/flow/EditorOperation.h"
#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "platform/Utf16.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/operations/OperationOfKeyword.h"
#include "shell/operations/ReplayContext.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeObject.h"

// A session journal of hostile bytes, read as a replay reads it: the header, the steps, then
// record by record until one does not read, each record done on a small document, which must
// keep its invariants. Objects of types 2 to 4 are probes whose record is the base part alone.

namespace {

constexpr int kMaxRecords = 500;

const std::string& JournalPath() {
    static const std::string path = [] {
        char folder[] = "/tmp/journal-fuzz-XXXXXX";
        if (!mkdtemp(folder)) __builtin_trap();
        static const std::string made = folder;
        // The journal and any picture a record unpacks go with the folder at the end.
        atexit([] { std::filesystem::remove_all(made); });
        return made + "/s.log";
    }();
    return path;
}

bool WriteJournal(const uint8_t* data, size_t size) {
    unlink(JournalPath().c_str());
    FILE* file = fopen(JournalPath().c_str(), "wb");
    if (!file) return false;
    const bool written = fwrite(data, 1, size, file) == size;
    fclose(file);
    return written;
}

void Replay(ProtocolFile& journal, RecordingDeviceContext& dc) {
    std::u16string document;
    if (!journal.ReadHeader(&document) || !journal.SkipHeaderEnd()) return;
    if (journal.CountSteps() < 0) __builtin_trap();
    auto layout = documenttest::BuildStyledLayout(R"("ab|c" T2x1["x"/"y"] "d{1}e")");
    ReplayContext context;
    context.pageWidth = 3000;
    context.pageHeight = 800;
    context.dc = &dc;
    context.tempPrefix = Utf8ToUtf16(JournalPath()) + u"~";
    std::string keyword;
    for (int i = 0; i < kMaxRecords && journal.ReadKeyword(&keyword); ++i) {
        std::unique_ptr<EditorOperation> record = MakeOperationOfKeyword(keyword);
        if (!record || !journal.ReadRecord(*record, 14, context)) return;
        layout->DoOperation(record.get());
        if (!Editor::CheckLayoutInvariants(*layout).empty()) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (documenttest::RegisterProbeObjectClasses(), true);
    (void)registered;
    static ScriptFakeEngine engine;
    static ScriptEngineScope scope(engine);
    static RecordingDeviceContext dc;
    if (!WriteJournal(data, size)) return 0;
    ProtocolFile journal(Utf8ToUtf16(JournalPath()));
    if (!journal.OpenForReading()) return 0;
    Replay(journal, dc);
    return 0;
}
