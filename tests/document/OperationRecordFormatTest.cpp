/*
 * Pins down the journal format of editing records, from single bytes to a whole session. Written
 * turns a record into bytes and Read does the reverse: it takes the keyword from the head, makes a
 * record of that class and lets it read the rest. The tests use this pair first on expected bytes,
 * then on filled records that are written, read and written again, then on damaged or cut bytes
 * that must be refused. The last test journals edits as they are made and replays them on a second
 * copy of the starting document.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "formula/glyphs/FontAttributeMask.h"
#include "formula/interface/ElementType.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/FragmentOperations.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/MarkOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/OperationOfKeyword.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/operations/ReplayContext.h"
#include "shell/operations/TypingOperations.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/ProbeObject.h"

// Journal records: the bytes each kind writes, reading them back, and what the reader refuses.

namespace {

using documenttest::BuildLayout;
using documenttest::BuildStyledLayout;
using documenttest::PrintLayout;
using Bytes = std::vector<uint8_t>;
using namespace std::string_view_literals;

// A plain literal ends at its first zero byte on the way to string_view. This is why zeros in the
// expected records are added as Bytes{0}, or written in a literal with the sv suffix.
Bytes Of(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Written(const EditorOperation& record) {
    MemoryStream stream;
    EXPECT_TRUE(record.Write(stream, 14)) << record.GetName();
    return stream.TakeData();
}

// What a journal reader does with one record: the head, a record of its class, the rest.
struct ReadBack {
    std::unique_ptr<EditorOperation> record;
    bool ok = false;
    // Kept apart from ok because a record can read successfully and still leave bytes behind,
    // which would put a reader of the next record in the wrong place.
    bool wholeConsumed = false;
};

// Gives a null record when the bytes do not start with '!' or the keyword is unknown. ok is false
// then too, so the refusal tests need only look at ok.
ReadBack Read(const Bytes& bytes, const ReplayContext& context = {}) {
    ReadBack result;
    std::string keyword;
    size_t at = 1;
    if (bytes.empty() || bytes[0] != '!') return result;
    while (at < bytes.size() && bytes[at] != '\r') keyword += static_cast<char>(bytes[at++]);
    result.record = MakeOperationOfKeyword(keyword);
    if (!result.record) return result;
    MemoryStream stream(bytes);
    // Here at is the position of '\r', and adding two skips the line end: for "!PASTE\r\n" it is 6
    // and reading starts at 8. A record cut inside its head may have no such position, so the
    // result is held to the length.
    stream.SeekTo(static_cast<int64_t>(std::min(at + 2, bytes.size())));
    result.ok = result.record->Read(stream, 14, context);
    result.wholeConsumed = stream.Tell() == stream.Length();
    return result;
}

// A snapshot of a caret deep in a formula, as captures make them.
void FillSnapshots(EditorOperation& record) {
    record.CursorBefore().Push(3, -1, 0);
    record.CursorBefore().Push(1, 2, 'S');
    record.CursorAfter().Push(4, 4, 0);
}

// The part that follows a record's own fields. An empty snapshot is the one byte 0xff, and the
// zero byte with its line end closes the list of the two.
const Bytes kEmptySnapshots =
    Of("!CursorTreeBefore=\xff\r\n!CursorTreeAfter=\xff\r\n") + Bytes{0} + Of("\r\n");

TEST(OperationRecordFormatTest, KindsAreWrittenByteForByte) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<EditorOperation>()> make;
        Bytes bytes;
    };
    // A field is its name between '!' and '=', the raw value and a line end; a zero byte with a
    // line end closes a list of fields. Numbers have the low byte first: 0x3b1 is b1 03, 300 is 2c
    // 01 00 00 and 1.5f is 00 00 c0 3f. Some values are left out at their default, such as
    // SpecChar 0 and an offset of -1. DO_OPTION and CREATE_OBJECT have a single field and no list
    // end before the snapshots, and the group mark and the undo and redo requests have no
    // snapshots either.
    const Case cases[] = {
        {"typed a", [] { return std::make_unique<TypeTextOperation>(u'a', false, 0); },
         Of("!TYPE_TEXT\r\n!WChar=a") + Bytes{0} + Of("\r\n!Inv=") + Bytes{0} + Of("\r\n") +
             Bytes{0} + Of("\r\n") + kEmptySnapshots},
        {"typed symbol", [] { return std::make_unique<TypeTextOperation>(u'\x3b1', true, 2); },
         Of("!TYPE_TEXT\r\n!WChar=") + Bytes{0xb1, 0x03} + Of("\r\n!Inv=") + Bytes{1} +
             Of("\r\n!SpecChar=") + Bytes{2, 0, 0, 0} + Of("\r\n") + Bytes{0} + Of("\r\n") +
             kEmptySnapshots},
        {"group mark", [] { return std::make_unique<NoOperation>(); }, Of("!NO_OPERATION\r\n\r\n")},
        {"undo request", [] { return std::make_unique<UndoOperation>(); },
         Of("!UNDO_OPERATION\r\n\r\n")},
        {"redo request", [] { return std::make_unique<RedoOperation>(); },
         Of("!REDO_OPERATION\r\n\r\n")},
        {"delete", [] { return std::make_unique<TypeDeleteOperation>(); },
         Of("!TYPE_DELETE\r\n") + kEmptySnapshots},
        {"paragraph format changing nothing",
         [] { return std::make_unique<ChangeParDataOperation>(); },
         Of("!CHANGE_PAR_DATA\r\n") + Bytes{0} + Of("\r\n") + kEmptySnapshots},
        {"paragraph offsets",
         [] { return std::make_unique<ChangeParDataOperation>(1.5f, -1, 300); },
         Of("!CHANGE_PAR_DATA\r\n!CoefInterval=") + Bytes{0, 0, 0xc0, 0x3f} +
             Of("\r\n!RightOffset=") + Bytes{0x2c, 1, 0, 0} + Of("\r\n") + Bytes{0} + Of("\r\n") +
             kEmptySnapshots},
        {"table", [] { return std::make_unique<CreateTableOperation>(2, 5); },
         Of("!CREATE_TABLE\r\n!Cols=") + Bytes{2, 0, 0, 0} + Of("\r\n!Rows=") + Bytes{5, 0, 0, 0} +
             Of("\r\n") + Bytes{0} + Of("\r\n") + kEmptySnapshots},
        {"alignment", [] { return std::make_unique<DoOptionOperation>(7); },
         Of("!DO_OPTION\r\n!DoOption=") + Bytes{7} + Of("\r\n") + kEmptySnapshots},
        {"paste without fragment", [] { return std::make_unique<PasteOperation>(); },
         Of("!PASTE\r\n") + Bytes{0} + Of("\r\n") + kEmptySnapshots},
        {"numbered formula",
         [] { return std::make_unique<CreateObjectOperation>(5, u"p", u"", u"", 3, 0); },
         Of("!CREATE_OBJECT\r\n!Parameter=") +
             Bytes{5, 1, 0, 0, 0, 'p', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0} + Of("\r\n") +
             kEmptySnapshots},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written(*c.make()), c.bytes) << c.name;
        const ReadBack back = Read(c.bytes);
        EXPECT_TRUE(back.ok && back.wholeConsumed) << c.name;
    }
}

// Each kind with values other than its defaults, snapshots, and an object or fragment where
// it can hold one.
std::vector<std::unique_ptr<EditorOperation>> FilledRecordOfEveryKind() {
    // Up to 9 the index of a record in this list equals its kind, and the tests below pick records
    // by index, such as 4 for the created object and 6 for the paste. A record put in between
    // would shift them.
    std::vector<std::unique_ptr<EditorOperation>> records;
    records.push_back(std::make_unique<NoOperation>());
    // A character whose bytes are the field marks and a line end.
    records.push_back(std::make_unique<TypeTextOperation>(u'\x0d0a', true, 0x213d));
    records.push_back(std::make_unique<TypeDeleteOperation>());
    records.push_back(std::make_unique<TypeBackspaceOperation>());
    records.push_back(
        std::make_unique<CreateObjectOperation>(6, u"/tmp/a b.png", u"/s/", u"_1~7", 0, 1));
    LOGFONTW font = MakeLogFont(u"Linux Libertine", -19, 700, true);
    records.push_back(std::make_unique<ChangeFontOperation>(
        font, 0x00ff00, true, false, FontAttributeMask::kFaceName | FontAttributeMask::kHeight));
    auto paste = std::make_unique<PasteOperation>();
    paste->SetFragment(BuildStyledLayout("\"x\u00b6y\" T2x1[\"a\"/\"\"] \"z\""));
    records.push_back(std::move(paste));
    records.push_back(std::make_unique<CreateTableOperation>(4, 1));
    MEObjectParameter element(12);
    element.FunctionName = u"log";
    element.BaseFlag = 1;
    element.Rows = 2;
    element.Columns = 3;
    element.SpecChar = 0x1ff;
    records.push_back(std::make_unique<InsertMEObjectOperation>(element));
    auto change = std::make_unique<ChangeFormulaObjectOperation>();
    // The formula object lives only until the end of this statement. That is enough because
    // SetObject keeps a copy.
    change->SetObject(documenttest::TypedFormula("x").get(), 0);
    records.push_back(std::move(change));
    records.push_back(std::make_unique<ChangeParDataOperation>(-1.0f, 0, -1));
    records.push_back(std::make_unique<DoOptionOperation>(3));
    records.push_back(std::make_unique<UndoOperation>());
    records.push_back(std::make_unique<RedoOperation>());
    documenttest::ProbeObject picture(Editor::kImageObject);
    records[2]->SetObject(&picture, 0);
    for (auto& record : records) FillSnapshots(*record);
    return records;
}

TEST(OperationRecordFormatTest, EveryKindReadsBackToTheSameRecord) {
    documenttest::RegisterProbeObjectClasses();
    std::vector<int> kinds;
    for (const auto& record : FilledRecordOfEveryKind()) {
        kinds.push_back(record->GetKind());
        const Bytes bytes = Written(*record);
        const ReadBack back = Read(bytes);
        ASSERT_TRUE(back.ok) << record->GetName();
        EXPECT_TRUE(back.wholeConsumed) << record->GetName();
        EXPECT_EQ(back.record->GetKind(), record->GetKind());
        // Writing the copy again compares all that the format carries in one go, without a getter
        // for each field.
        EXPECT_EQ(Written(*back.record), bytes) << record->GetName();
    }
    // Kinds 10 and 11 have no record, so the numbers jump from 9 to 12.
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15}));
}

TEST(OperationRecordFormatTest, ValuesBeyondTheClassicFieldsSurviveTheJournal) {
    const auto records = FilledRecordOfEveryKind();
    const ReadBack object = Read(Written(*records[4]));
    EXPECT_EQ(object.record->GetCreateParameter().captionSide, 1);
    EXPECT_EQ(object.record->GetCreateParameter().path, u"/tmp/a b.png");
    const ReadBack font = Read(Written(*records[5]));
    EXPECT_EQ(font.record->GetFontMask(),
              FontAttributeMask::kFaceName | FontAttributeMask::kHeight);
    EXPECT_EQ(std::u16string(font.record->GetFont()->lfFaceName), u"Linux Libertine");
    const ReadBack element = Read(Written(*records[8]));
    EXPECT_EQ(element.record->GetElementParameter().BaseFlag, 1);
    // The record was given 0x1ff; its low byte 0xff is what comes back.
    EXPECT_EQ(element.record->GetElementParameter().SpecChar, 0xff);
    const ReadBack typed = Read(Written(*records[1]));
    // Low byte first, these two values are the bytes 0a 0d and 3d 21, that is a line end turned
    // round and "=!". A reader that searched values for marks or line ends, instead of taking them
    // by length, would stop inside them.
    EXPECT_EQ(typed.record->GetChar(), u'\x0d0a');
    EXPECT_EQ(typed.record->GetSpecChar(), 0x213d);
}

TEST(OperationRecordFormatTest, APastedFragmentIsReadIntoALaidOutLayout) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    RecordingDeviceContext dc;
    ReplayContext context;
    context.pageWidth = 4000;
    context.pageHeight = 1000;
    context.dc = &dc;
    const auto records = FilledRecordOfEveryKind();
    // With a device context and a page size in the context, reading also lays the fragment out:
    // its width becomes the pageWidth of 4000 and it is up to date without a further call.
    const ReadBack back = Read(Written(*records[6]), context);
    ASSERT_TRUE(back.ok);
    Editor::Layout* fragment = back.record->GetFragment();
    ASSERT_NE(fragment, nullptr);
    EXPECT_EQ(PrintLayout(*fragment), PrintLayout(*records[6]->GetFragment()));
    EXPECT_EQ(fragment->GetWidth(), 4000);
    EXPECT_TRUE(fragment->IsUpToDate());
    EXPECT_EQ(Editor::CheckLayoutInvariants(*fragment), "");
}

// Bytes of the record with the first occurrence of what replaced by with.
Bytes Replaced(Bytes bytes, std::string_view what, const Bytes& with) {
    const Bytes pattern = Of(what);
    auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end()) << what;
    at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(pattern.size()));
    bytes.insert(at, with.begin(), with.end());
    return bytes;
}

TEST(OperationRecordFormatTest, TheReaderRefusesWhatItsWriterDoesNotWrite) {
    const Bytes typed = Written(TypeTextOperation(u'a', false, 0));
    const Bytes object = Written(CreateObjectOperation(2, u"x", u"", u"", 0, 0));
    ChangeFormulaObjectOperation withObject;
    withObject.SetObject(documenttest::TypedFormula("x").get(), 0);
    const Bytes formulaRecord = Written(withObject);
    // The three records must be readable as written, or a refusal below could have a cause other
    // than the changed bytes.
    for (const Bytes* whole : {&typed, &object, &formulaRecord}) ASSERT_TRUE(Read(*whole).ok);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The damage is small, so that a particular check has to catch it. In the huge count the four
    // bytes after the type become ff ff ff 7f, a text of 2147483647 characters that the stream
    // cannot hold. Putting 1 in place of the 0xff of a snapshot takes away its end, so the bytes
    // after it no longer start a new field. Object type 1 is readable, as the check above shows,
    // while 0 and 7 must be refused.
    const Case cases[] = {
        {"field without line end", Replaced(typed, "\r\n!Inv", Of("\n\r!Inv"))},
        {"unknown field", Replaced(typed, "!Inv=", Of("!Inw="))},
        {"field name without end", Of("!TYPE_TEXT\r\n!") + Bytes(200, 'W')},
        {"list without a field", Replaced(typed, "!WChar=a", Bytes{0})},
        {"list end without line end", Replaced(typed, "\r\n!Cursor", Of("\r\r!Cursor"))},
        {"base part without snapshot", Replaced(typed, "!CursorTreeBefore", Of("\x01"))},
        {"unknown base field", Replaced(typed, "CursorTreeAfter", Of("CursorTreeAft"))},
        {"snapshot without its end",
         Replaced(typed, "=\xff\r\n!CursorTreeAfter", Of("=\x01\r\n!CursorTreeAfter"))},
        {"single field of another name", Replaced(object, "Parameter", Of("DoOption"))},
        {"huge text count", Replaced(object, "=\x02\x01", Bytes{'=', 2, 0xff, 0xff, 0xff, 0x7f})},
        {"object type 0", Replaced(formulaRecord, "ExtObj=\x01", Of("ExtObj=") + Bytes{0})},
        {"object type 7", Replaced(formulaRecord, "ExtObj=\x01", Of("ExtObj=\x07"))},
        {"bare record with other line end", Of("!NO_OPERATION\r\n\n\r")},
    };
    for (const Case& c : cases) EXPECT_FALSE(Read(c.bytes).ok) << c.name;
}

TEST(OperationRecordFormatTest, EveryCutRecordIsRefused) {
    documenttest::RegisterProbeObjectClasses();
    for (const auto& record : FilledRecordOfEveryKind()) {
        const Bytes bytes = Written(*record);
        // Every shorter length is tried, from nothing up to one byte less than the whole, so a cut
        // may fall in the head, in a value or in the last line end. When "!PASTE" is all that is
        // left the keyword is still found, and it is the record's own Read that has to fail at the
        // end of the stream.
        for (size_t size = 0; size < bytes.size(); ++size) {
            const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
            ASSERT_FALSE(Read(cut).ok) << record->GetName() << " cut at " << size;
        }
    }
}

TEST(OperationRecordFormatTest, FlagsAreTrueOnlyForTheByteOne) {
    const Bytes font = Written(ChangeFontOperation(LOGFONTW{}, 0, false, true, -1));
    // The sv suffix makes the zero byte part of the pattern, 11 characters in all. Without it the
    // 2 would be put in front of the old zero instead of replacing it.
    const ReadBack two = Read(Replaced(font, "!WithText=\x00"sv, Of("!WithText=\x02")));
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(two.record->GetWithText(), 0);
    EXPECT_EQ(two.record->GetWithFormula(), 1);
    // A later field overwrites an earlier one.
    const ReadBack twice =
        Read(Replaced(font, "!Mask=", Of("!WithText=") + Bytes{1} + Of("\r\n!Mask=")));
    ASSERT_TRUE(twice.ok);
    // The record now has WithText twice, first 0 and then 1, and the 1 counts.
    EXPECT_EQ(twice.record->GetWithText(), 1);
}

// Takes the place of the window behind RecordedEdits: a record it is told of goes straight onto
// the end of one stream, and the other notices are dropped.
class JournalStream : public EditObserver {
public:
    void JournalOperation(EditorOperation& operation) override {
        ASSERT_TRUE(operation.Write(journal, 14));
    }
    void SetModified(bool) override {}
    void RequestScrollToCaret() override {}
    void Invalidate() override {}

    MemoryStream journal;
};

TEST(OperationRecordFormatTest, AJournalOfEditsRedoneOnTheStartingDocumentGivesTheSameDocument) {
    ScriptFakeEngine engine;
    ScriptEngineScope scope(engine);
    RecordingDeviceContext dc;
    // Both the edited and the replayed document are built from this text, caret included, since
    // edits such as typing act at the caret.
    const char* start = R"("ab|c" T2x1["x"/"y"] "d")";
    auto layout = BuildStyledLayout(start);
    OperationHistory history;
    JournalStream observer;
    RecordedEdits edits(*layout, history, observer);
    edits.TypeChar(u'x', 0, 0, true);
    edits.TypeChar(u'!', 0, 0, false);
    edits.TypeEnter(true);
    edits.TypeBackspace(true);
    edits.TypeBackspace(false);
    auto pasted = BuildStyledLayout(R"("p" T1x1["q"] "r")");
    Editor::FragmentInsertParams params;
    params.fragment = pasted.get();
    edits.InsertFragment(params, true);
    const auto doRecorded = [&](std::unique_ptr<EditorOperation> record) {
        // The caret has to be captured before the operation can move it, and Record comes last
        // because it takes the record over.
        record->CaptureCursorBefore(layout.get());
        layout->DoOperation(record.get());
        edits.Record(std::move(record));
    };
    edits.PushUndoBoundary();
    doRecorded(std::make_unique<ChangeParDataOperation>(1.5f, 20, -1));
    edits.PushUndoBoundary();
    doRecorded(std::make_unique<DoOptionOperation>(8));
    edits.PushUndoBoundary();
    doRecorded(std::make_unique<ChangeFontOperation>(MakeLogFont(u"Arial", -20, 700), 0xff, true,
                                                     false, FontAttributeMask::kWeight));
    edits.PushUndoBoundary();
    doRecorded(std::make_unique<CreateObjectOperation>(1, u"", u"", u"", 0, 0));
    MEObjectParameter fraction(ElementType::kFraction);
    // There is no boundary before this one: the fraction goes into the formula made just above and
    // belongs to the same undo step.
    doRecorded(std::make_unique<InsertMEObjectOperation>(fraction));
    edits.TypeChar(u'7', 0, 0, true);
    const std::string withFormula = PrintLayout(*layout);
    edits.SelectAll();
    edits.DeleteSelection();
    edits.TypeChar(u'=', 0, 0, true);
    const std::string edited = PrintLayout(*layout);
    // Guards the test itself: if these last edits had changed nothing, a replay could skip them
    // unnoticed.
    EXPECT_NE(withFormula, edited);

    auto replayed = BuildStyledLayout(start);
    ReplayContext context;
    context.pageWidth = 4000;
    context.pageHeight = 1000;
    context.dc = &dc;
    MemoryStream& journal = observer.journal;
    // Writing left the position at the end of the stream, where the loop below would find nothing
    // to read.
    journal.SeekTo(0);
    int records = 0;
    while (!journal.IsEof()) {
        std::string keyword;
        char c = 0;
        ASSERT_EQ(journal.Read(&c, 1), 1);
        // Records follow each other with nothing between them, so this check also shows that the
        // record before consumed exactly its own bytes.
        ASSERT_EQ(c, '!');
        while (journal.Read(&c, 1) == 1 && c != '\r') keyword += c;
        // The loop above has consumed the '\r'. This skips the '\n' and leaves the record's Read
        // just behind the head.
        journal.SeekBy(1);
        auto record = MakeOperationOfKeyword(keyword);
        ASSERT_NE(record, nullptr) << keyword;
        ASSERT_TRUE(record->Read(journal, 14, context)) << keyword;
        ASSERT_EQ(replayed->DoOperation(record.get()), 1) << keyword << " " << records;
        // Checked after each record, so a broken layout is reported with the keyword that led to
        // it.
        ASSERT_EQ(Editor::CheckLayoutInvariants(*replayed), "") << keyword;
        ++records;
    }
    EXPECT_EQ(PrintLayout(*replayed), edited);
}

}  // namespace
