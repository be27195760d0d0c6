/*
 * Drives copy, cut and paste without a window: a test host supplies layouts, page metrics, picture
 * names and a journal, and a struct of optional forms stands in for the clipboard. Tests read or
 * replace single forms between a copy and a paste, which shows what form is preferred and what a
 * failed one falls back to. Results are compared as printed layouts, where | is the caret and ^
 * the other end of the selection. Tests of HTML install a converter for the whole process while
 * they run, and one test uses Qt's own clipboard.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "pictures/DibPictureWriter.h"
#include "pictures/ImageObject.h"
#include "pictures/PictureDownloader.h"
#include "pictures/PictureNumbers.h"
#include "pictures/PictureObjects.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "shell/config/AppEnvironment.h"
#include "shell/operations/FragmentOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/window/ClipboardService.h"
#include "shell/window/ClipboardTransfer.h"
#include "shell/window/QtClipboardService.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeObject.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedNotices.h"

// Copy and paste through a clipboard held in memory.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::PrintLayout;

// Put keeps the forms even while it reports failure, and Take copies them out whatever it returns,
// so a caller has to go by the result. Taking leaves the forms in place, and a second paste finds
// them again.
class MemoryClipboard : public ClipboardService {
public:
    bool Put(const ClipboardForms& put) override {
        forms = put;
        return available;
    }
    bool Take(ClipboardForms* taken) override {
        *taken = forms;
        return available;
    }

    ClipboardForms forms;
    bool available = true;
};

// Plays the host of the paste and the observer of the edits. The order of the fields matters: the
// script engine and its scope come before the layout, the layout and history before the edits that
// refer to them, and the clipboard and edits before the transfer. Destruction runs the other way,
// so nothing outlives what it refers to.
class Window : public PasteHost, public EditObserver {
public:
    explicit Window(std::string_view document)
        : layout(BuildStyledLayout(document)),
          edits(*layout, history, *this),
          transfer(clipboard, *this, edits, 0) {}

    std::unique_ptr<Editor::Layout> MakeDocumentLayout() override {
        // The new layout is given a pointer to the notation of the document's layout, so a test
        // has to let go of it before its Window.
        return std::make_unique<Editor::Layout>(nullptr, &layout->GetNotation(), 0, 0);
    }
    int GetLayoutWidth() const override { return 16000; }
    void GetPageMetrics(int* pageHeight, int* pageGap, int* top, int* bottom) const override {
        *pageHeight = 1000;
        *pageGap = 10;
        *top = 20;
        *bottom = 30;
    }
    void RunInitialization(Editor::Layout& pasted) override {
        // Counted so that a test can tell that one read of the clipboard initializes the pasted
        // layout exactly once.
        ++initializations;
        pasted.RecalcAll(&dc, 0, 0);
    }
    std::u16string GetTempFilePrefix() const override {
        // A picture's name is appended directly, so name "1" gives s~1.bmp in the scratch folder.
        // No separator is added here.
        return std::u16string(folder.Path().begin(), folder.Path().end()) + u"s~";
    }
    // The count goes up before it is used, so the first name is "1". Adding it to the character
    // zero gives a digit only up to nine pictures.
    std::u16string NextPictureName() override { return std::u16string(1, u'0' + ++pictures); }
    std::u16string GetVersionText() const override { return u"velmora test"; }
    void JournalOperation(EditorOperation& operation) override {
        journal.push_back(operation.GetKind());
    }
    void SetModified(bool) override {}
    void RequestScrollToCaret() override {}
    void Invalidate() override {}

    ScriptFakeEngine engine;
    ScriptEngineScope scope{engine};
    RecordingDeviceContext dc;
    std::unique_ptr<Editor::Layout> layout;
    OperationHistory history;
    MemoryClipboard clipboard;
    RecordedEdits edits;
    ClipboardTransfer transfer;
    int initializations = 0;
    std::vector<int> journal;
    shelltest::ScratchFolder folder;
    int pictures = 0;
};

// A packed bitmap of one red pixel: the 40-byte header, then one row padded to four bytes.
std::vector<uint8_t> OnePixelDib() {
    // 44 bytes are the 40 of the header and one row: a pixel of 24 bits takes 3 bytes, padded to
    // 4.
    std::vector<uint8_t> dib(44, 0);
    const auto put32 = [&dib](size_t at, uint32_t v) {
        // Lowest byte first, as the format stores its numbers: 40 becomes 28 00 00 00 in
        // hexadecimal.
        for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, 1);
    put32(8, 1);
    dib[12] = 1;   // planes
    dib[14] = 24;  // bits per pixel
    // A pixel is stored blue, green, red, and the row begins at byte 40, so byte 42 is the red
    // one.
    dib[42] = 0xFF;
    return dib;
}

TEST(ClipboardTransferTest, ACopyPastedBackInTheSameEditorComesFromTheNativeRecord) {
    Window w("\"a^b\u00b6c|d\"");
    w.transfer.Copy();
    ASSERT_TRUE(w.clipboard.forms.native.has_value());
    w.clipboard.forms.text = u"other";  // the native record wins
    w.layout->MoveToEnd(0);
    w.transfer.Paste();
    EXPECT_EQ(PrintLayout(*w.layout), "\"ab\u00b6cdb\u00b6c|\"");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*w.layout), "");
    EXPECT_EQ(w.journal, (std::vector<int>{kNoOperation, kPasteOperation}));
}

TEST(ClipboardTransferTest, CutIsACopyAndADeletion) {
    Window w(R"("a^bc|d")");
    w.transfer.Cut();
    EXPECT_EQ(PrintLayout(*w.layout), R"("a|d")");
    // Pasting at the caret the deletion left brings "bc" back, which shows that the cut filled the
    // clipboard before it removed the text.
    w.transfer.Paste();
    EXPECT_EQ(PrintLayout(*w.layout), R"("abc|d")");
}

// Text from another program: one paragraph block in the pasted-text fonts, its line ends kept
// as paragraph ends inside it, cut at the first zero unit and not at a zero byte.
TEST(ClipboardTransferTest, PlainTextBecomesOneBlockInThePastedTextFonts) {
    Window w(R"("|")");
    // Both U+2200 and U+0100 have a zero low byte, so a search for a zero byte would stop at them.
    // The zero unit is added as a separate character because a literal holding it would be cut
    // there when the string is built from it, and "z" would never reach the clipboard.
    w.clipboard.forms.text = std::u16string(u"x\r\n\u2200\u0100y") + u'\0' + u"z";
    auto pasted = w.MakeDocumentLayout();
    w.transfer.ReadClipboard(*pasted);
    EXPECT_EQ(PrintLayout(*pasted), "\"|x\u00b6\u2200\u0100y\"");
    EXPECT_EQ(w.initializations, 1);
    LOGFONTW font{}, formulaFont{};
    COLORREF color = 0, formulaColor = 0;
    pasted->GetDefaultFonts(&font, &color, &formulaFont, &formulaColor);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Arial");
    // A negative height asks for the height of the characters, without the internal leading a
    // positive one would include.
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(formulaFont.lfHeight, -25);
    // A COLORREF keeps blue in its third byte, so 0x800000 is a dark blue and not a dark red.
    EXPECT_EQ(color, 0x800000u);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*pasted), "");
}

// Each line end ends a paragraph, of whichever program's kind it is.
TEST(ClipboardTransferTest, PlainTextLinesOfEveryKindAreParagraphs) {
    // A CR LF pair counts as one end, while two equal ends in a row leave an empty paragraph
    // between them. An end at the very end of the text leaves an empty last paragraph, as the
    // second case shows.
    const struct {
        std::u16string_view text;
        const char* printed;
    } cases[] = {
        {u"one\ntwo\nthree", "\"|one\u00b6two\u00b6three\""},
        {u"one\r\ntwo\r\n", "\"|one\u00b6two\u00b6\""},
        {u"one\rtwo", "\"|one\u00b6two\""},
        {u"a\n\nb\r\rc", "\"|a\u00b6\u00b6b\u00b6\u00b6c\""},
    };
    for (const auto& c : cases) {
        Window w(R"("|")");
        w.clipboard.forms.text = std::u16string(c.text);
        auto pasted = w.MakeDocumentLayout();
        w.transfer.ReadClipboard(*pasted);
        EXPECT_EQ(PrintLayout(*pasted), c.printed);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*pasted), "");
    }
}

TEST(ClipboardTransferTest, ANativeRecordThatDoesNotReadGivesWayToText) {
    Window w(R"("|")");
    // The result is "t" alone, so the attempt to read these bytes must leave nothing behind in the
    // document.
    w.clipboard.forms.native = std::vector<uint8_t>{1, 2, 3};
    w.clipboard.forms.text = u"t";
    w.transfer.Paste();
    EXPECT_EQ(PrintLayout(*w.layout), R"("t|")");
}

TEST(ClipboardTransferTest, TheLayoutMarkerGivesThePastedLayoutTheDocumentsPages) {
    Window w(R"("a^bc|d")");
    w.transfer.Copy();
    // The copy is marked by hand. The expected 1000 and 30 are those of the host's GetPageMetrics,
    // so they show that the pasted layout took its pages from the document.
    w.clipboard.forms.layoutMarker = true;
    auto pasted = w.MakeDocumentLayout();
    w.transfer.ReadClipboard(*pasted);
    int pageHeight = 0, pageGap = 0, top = 0, bottom = 0;
    pasted->GetPageMetrics(&pageHeight, &pageGap, &top, &bottom);
    EXPECT_EQ(pageHeight, 1000);
    EXPECT_EQ(bottom, 30);
    EXPECT_EQ(w.initializations, 1);
}

TEST(ClipboardTransferTest, ABitmapBecomesAPictureWithTheNextPictureName) {
    Window w(R"("a|")");
    w.clipboard.forms.packedDib = OnePixelDib();
    w.transfer.Paste();
    EXPECT_EQ(PrintLayout(*w.layout), R"("a{2}|")");
    EXPECT_EQ(w.pictures, 1);
    // The file holds the clipboard's 44 bytes unchanged behind the 14-byte file header that a
    // packed bitmap lacks.
    EXPECT_EQ(shelltest::ReadBytes(w.folder / "s~1.bmp").size(), 14u + 44u);

    Window bad(R"("a|")");
    // Ten bytes cannot hold the 40-byte header, so the paste has to leave the document as it was.
    bad.clipboard.forms.packedDib = std::vector<uint8_t>(10, 0);
    bad.transfer.Paste();
    EXPECT_EQ(PrintLayout(*bad.layout), R"("a|")");
}

TEST(ClipboardTransferTest, NothingToPasteInsertsNothingVisible) {
    // Covers both an empty clipboard that answers and one whose Take fails.
    for (bool available : {true, false}) {
        Window w(R"("a|b")");
        w.clipboard.available = available;
        w.transfer.Paste();
        EXPECT_EQ(PrintLayout(*w.layout), R"("a|b")") << available;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*w.layout), "");
    }
}

// The converter the application installs, for one test.
class InstalledHtmlConverter {
public:
    // The converter is installed by address for the whole process, so the destructor takes it out
    // before the member goes, and two of these must not overlap. The registered picture writer
    // stays after the test.
    InstalledHtmlConverter() {
        InstallConverter(&converter_);
        RegisterDibPictureWriter();
        // The counter is shared, so copies of this function go on with one count: 7, then 8. A
        // test can therefore foretell the number in a picture's file name.
        Editor::SetPictureNumberSource([next = std::make_shared<int32_t>(7)] { return (*next)++; });
    }
    ~InstalledHtmlConverter() {
        InstallConverter(nullptr);
        Editor::SetPictureNumberSource({});
    }

private:
    HTMLConverter2 converter_{HTMLConverter2::FunctionNames{}, false, u"english"};
};

// The HTML of a copy carries its pictures itself, so that they stay when the session's temporary
// pictures are gone, and the plain text stands beside it; without a converter a copy offers
// neither.
TEST(ClipboardTransferTest, ACopyOffersHtmlThatCarriesItsPicturesAndText) {
    // This part has to run before the converter is installed, since the same copy would offer HTML
    // and text afterwards.
    Window plain(R"("a^b|")");
    plain.transfer.Copy();
    EXPECT_FALSE(plain.clipboard.forms.html.has_value());
    EXPECT_FALSE(plain.clipboard.forms.text.has_value());

    InstalledHtmlConverter installed;
    Window w(R"("x^a<{2}|")");
    auto picture = std::make_unique<Editor::ImageObject>(u"", u"");
    picture->CopyBitmapFrom(Bitmap(8, 8, RGB(0, 0, 255)));
    RasterDeviceContext dc;
    picture->Recalc(&dc, 100, -1);
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    objects.push_back(std::move(picture));
    documenttest::ChainObjects(static_cast<Editor::Text&>(*w.layout->GetElement(0)),
                               std::move(objects));
    w.transfer.Copy();
    ASSERT_TRUE(w.clipboard.forms.native.has_value());
    ASSERT_TRUE(w.clipboard.forms.html.has_value());
    const std::string html(w.clipboard.forms.html->begin(), w.clipboard.forms.html->end());
    // The 16 bytes are the 3 of the byte-order mark, the 11 of "Version:0.9" and the line end.
    EXPECT_EQ(html.substr(0, 16), "\xEF\xBB\xBFVersion:0.9\r\n");
    // A JPEG file begins with FF D8 FF, "/9j/" in base64.
    EXPECT_NE(html.find(">a&lt;<img src=\"data:image/jpeg;base64,/9j/"), std::string::npos) << html;
    // The plain text keeps "<" as it is, where the HTML has to escape it, and a word in braces
    // marks the picture's place.
    EXPECT_EQ(w.clipboard.forms.text, u"a<{image}");
    // The number source begins at 7, so a picture written to the folder instead of into the HTML
    // would have had this name.
    EXPECT_FALSE(shelltest::Exists(w.folder / "s~7.jpg"));
}

// Programs on the desktop take text/html as a plain UTF-8 document: the header goes.
TEST(ClipboardTransferTest, TheDesktopClipboardTakesThePlainHtmlDocument) {
    const QByteArray header =
        "\xEF\xBB\xBFVersion:0.9\r\nStartHTML:00000112\r\n"
        "EndHTML:00000127\r\nStartFragment:00000000\r\n"
        "EndFragment:00000000\r\n<!DOCTYPE>\r\n";
    // The offsets count from the byte-order mark. StartHTML is 112, the length of this header, and
    // the 15 bytes of the document end at 127. The doctype stands before StartHTML, so it is
    // dropped with the header.
    ASSERT_EQ(header.size(), 112);
    const QByteArray form = header + "<html>\xC3\xA9</html>";
    const QByteArray meta =
        "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">";
    EXPECT_EQ(PlainHtmlDocument(form), meta + "<html>\xC3\xA9</html>");
    // Neither can be cut by its offsets: the first has no header, and the end of the second lies
    // far beyond its data. Both come back unchanged.
    for (const QByteArray& unsound :
         {QByteArray("<p>plain</p>"), QByteArray("Version:0.9\r\nStartHTML:00000010\r\n"
                                                 "EndHTML:99999999\r\n")}) {
        EXPECT_EQ(PlainHtmlDocument(unsound), unsound);
    }

    QtClipboardService service;
    ClipboardForms forms;
    forms.html = std::vector<uint8_t>(form.begin(), form.end());
    forms.text = u"t";
    ASSERT_TRUE(service.Put(forms));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data("text/html"), meta + "<html>\xC3\xA9</html>");
    EXPECT_EQ(data->text(), QString("t"));
}

std::vector<uint8_t> Utf8Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// HTML comes before plain text, in either form: the clipboard's own with its header and fragment
// markers, or a plain document (UTF-8, or UTF-16 with its byte-order mark) as programs on this
// desktop offer it. HTML that does not read gives way to the text.
TEST(ClipboardTransferTest, HtmlInEitherFormIsPastedBeforeText) {
    InstalledHtmlConverter installed;
    // FF FE is the byte-order mark of little-endian UTF-16, so the loop writes the low byte of
    // each unit first: U+00E9 becomes E9 00.
    std::vector<uint8_t> utf16 = {0xFF, 0xFE};
    for (char16_t unit : std::u16string(u"<body><i>\u00e9</i>x</body>")) {
        utf16.push_back(static_cast<uint8_t>(unit & 0xFF));
        utf16.push_back(static_cast<uint8_t>(unit >> 8));
    }
    // In the clipboard form the text "no" stands on both sides of the fragment markers and must
    // not be pasted, though StartHTML is zero. The last case leaves its span open, and the plain
    // text set beside it is pasted instead.
    struct Case {
        const char* name;
        std::vector<uint8_t> html;
        const char* pasted;
    } cases[] = {
        {"the clipboard form",
         Utf8Bytes("Version:0.9\r\nStartHTML:0000000000\r\n<html><body>no<!--StartFragment-->"
                   "<b>a</b>b<!--EndFragment-->no</body></html>"),
         "\"ab|\""},
        {"a plain document", Utf8Bytes("<meta charset='utf-8'><b>\xC3\xA9</b>x"), "\"\u00e9x|\""},
        {"UTF-16", utf16, "\"\u00e9x|\""},
        {"HTML that does not read", Utf8Bytes("<html><body><span>a</body></html>"), "\"text|\""},
    };
    for (const Case& c : cases) {
        Window w("\"|\"");
        w.clipboard.forms.html = c.html;
        w.clipboard.forms.text = u"text";
        w.transfer.Paste();
        EXPECT_EQ(PrintLayout(*w.layout), c.pasted) << c.name;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*w.layout), "") << c.name;
    }
}

// What the HTML of a paste leaves out is told once, after the paste; a paste that leaves nothing
// out tells nothing.
TEST(ClipboardTransferTest, WhatAPasteLeavesOutIsToldOnce) {
    InstalledHtmlConverter installed;
    shelltest::ScriptedNotices notices(NoticeService::Answer::Yes);
    Window w("\"|\"");
    // The fraction with an empty numerator occurs twice but is named once in a single notice, and
    // the formula "y" reads and is not named.
    w.clipboard.forms.html = Utf8Bytes(
        "<body>a<img class=\"tex\" alt=\"\\frac{}{x}\"><img class=\"tex\" alt=\"\\frac{}{x}\">"
        "<img class=\"tex\" alt=\"y\"></body>");
    w.transfer.Paste();
    EXPECT_EQ(notices.notices,
              std::vector<std::u16string>{u"Not read, and left out of the document: a formula "
                                          u"that did not read whole: $\\frac{}{x}$."});
    w.clipboard.forms.html = Utf8Bytes("<body>b</body>");
    w.transfer.Paste();
    // Still one notice after the second paste, so what the first left out is not told again.
    EXPECT_EQ(notices.notices.size(), 1u);
}

// Answers every download with a picture of one pixel.
class OnePixelDownloads : public Editor::PictureDownloader {
public:
    Editor::DownloadResult Download(const std::string&, std::vector<uint8_t>* body) override {
        // The 14-byte file header: the size 58 is 14 and the 44 bytes of the bitmap, and the
        // pixels begin at 54, after both headers.
        std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
        const std::vector<uint8_t> dib = OnePixelDib();
        bmp.insert(bmp.end(), dib.begin(), dib.end());
        *body = bmp;
        return Editor::DownloadResult::kDone;
    }
};

TEST(ClipboardTransferTest, PicturesOfPastedHtmlAreKeptInTheSessionsFolder) {
    InstalledHtmlConverter installed;
    // This source replaces the one the converter's helper set, so the picture is kept as s~3.bmp
    // and not under number 7.
    RegisterPictureObjects([next = std::make_shared<int32_t>(3)] { return (*next)++; });
    OnePixelDownloads downloads;
    Editor::SetPictureDownloader(&downloads);
    Window w("\"|\"");
    w.clipboard.forms.html = Utf8Bytes("<body>a<img src=\"http://example.org/p.bmp\"></body>");
    w.transfer.Paste();
    // The downloader is a local object installed by address, so it has to be taken out before the
    // test returns.
    Editor::SetPictureDownloader(nullptr);
    Editor::SetPictureNumberSource({});
    EXPECT_EQ(PrintLayout(*w.layout), "\"a{2}|\"");
    EXPECT_FALSE(shelltest::ReadBytes(w.folder / "s~3.bmp").empty());
}

// A document as its record stores it (content and formats).
std::vector<uint8_t> StoredBytes(Editor::Layout& layout) {
    MemoryStream stream;
    RecordWriter writer(stream);
    EXPECT_TRUE(layout.Save(writer, u"", AppEnvironment::GetFormatVersion(), nullptr, 0));
    return stream.TakeData();
}

// A pasted table goes into the document itself; the paste record keeps what was pasted as its
// record, and that gives the same paste again: in a redo after an undo, and read back from the
// journal record onto the document as it was, also where the paste replaced a selection.
TEST(ClipboardTransferTest, APastedTablesRecordPastesItAgain) {
    InstalledHtmlConverter installed;
    const std::vector<uint8_t> html = Utf8Bytes(
        "<body>x<table><tr><td>p</td><td><b>q</b></td></tr><tr><td>r</td><td>s</td>"
        "</tr></table>y</body>");
    // The second document has "c" selected, which the paste replaces, so both starts lead to the
    // same printed result.
    for (const char* document : {R"("a|b")", R"("a^c|b")"}) {
        Window w(document);
        w.clipboard.forms.html = html;
        w.transfer.Paste();
        w.edits.FinishPendingWork();
        ASSERT_EQ(Editor::CheckLayoutInvariants(*w.layout), "") << document;
        EXPECT_EQ(PrintLayout(*w.layout), R"("ax" T2x2["p"/"q"/"r"/"s"] "y|b")") << document;
        // The stored bytes also hold what the printed layout does not show, such as the bold of
        // "q", so the later comparisons cover formats too.
        const std::vector<uint8_t> pasted = StoredBytes(*w.layout);

        // Takes the paste off the history's done operations, so that the test can write, undo and
        // redo it by hand.
        EditorOperation* paste = w.history.MoveLastToUndone();
        ASSERT_TRUE(paste && paste->GetKind() == kPasteOperation) << document;
        MemoryStream journalled;
        ASSERT_TRUE(paste->Write(journalled, AppEnvironment::GetFormatVersion()));
        ASSERT_EQ(w.layout->UndoOperation(paste), 1);
        // Kept from the undone layout, so that the replay below starts from the caret and
        // selection as they were before the paste.
        const std::string undone = PrintLayout(*w.layout);
        ASSERT_EQ(w.layout->DoOperation(paste), 1);
        EXPECT_EQ(StoredBytes(*w.layout), pasted) << document;

        // The journal record after its head ("!PASTE" CR LF), read back as a replay reads it.
        const std::vector<uint8_t>& bytes = journalled.Data();
        const size_t head = std::string_view("!PASTE\r\n").size();
        ASSERT_GT(bytes.size(), head);
        MemoryStream record(bytes.data() + head, bytes.size() - head);
        PasteOperation replayed;
        ReplayContext context;
        context.notation = w.layout->GetNotation();
        context.pageWidth = w.GetLayoutWidth();
        ASSERT_TRUE(replayed.Read(record, AppEnvironment::GetFormatVersion(), context));
        // A fresh window shares nothing with the first, so equal bytes show that the journal
        // record and the replay context are enough to repeat the paste.
        Window again(undone);
        ASSERT_EQ(again.layout->DoOperation(&replayed), 1) << document;
        EXPECT_EQ(StoredBytes(*again.layout), pasted) << document;
    }
}

}  // namespace
