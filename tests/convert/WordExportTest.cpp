/*
 * Runs the Word export against a recorder that stands in for Word, and checks the log of calls it
 * leaves, either whole or by searching it for parts. A test builds a layout from a spec or with
 * HandText, changes the fixture's settings if it needs to, and then exports; the settings are read
 * at that moment, so changes have to come first. Expected logs are joined by S from shared pieces
 * for the start, the formats, the fonts and the end. Some tests also look at the outcome, the
 * failure text, the progress reports and the scratch folder that the pictures pass through.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "convert/WordExport.h"
#include "convert/WordRecorder.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedFormulaObject.h"
#include "document/objects/ScribedImageObject.h"
#include "pictures/DibPictureWriter.h"
#include "pictures/ImageObject.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "platform/Utf16.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/ProbeObject.h"
#include "support/ScratchFolder.h"
#include "support/WordTestKit.h"

// The Word export's calls for documents of every block and object kind, in the order Word gets
// them; stopping, failing Word, and the temporary pictures.

namespace {

namespace fs = std::filesystem;
using documenttest::BuildStyledLayout;

// The cast is unchecked: the layout's first element has to be a text block, as it is for specs
// that begin with a quoted paragraph.
Editor::Text& FirstText(Editor::Layout& layout) {
    return static_cast<Editor::Text&>(*layout.GetElement(0));
}

// The calls joined by " | ", without the start every export makes.
std::string Calls(const WordRecorder& word) {
    std::string out;
    for (size_t i = 0; i < word.Log().size(); ++i) {
        if (!out.empty()) out += " | ";
        out += word.Log()[i];
    }
    return out;
}

class WordExportTest : public testing::Test {
protected:
    WordExportTest() {
        RegisterDibPictureWriter();
        folder_ = fs::path(scratch_.Path());
        // The prefix is a path with the start of a file name, so the first picture is
        // s1-~temp1.png inside the scratch folder.
        settings.picturePrefix = Utf8ToUtf16((folder_ / "s1-").string());
    }

    WordExport::Outcome Export(Editor::Layout& layout, WordRecorder& word,
                               const WordExport::Progress& progress = {}) {
        // A new exporter for each run takes the settings as they are now, which lets a test change
        // them between two exports.
        WordExport exporter(settings);
        std::string failure;
        const WordExport::Outcome outcome = exporter.Run(word, layout, progress, &failure);
        // Copied after every run, successful or not, so no message of an earlier export is left
        // behind.
        lastFailure = failure;
        return outcome;
    }

    // The outcome is dropped here; a test that cares about it calls Export itself.
    std::string CallsOf(Editor::Layout& layout) {
        WordRecorder word;
        Export(layout, word);
        return Calls(word);
    }

    WordExport::Settings settings;
    std::string lastFailure;
    shelltest::ScratchFolder scratch_;
    fs::path folder_;
};

// These pieces end with the separator so that S can put them one after another; kEnd closes the
// log and so has none.
constexpr char kStart[] = "Documents.Add | Selection.LanguageID=1033 | TypeBackspace | ";
constexpr char kEnd[] = "Document.UndoClear | Application.Visible=1 | Document.Activate";
constexpr char kTimes12[] =
    "Font.Name=Times New Roman | Font.Size=12 | Font.Bold=0 | Font.Italic=0 | "
    "Font.Underline=0 | Font.Color=000000 | ";
// The format of a paragraph block's first paragraph, and of a paragraph after an end.
constexpr char kFirstFormat[] =
    "ParagraphFormat.Alignment=0 | ParagraphFormat.OpenUp | ParagraphFormat.Space1 | "
    "ParagraphFormat.LeftIndent=0 | ParagraphFormat.RightIndent=0 | Selection.ParagraphFormat= | ";
// After a paragraph end the indents follow the assignment to the selection, while in kFirstFormat
// they come before it. The logs are compared as text, so the two orders need two constants.
constexpr char kNextFormat[] =
    "ParagraphFormat.Alignment=0 | ParagraphFormat.OpenUp | ParagraphFormat.Space1 | "
    "Selection.ParagraphFormat= | ParagraphFormat.LeftIndent=0 | ParagraphFormat.RightIndent=0 | ";
// The cells of the printed form carry a format without face or size.
constexpr char kCellFont[] =
    "Font.Size=0 | Font.Bold=0 | Font.Italic=0 | Font.Underline=0 | Font.Color=000000 | ";
constexpr char kTableFormat[] =
    "Borders.InsideLineStyle=1 | Borders.OutsideLineStyle=1 | Table.Borders= | "
    "Table.TopPadding=5 | Table.BottomPadding=5 | Table.LeftPadding=5 | Table.RightPadding=5 | "
    "Table.AutoFitBehavior(1) | ";

// Taking string views lets literals, the constants above and std::string values stand in one list;
// they are read before the call returns, so temporaries are fine.
std::string S(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out += part;
    return out;
}

// The spec gives columns before rows, but Tables.Add takes rows first, so T2x3 becomes
// Tables.Add(3,2). Its six cells give six moves right, the last of which leaves the table before
// the columns are fitted. An empty cell gets a bare TypeText() with no paragraph format or font.
TEST_F(WordExportTest, BlocksAreTypedInOrderWithTheirFormats) {
    struct Case {
        const char* name;
        const char* spec;
        std::string calls;
    };
    const Case cases[] = {
        {"an empty document gets the language and the first backspace", "\"\"",
         S({kStart, "TypeText() | ", kEnd})},
        {"paragraphs", "\"ab\u00b6cd\"",
         S({kStart, "TypeText() | ", kFirstFormat, kTimes12, "TypeText(ab) | TypeParagraph | ",
            kNextFormat, kTimes12, "TypeText(cd) | ", kEnd})},
        {"a table of 2 columns and 3 rows, a move right after each cell",
         "\"\" T2x3[\"a\"/\"\"/\"\"/\"\"/\"\"/\"f\"] \"\"",
         S({kStart, "TypeText() | Tables.Add(3,2) | ", kTableFormat, "TypeText() | ", kFirstFormat,
            kCellFont,
            "TypeText(a) | MoveRight | TypeText() | MoveRight | TypeText() | MoveRight | "
            "TypeText() | MoveRight | TypeText() | MoveRight | TypeText() | ",
            kFirstFormat, kCellFont,
            "TypeText(f) | MoveRight | Table.Columns.AutoFit | TypeText() | ", kEnd})},
    };
    for (const Case& c : cases) {
        auto layout = BuildStyledLayout(c.spec);
        EXPECT_EQ(CallsOf(*layout), c.calls) << c.name;
    }
}

// Paragraph blocks built by hand: symbols with their levels, style runs, paragraph records.
struct Run {
    LOGFONTW font;
    COLORREF color;
    // Counted in symbols, paragraph ends included: "a\rb\rc\rd" needs 7. The runs of one text
    // together cover all its symbols.
    int length;
};

std::unique_ptr<Editor::Layout> HandText(std::u16string_view symbols, std::vector<int> levels,
                                         std::vector<Run> runs,
                                         std::vector<Editor::Text::TParagraphInfo> paragraphs) {
    auto layout = BuildStyledLayout("\"\"");
    Editor::Text& text = FirstText(*layout);
    for (size_t i = 0; i < symbols.size(); ++i) {
        // Levels may be fewer than the symbols; those without one get level 0, so a plain
        // left-to-right text can pass an empty list.
        text.AppendSymbolRecord({symbols[i], i < levels.size() ? levels[i] : 0});
    }
    // The empty layout brings a style and paragraph records of its own. They are removed so that
    // the given runs and records alone describe the symbols.
    text.RemoveStyle(0);
    for (const Run& run : runs) {
        Editor::TextStyle style;
        style.font = run.font;
        style.color = run.color;
        style.length = run.length;
        text.AppendStyle(style);
    }
    text.ClearParagraphs();
    for (const auto& info : paragraphs) text.AppendParagraph(info);
    return layout;
}

// A negative height is the character height in pixels. At 96 pixels to the inch, 16 pixels are 16
// * 72 / 96 = 12 points, the size kTimes12 expects.
LOGFONTW Times(int height = -16, int weight = FW_NORMAL) {
    return MakeLogFont(u"Times New Roman", height, weight);
}

TEST_F(WordExportTest, ParagraphFormatsGiveWordsSpacingAlignmentAndIndents) {
    // One record for each of the four paragraphs: alignment, line spacing, left and right indent.
    // Spacing 1.2 comes out as Space1, 1.5 as Space15 and 2.0 as Space2, each after OpenUp, while
    // 0.8, being below one line, gives CloseUp.
    auto layout = HandText(u"a\rb\rc\rd", {}, {{Times(), 0, 7}},
                           {{1, 1.2f, 10, 20}, {2, 1.5f, 0, 0}, {0, 0.8f, 0, 0}, {7, 2.0f, 3, 0}});
    const std::string calls = CallsOf(*layout);
    // Only the format calls are looked for, since the fonts and the typed letters stand between
    // them in the log.
    for (const char* part : {
             "ParagraphFormat.Alignment=1 | ParagraphFormat.OpenUp | ParagraphFormat.Space1 | "
             "ParagraphFormat.LeftIndent=10 | ParagraphFormat.RightIndent=20 | "
             "Selection.ParagraphFormat= | ",
             "TypeParagraph | ParagraphFormat.Alignment=2 | ParagraphFormat.OpenUp | "
             "ParagraphFormat.Space15 | Selection.ParagraphFormat= | ",
             "TypeParagraph | ParagraphFormat.Alignment=0 | ParagraphFormat.CloseUp | "
             "Selection.ParagraphFormat= | ",
             // An alignment Word does not know is left.
             "TypeParagraph | ParagraphFormat.Alignment=0 | ParagraphFormat.OpenUp | "
             "ParagraphFormat.Space2 | Selection.ParagraphFormat= | "
             "ParagraphFormat.LeftIndent=3 | ParagraphFormat.RightIndent=0 | ",
         }) {
        EXPECT_NE(calls.find(part), std::string::npos) << part << "\nin " << calls;
    }
}

// Weight 700 gives bold and 400 does not. The run without a face gets no Font.Name call, but its
// size, style and colour are still set and its letter is still typed.
TEST_F(WordExportTest, RunsAreTypedInTheirFontsAndARunWithoutFaceKeepsItsText) {
    LOGFONTW italic = MakeLogFont(u"Arial", -21, 400);
    italic.lfItalic = 1;
    italic.lfUnderline = 1;
    LOGFONTW faceless = Times();
    faceless.lfFaceName[0] = 0;
    auto layout = HandText(u"abcd", {},
                           {{Times(-16, 700), 0x0000FF, 1},
                            {Times(-16, 400), 0, 1},
                            {italic, 0x123456, 1},
                            {faceless, 0, 1}},
                           {{}});
    EXPECT_EQ(CallsOf(*layout),
              S({kStart, "TypeText() | ", kFirstFormat,
                 "Font.Name=Times New Roman | Font.Size=12 | Font.Bold=1 | Font.Italic=0 | "
                 "Font.Underline=0 | Font.Color=0000FF | TypeText(a) | ",
                 kTimes12, "TypeText(b) | ",
                 // 21 pixels are 15.75 points, which Word holds as 16.
                 "Font.Name=Arial | Font.Size=16 | Font.Bold=0 | Font.Italic=1 | "
                 "Font.Underline=1 | Font.Color=123456 | TypeText(c) | ",
                 "Font.Size=12 | Font.Bold=0 | Font.Italic=0 | Font.Underline=0 | "
                 "Font.Color=000000 | TypeText(d) | ",
                 kEnd}));
}

TEST_F(WordExportTest, NeutralsInsideRightToLeftTextAreTypedAloneInTheOtherDirection) {
    // Hebrew letters at level 1 with a blank between them, then a Latin word at level 0 with
    // its blank.
    auto layout = HandText(u"\u05d0 \u05d1x y", {1, 1, 1, 0, 0, 0}, {{Times(), 0, 6}}, {{}});
    // The font is set once more after each change of direction, so the blank has its own font
    // calls and the text after it starts with them again.
    const std::string neutral = S({"RtlRun | ", kTimes12, "TypeText( ) | LtrRun | "});
    EXPECT_EQ(CallsOf(*layout),
              S({kStart, "TypeText() | ", kFirstFormat, kTimes12, "TypeText(\u05d0) | ", neutral,
                 kTimes12, "TypeText(\u05d1x y) | ", kEnd}));

    // With the document itself right-to-left the two switches change places: LtrRun goes before
    // the blank and RtlRun after it.
    settings.rightToLeft = true;
    const std::string calls = CallsOf(*layout);
    // Searching backwards from position 0 can match only at the start, so this tests the log's
    // beginning. The calls type a letter, end the paragraph, step back and delete the letter, then
    // return to the new paragraph.
    EXPECT_EQ(calls.rfind("Documents.Add | Selection.LanguageID=1033 | TypeText(\u05d0) | "
                          "TypeParagraph | MoveLeft | TypeBackspace | MoveRight | ",
                          0),
              0u)
        << calls;
    EXPECT_NE(calls.find(S({"LtrRun | ", kTimes12, "TypeText( ) | RtlRun | "})), std::string::npos)
        << calls;
    // The paragraph direction is set at the end over the whole text; the move right then drops
    // that selection before the document is shown.
    EXPECT_NE(calls.find("WholeStory | RtlPara | MoveRight | " + std::string(kEnd)),
              std::string::npos)
        << calls;
}

TEST_F(WordExportTest, RightToLeftTablesFillEachRowFromItsLastColumn) {
    settings.rightToLeft = true;
    auto layout = BuildStyledLayout("\"\" T2x2[\"a\"/\"b\"/\"c\"/\"d\"] \"\"");
    std::string typed;
    WordRecorder word;
    Export(*layout, word);
    for (const std::string& call : word.Log()) {
        // "TypeText(" has 9 characters, so a call with one ASCII letter is 11 long and the letter
        // is at index 9. The empty TypeText() has 10, and a Hebrew letter takes two bytes and
        // makes 12, so both are passed over.
        if (call.size() == 11 && call.rfind("TypeText(", 0) == 0) typed += call[9];
    }
    // The first row a, b is typed as b, a and the second row c, d as d, c; the rows themselves
    // keep their order.
    EXPECT_EQ(typed, "badc");
}

// The calls with the field codes and the fonts of objects left out.
std::string ObjectCalls(const WordRecorder& word) {
    std::string out;
    for (const std::string& call : word.Log()) {
        // The dot in "Table." matters: it drops the padding and fitting calls but keeps
        // Tables.Add, which shows where a table begins.
        if (call.rfind("Font.", 0) == 0 || call.rfind("ParagraphFormat.", 0) == 0 ||
            call.rfind("Table.", 0) == 0 || call.rfind("Borders.", 0) == 0 || call == "ItalicRun" ||
            call == "Selection.ParagraphFormat=") {
            continue;
        }
        if (!out.empty()) out += " | ";
        out += call;
    }
    return out;
}

TEST_F(WordExportTest, ObjectsBecomeFieldsPicturesAndSmallTables) {
    auto layout = wordtest::ObjectDocument();
    WordRecorder word;
    word.SetPageWidth(100.9f);
    settings.spaceWidth = 4;
    ASSERT_EQ(Export(*layout, word), WordExport::Outcome::kDone);
    const std::string prefix = Utf16ToUtf8(settings.picturePrefix);
    const std::string field =
        "Application.Keyboard(1033) | TypeText( x) | Fields.Add | TypeText(EQ ) | "
        "TypeText(x) | Fields.Update | MoveRight | MoveLeft | TypeBackspace | MoveRight | "
        "Application.Keyboard(1033) | Selection.LanguageID=1033 | TypeText( ) | ";
    const auto fieldOf = [&](const char* letter) {
        std::string f = field;
        // The earlier "TypeText( x)" has a blank inside the bracket, so the search passes it and
        // finds the field's code. The 11 is the length of "TypeText(x)".
        f.replace(f.find("TypeText(x)"), 11, std::string("TypeText(") + letter + ")");
        return f;
    };
    // The spaces that centre a numbered formula on the page of 100 points.
    const std::string padding = "TypeText(          ) | ";
    EXPECT_EQ(ObjectCalls(word),
              S({"Documents.Add | Selection.LanguageID=1033 | TypeBackspace | TypeText() | ",
                 fieldOf("x"), "InlineShapes.AddPicture(", prefix, "~temp1.png) | ",
                 // The number line drew no picture: it is left out, its number used.
                 padding, fieldOf("a"), padding, "TypeText() | TypeText((1.1)) | ",
                 "TypeText() | TypeText((1.1)) | ", padding, fieldOf("a"), padding,
                 "Tables.Add(2,1) | InlineShapes.AddPicture(", prefix,
                 "~temp3.png) | MoveRight | MoveRight | TypeText() | TypeText(B) | MoveRight | "
                 "MoveRight | ",
                 "Tables.Add(2,1) | TypeText() | TypeText(A) | MoveRight | MoveRight | "
                 "InlineShapes.AddPicture(",
                 prefix, "~temp4.png) | MoveRight | MoveRight | ", "TypeText(.) | ", kEnd}));
    // Each picture file went as soon as Word had it.
    EXPECT_TRUE(fs::is_empty(folder_));
}

// Formulas draw files here too, so they take picture numbers: three formulas, three pictures and
// the number line make seven. In the field mode formulas take none, which is why that log has only
// 1, 3 and 4 in its file names.
TEST_F(WordExportTest, FormulasBecomePicturesInThePictureMode) {
    auto layout = wordtest::ObjectDocument();
    settings.mode = WordExport::kPicturesMode;
    WordRecorder word;
    Export(*layout, word);
    const std::string calls = ObjectCalls(word);
    EXPECT_EQ(calls.find("Fields.Add"), std::string::npos) << calls;
    // The number line (3) drew none.
    for (const int picture : {1, 2, 4, 5, 6, 7}) {
        EXPECT_NE(calls.find("~temp" + std::to_string(picture) + ".png"), std::string::npos)
            << picture << " in " << calls;
    }
}

TEST_F(WordExportTest, AnOldFileInThePlaceOfAPictureThatWasNotDrawnIsNotTaken) {
    auto layout = BuildStyledLayout("\"{4}\"");
    const fs::path stale = folder_ / "s1-~temp1.png";
    // The stream is a temporary, so the file is written and closed before the export begins. It
    // has exactly the name the export gives its first picture.
    std::ofstream(stale) << "an old picture";
    WordRecorder word;
    Export(*layout, word);
    EXPECT_EQ(Calls(word).find("AddPicture"), std::string::npos) << Calls(word);
    // The old file has to be gone as well, not merely left out of the document.
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(WordExportTest, NumberedFormulasArePaddedOnlyWhereThePageHasRoom) {
    for (const float pageWidth : {0.0f, 5.0f}) {
        auto layout = wordtest::ObjectDocument();
        WordRecorder word;
        word.SetPageWidth(pageWidth);
        Export(*layout, word);
        // Two blanks are searched for because each field already types single ones, as in
        // "TypeText( x)" and "TypeText( )".
        EXPECT_EQ(Calls(word).find("TypeText(  "), std::string::npos) << pageWidth;
    }
    auto layout = wordtest::ObjectDocument();
    // A space without width gives no count of spaces to fill the page with, so the formulas have
    // to go in unpadded.
    settings.spaceWidth = 0;
    WordRecorder word;
    Export(*layout, word);
    EXPECT_EQ(Calls(word).find("TypeText(  "), std::string::npos);
}

TEST_F(WordExportTest, CancellingStopsTheExportAndDiscardsTheDocument) {
    auto layout = HandText(u"abc", {}, {{Times(), 0, 1}, {Times(), 0, 1}, {Times(), 0, 1}}, {{}});
    std::vector<int> reports;
    WordRecorder word;
    const auto outcome = Export(*layout, word, [&](int percent) {
        reports.push_back(percent);
        // The first report lets the export go on and the second stops it. With three runs the
        // reports are 0 and then 33, after one run of three.
        return reports.size() < 2;
    });
    EXPECT_EQ(outcome, WordExport::Outcome::kStopped);
    EXPECT_EQ(reports, (std::vector<int>{0, 33}));
    EXPECT_EQ(word.Log().back(), "Document.Close(0)");
    EXPECT_EQ(Calls(word).find("Application.Visible"), std::string::npos);
}

TEST_F(WordExportTest, AFailingCallIsReportedAndTheDocumentDiscarded) {
    auto layout = BuildStyledLayout("\"a\" T1x1 \"\"");
    // A run without failure gives the full log, in which each call's index is looked up. The same
    // layout is exported again each time, so the calls before the failing one have to repeat
    // exactly.
    WordRecorder probe;
    Export(*layout, probe);
    const auto& log = probe.Log();
    for (const char* failing : {"Documents.Add", "Tables.Add(1,1)", "Application.Visible=1"}) {
        const size_t at =
            static_cast<size_t>(std::find(log.begin(), log.end(), failing) - log.begin());
        // A call that is not in the log gives the log's size as its index, and no call would then
        // fail.
        ASSERT_LT(at, log.size()) << failing;
        WordRecorder word;
        word.FailAtCall(at);
        EXPECT_EQ(Export(*layout, word), WordExport::Outcome::kFailed) << failing;
        EXPECT_NE(lastFailure.find(failing), std::string::npos) << lastFailure;
        // Nothing to discard when no document was made.
        if (at > 0) {
            // This holds for Application.Visible=1 too: a document whose content is complete is
            // still closed when showing it fails.
            EXPECT_EQ(word.Log().back(), "Document.Close(0)") << failing;
        }
    }
}

}  // namespace
