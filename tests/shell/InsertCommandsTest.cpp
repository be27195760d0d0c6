#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/ScribedExtObject.h"
#include "formula/interface/ElementType.h"
#include "pictures/PictureObjects.h"
#include "platform/Utf16.h"
#include "support/DocumentPrinter.h"
#include "support/InsertFakes.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedNotices.h"

// The insert commands on a document: what each leaves, that one undo takes it back whole, that
// redo and a replay of the journal make the same document again, and what is refused.

namespace {

using documenttest::PrintLayout;
using shelltest::InsertSession;
using Bytes = std::vector<uint8_t>;

MEObjectParameter SymbolElement(char16_t wChar) {
    MEObjectParameter element(ElementType::kSymbol);
    element.WChar = wChar;
    element.SpecChar = 6;
    return element;
}

// The kinds journalled so far, marks included.
std::vector<std::string> JournalNames(const InsertSession& s) {
    std::vector<std::string> names;
    for (const Bytes& record : s.journal.records) {
        std::string name;
        for (size_t i = 1; i < record.size() && record[i] != '\r'; ++i) name += char(record[i]);
        names.push_back(name);
    }
    return names;
}

// Undo takes the document back to `before` in one request; redo and the journal's replay both
// make `after` again.
void ExpectOneStepThatReplays(InsertSession& s, std::string_view document, const Bytes& before) {
    const Bytes after = s.Bytes();
    EXPECT_NE(after, before);
    EXPECT_EQ(s.Replay(document), after);
    s.Undo();
    EXPECT_EQ(s.Bytes(), before);
    s.Redo();
    EXPECT_EQ(s.Bytes(), after);
}

// A 2 x 2 picture in 24-bit BMP form.
Bytes SmallBmp() {
    Bytes bmp = {'B', 'M', 70,   0,    0, 0, 0,    0,    0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
                 2,   0,   0,    0,    2, 0, 0,    0,    1, 0, 24, 0, 0, 0, 0,  0, 16, 0,
                 0,   0,   0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
    const Bytes pixels = {0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0};
    bmp.insert(bmp.end(), pixels.begin(), pixels.end());
    return bmp;
}

struct PictureFixture {
    PictureFixture() {
        RegisterPictureObjects([] { return 1; });
        shelltest::WriteBytes(scratch / "small.bmp", SmallBmp());
        shelltest::WriteBytes(scratch / "broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    }
    std::u16string Path(const std::string& name) const { return Utf8ToUtf16(scratch / name); }

    shelltest::ScratchFolder scratch;
    shelltest::ScriptedNotices notices{NoticeService::Answer::Yes};
};

TEST(InsertCommandsTest, FormulasAtTheCaretAndFromTheSelection) {
    struct Case {
        const char* name;
        const char* document;
        bool numbered;
        int numberStyle;
        const char* after;
        int questions;
    };
    const Case cases[] = {
        {"formula", R"("ab|c")", false, 0, R"("ab|{1}c")", 0},
        {"numbered into an empty document", R"("|")", true, 1, "\"\u00b6|{5:\"(1.1)|\"}\u00b6\"",
         0},
        {"selected text becomes the formula", R"("a ^x+1| b")", false, 0, R"("a |{1} b")", 0},
        {"text with a separator asks first", R"("^x y|")", false, 0, R"("|{1}")", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertSession s(c.document);
        // The special conversion: redo and replay convert the text that way too.
        s.host.standardConversion = false;
        const Bytes before = s.Bytes();
        s.inserts.InsertFormulaObject(c.numbered, c.numberStyle, true);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*s.layout), "");
        EXPECT_EQ(PrintLayout(*s.layout), c.after);
        EXPECT_EQ(s.host.conversionQuestions, c.questions);
        ExpectOneStepThatReplays(s, c.document, before);
    }
}

// A numbered formula needs a paragraph of its own: inside another object (a formula, a numbered
// formula's caption) it is refused as its menu item is disabled, and nothing is journalled.
TEST(InsertCommandsTest, NoNumberedFormulaInsideAnotherObject) {
    struct Case {
        const char* name;
        bool numberedFirst;
    };
    const Case cases[] = {{"in a numbered formula's caption", true}, {"in a formula", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertSession s(R"("|")");
        s.inserts.InsertFormulaObject(c.numberedFirst, 0, true);
        ASSERT_NE(s.layout->GetActiveObject(), nullptr);
        const Bytes before = s.Bytes();
        const std::string printed = PrintLayout(*s.layout);
        const size_t journalled = s.journal.records.size();
        for (int style : {0, 1}) s.inserts.InsertFormulaObject(true, style, true);
        EXPECT_EQ(PrintLayout(*s.layout), printed);
        EXPECT_EQ(s.Bytes(), before);
        EXPECT_EQ(s.journal.records.size(), journalled);
    }
}

TEST(InsertCommandsTest, ASelectionHoldingAPictureIsNotTurnedIntoAFormula) {
    InsertSession s(R"("^a{2}b|")");
    const Bytes before = s.Bytes();
    s.inserts.InsertFormulaObject(false, 0, true);
    EXPECT_EQ(s.Bytes(), before);
    EXPECT_TRUE(s.journal.records.empty());
}

TEST(InsertCommandsTest, ElementsGoIntoTheActiveFormulaOrANewOne) {
    struct Case {
        const char* name;
        const char* document;
        bool formulaFirst;
        MEObjectParameter element;
    };
    const Case cases[] = {
        {"symbol into plain text", R"("ab|")", false, SymbolElement(u'\u2200')},
        {"fraction over a selection", R"("^ab|c")", false,
         MEObjectParameter(ElementType::kFraction)},
        {"into a table cell", R"("" T2x1["x|"/""] "")", false,
         MEObjectParameter(ElementType::kRoot)},
        {"symbol into a formula", R"("a|b")", true, SymbolElement(u'\u2203')},
        {"matrix into a formula", R"("a|b")", true, MEObjectParameter(ElementType::kMatrix)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertSession s(c.document);
        if (c.formulaFirst) s.inserts.InsertFormulaObject(false, 0, true);
        const Bytes before = s.Bytes();
        const size_t journalled = s.journal.records.size();
        s.inserts.InsertFormulaElement(c.element);
        EXPECT_EQ(Editor::CheckLayoutInvariants(*s.layout), "");
        const Editor::ExtObject* active = s.layout->GetActiveObject();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->GetType(), Editor::kFormulaObject);
        // One group: a mark, then the records of this insertion.
        EXPECT_EQ(JournalNames(s).at(journalled), "NO_OPERATION");
        const Bytes after = s.Bytes();
        EXPECT_NE(after, before);
        s.Undo();
        EXPECT_EQ(s.Bytes(), before);
        s.Redo();
        EXPECT_EQ(s.Bytes(), after);
    }
}

TEST(InsertCommandsTest, TheFindFieldTakesElementsWhileItIsActive) {
    InsertSession s(R"("ab|")");
    s.host.findFieldActive = true;
    const Bytes before = s.Bytes();
    s.inserts.InsertFormulaElement(SymbolElement(u'x'));
    s.inserts.InsertFormulaObject(true, 0, true);
    EXPECT_EQ(s.Bytes(), before);
    EXPECT_TRUE(s.journal.records.empty());
}

TEST(InsertCommandsTest, PicturesFromFiles) {
    PictureFixture pictures;
    InsertSession s(R"("a^bc|d")");
    s.host.tempPrefix = pictures.Path("session~");

    // A file that does not decode says so and changes nothing, the selection included.
    s.host.pictureFile = pictures.Path("broken.png");
    const Bytes untouched = s.Bytes();
    s.inserts.InsertImage(true);
    EXPECT_EQ(pictures.notices.notices,
              std::vector<std::u16string>{u"Bitmap could not be attached"});
    EXPECT_EQ(s.Bytes(), untouched);
    EXPECT_TRUE(s.journal.records.empty());

    // A cancelled dialog asks for no name.
    s.host.pictureFile.clear();
    s.inserts.InsertImage(true);
    EXPECT_EQ(s.host.pictures, 1);

    // The picture replaces the selection; the next one gets the next number.
    s.host.pictureFile = pictures.Path("small.bmp");
    s.inserts.InsertImage(true);
    EXPECT_EQ(PrintLayout(*s.layout), R"("a{2}|d")");
    EXPECT_EQ(JournalNames(s),
              (std::vector<std::string>{"NO_OPERATION", "TYPE_DELETE", "CREATE_OBJECT"}));
    ExpectOneStepThatReplays(s, R"("a^bc|d")", untouched);
    const Bytes one = s.Bytes();
    s.inserts.InsertImage(true);
    EXPECT_EQ(PrintLayout(*s.layout), R"("a{2}{2}|d")");
    EXPECT_EQ(s.host.pictures, 3);
    s.Undo();
    EXPECT_EQ(s.Bytes(), one);
}

TEST(InsertCommandsTest, CaptionsComeAndGoAsOneStepOnTheirSide) {
    PictureFixture pictures;
    InsertSession s(R"("a|")");
    s.host.tempPrefix = pictures.Path("session~");
    s.host.pictureFile = pictures.Path("small.bmp");
    s.inserts.InsertImage(true);
    // Stepping back onto the picture makes it the active object.
    s.layout->MoveCaretLeft(0, 1);
    ASSERT_NE(s.layout->GetActiveObject(), nullptr);
    ASSERT_EQ(s.layout->GetActiveObject()->GetType(), Editor::kImageObject);
    const Bytes plain = s.Bytes();

    s.inserts.AddScribeToImage(1);
    EXPECT_EQ(Editor::CheckLayoutInvariants(*s.layout), "");
    const auto* captioned = documenttest::CaptionedAt(*s.layout, 1);
    ASSERT_NE(captioned, nullptr);
    EXPECT_EQ(captioned->GetType(), Editor::kScribedImageObject);
    EXPECT_EQ(captioned->GetCaptionSide(), 1);
    ASSERT_NE(captioned->GetInner(), nullptr);
    EXPECT_EQ(captioned->GetInner()->GetType(), Editor::kImageObject);
    // One undo stops at the caption's own mark: the picture inserted before stays.
    ExpectOneStepThatReplays(s, R"("a|")", plain);
    const Bytes withCaption = s.Bytes();
    ASSERT_NE(s.layout->GetActiveObject(), nullptr);
    EXPECT_EQ(s.layout->GetActiveObject()->GetType(), Editor::kScribedImageObject);

    s.inserts.RemoveScribeFromImage();
    EXPECT_EQ(Editor::CheckLayoutInvariants(*s.layout), "");
    EXPECT_EQ(PrintLayout(*s.layout), R"("a{2}|")");
    const Bytes removed = s.Bytes();
    EXPECT_EQ(s.Replay(R"("a|")"), removed);
    s.Undo();
    EXPECT_EQ(s.Bytes(), withCaption);
    EXPECT_EQ(documenttest::CaptionedAt(*s.layout, 1)->GetCaptionSide(), 1);
    // The redo takes the caption off again: one picture, as before the undo.
    s.Redo();
    EXPECT_EQ(PrintLayout(*s.layout), R"("a{2}|")");
    EXPECT_EQ(s.Bytes(), removed);
}

TEST(InsertCommandsTest, TablesOfTheChosenSize) {
    struct Case {
        const char* name;
        const char* document;
        const char* after;
    };
    const Case cases[] = {
        {"at the caret", R"("ab|c")", R"("ab" T3x2["|"/""/""/""/""/""] "c")"},
        {"over a selection", R"("a^bc|d")", R"("a" T3x2["|"/""/""/""/""/""] "d")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertSession s(c.document);
        const Bytes before = s.Bytes();
        s.inserts.InsertTable();
        // A table kept back behind a removed selection comes at the next pending-work step.
        if (s.layout->HasKeptFragment()) s.edits.InsertKeptFragmentStep();
        EXPECT_EQ(Editor::CheckLayoutInvariants(*s.layout), "");
        EXPECT_EQ(PrintLayout(*s.layout), c.after);
        ExpectOneStepThatReplays(s, c.document, before);
    }

    InsertSession cancelled(R"("ab|")");
    cancelled.host.columns = 0;
    cancelled.inserts.InsertTable();
    EXPECT_TRUE(cancelled.journal.records.empty());
}

}  // namespace
