/*
 * Turns four scripted editing sessions into journal files when asked to, and checks that the
 * stored files can be read and applied from header to last record. A seed's edit function works on
 * a Session, whose RecordedEdits hands operations to FileJournal, which appends them to a
 * ProtocolFile. The reading half goes the other way: a keyword selects the operation, the record
 * fills it and the layout carries it out. Both halves begin with kFuzzDocument, so the records
 * meet the document they were made for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "formula/interface/ElementType.h"
#include "platform/LogFont.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "platform/Utf16.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/MarkOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/OperationOfKeyword.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/ReplayContext.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeObject.h"
#include "support/ScratchFolder.h"

// The seed journals of the journal fuzz target are sessions of real edits on the document the
// target replays onto. With VELMORA_WRITE_JOURNAL_SEEDS set the test writes them anew; always
// it checks that every seed reads back record by record to its end.

namespace {

using shelltest::ReadBytes;
using shelltest::ScratchFolder;
using shelltest::WriteBytes;

// Seed names are appended directly, so the slash at the end has to stay.
const std::string kSeedFolder = std::string(VELMORA_SOURCE_DIR) + "/fuzz/corpus/journal/";
// The document the fuzz target replays onto.
constexpr const char* kFuzzDocument = R"("ab|c" T2x1["x"/"y"] "d{1}e")";

class FileJournal : public EditObserver {
public:
    explicit FileJournal(ProtocolFile& file) : file_(file) {}
    void JournalOperation(EditorOperation& operation) override {
        EXPECT_TRUE(file_.AppendRecord(operation, 14));
    }
    void SetModified(bool) override {}
    void RequestScrollToCaret() override {}
    void Invalidate() override {}

private:
    ProtocolFile& file_;
};

struct Session {
    // Inside the initializers the names mean the constructor's parameters, not the members. That
    // is why edits can be given journal although the member journal is set after it.
    Session(Editor::Layout& layout, OperationHistory& history, FileJournal& journal)
        : layout(layout), edits(layout, history, journal), journal(journal) {}

    // A command as the executor carries it out, then recorded.
    void Do(std::unique_ptr<EditorOperation> record) {
        // The boundary comes before the command, so that each command starts an undo step of its
        // own.
        edits.PushUndoBoundary();
        // Has to come before DoOperation, which may move the caret.
        record->CaptureCursorBefore(&layout);
        layout.DoOperation(record.get());
        // Gives up ownership of the record, so the layout must have used it by now.
        edits.Record(std::move(record));
    }

    Editor::Layout& layout;
    RecordedEdits edits;
    FileJournal& journal;
};

struct Seed {
    const char* name;
    void (*edit)(Session&);
};

// A name here is also the seed's file name in the corpus, so a renamed entry needs its file
// written anew. The lambdas capture nothing, because only such lambdas convert to the function
// pointer in Seed.
const Seed kSeeds[] = {
    {"typing",
     [](Session& s) {
         s.edits.TypeChar(u'x', 0, 0, true);
         s.edits.TypeChar(u'y', 0, 0, false);
         s.edits.TypeEnter(true);
         s.edits.TypeBackspace(true);
         s.edits.DeleteRange(true);
         UndoOperation undo;
         RedoOperation redo;
         // The undo and the redo go straight to the file and are not carried out on this layout;
         // the session needs them only as records.
         s.journal.JournalOperation(undo);
         s.journal.JournalOperation(redo);
     }},
    {"paste",
     [](Session& s) {
         auto fragment = documenttest::BuildStyledLayout(R"("p" T1x1["q"] "r{2}")");
         Editor::FragmentInsertParams params;
         // params holds a plain pointer, so fragment has to live until InsertFragment has
         // returned.
         params.fragment = fragment.get();
         s.edits.InsertFragment(params, true);
         s.edits.SelectAll();
         s.edits.DeleteSelection();
         s.edits.TypeChar(u'z', 0, 0, true);
     }},
    {"formats",
     [](Session& s) {
         s.Do(std::make_unique<ChangeParDataOperation>(2.0f, 100, 50));
         s.Do(std::make_unique<DoOptionOperation>(7));
         s.Do(std::make_unique<ChangeFontOperation>(MakeLogFont(u"Arial", -20, 700), 0xff, true,
                                                    true, -1));
         s.Do(std::make_unique<CreateTableOperation>(2, 3));
         s.Do(std::make_unique<DoOptionOperation>(1));
     }},
    {"formula",
     [](Session& s) {
         s.Do(std::make_unique<CreateObjectOperation>(1, u"", u"", u"", 0, 0));
         MEObjectParameter matrix(ElementType::kMatrix);
         matrix.Rows = 2;
         matrix.Columns = 2;
         s.Do(std::make_unique<InsertMEObjectOperation>(matrix));
         s.edits.TypeChar(u'7', 0, 0, false);
         s.edits.TypeBackspace(true);
     }},
};

TEST(JournalSeedTest, SeedJournalsReadBackToTheirEnd) {
    documenttest::RegisterProbeObjectClasses();
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    RecordingDeviceContext dc;
    // Only the presence of the variable counts, not its value. Writing comes before the reading
    // loop, so a run that writes the seeds also checks the new files.
    if (getenv("VELMORA_WRITE_JOURNAL_SEEDS")) {
        for (const Seed& seed : kSeeds) {
            ScratchFolder scratch;
            ProtocolFile file(Utf8ToUtf16(scratch / "s.log"));
            ASSERT_TRUE(file.Create(u""));
            auto layout = documenttest::BuildStyledLayout(kFuzzDocument);
            OperationHistory history;
            FileJournal journal(file);
            Session session(*layout, history, journal);
            seed.edit(session);
            // The journal is closed before its bytes are copied into the corpus, so that the copy
            // holds the finished file.
            file.Close();
            WriteBytes(kSeedFolder + seed.name, ReadBytes(scratch / "s.log"));
        }
    }
    ReplayContext context;
    context.pageWidth = 3000;
    context.pageHeight = 800;
    context.dc = &dc;
    for (const Seed& seed : kSeeds) {
        ProtocolFile file(Utf8ToUtf16(kSeedFolder + seed.name));
        ASSERT_TRUE(file.OpenForReading()) << seed.name;
        std::u16string document;
        ASSERT_TRUE(file.ReadHeader(&document));
        ASSERT_TRUE(file.SkipHeaderEnd());
        auto layout = documenttest::BuildStyledLayout(kFuzzDocument);
        std::string keyword;
        int records = 0;
        // Each record must be read in full before the next keyword can be found, so an unknown
        // keyword or a failed read ends the test at once.
        while (file.ReadKeyword(&keyword)) {
            auto record = MakeOperationOfKeyword(keyword);
            ASSERT_NE(record, nullptr) << seed.name;
            // The 14 matches the one FileJournal passes to AppendRecord; the two have to change
            // together.
            ASSERT_TRUE(file.ReadRecord(*record, 14, context)) << seed.name << " " << keyword;
            EXPECT_EQ(layout->DoOperation(record.get()), 1) << seed.name << " " << keyword;
            ++records;
        }
        // The loop also ends quietly when the first keyword cannot be read, so a lower bound is
        // needed to notice a seed that yields too few records.
        EXPECT_GT(records, 3) << seed.name;
        EXPECT_GT(file.CountSteps(), 1) << seed.name;
    }
}

}  // namespace
