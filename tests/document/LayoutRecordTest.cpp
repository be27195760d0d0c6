/*
 * Checks the stored form of a document at record versions 1 to 14. Most tests follow one path:
 * build a layout, turn it into bytes with SaveBytes, load these into another layout with
 * LoadBytes, then compare the printed form, the invariants and often the bytes of a second save.
 * Fields that an older version does not hold must come back with their defaults, so expected
 * values depend on the version. Tests whose records carry objects register the probe classes
 * before loading. Others fix exact bytes, the header and its page block, and the effects of saving
 * and loading on existing content.
 */
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "document/record/DocumentHeader.h"
#include "document/record/PageSetup.h"
#include "platform/CharClass.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/HandLayout.h"
#include "support/LayoutRecordBytes.h"
#include "support/ProbeObject.h"

namespace {

using namespace std::string_literals;
using documenttest::BuildLayout;
using documenttest::kBanner23;
using documenttest::LoadBytes;
using documenttest::PrintLayout;
using documenttest::PutU16;
using documenttest::PutU32;
using documenttest::PutU8;
using documenttest::SaveBytes;
using Editor::Layout;
using Editor::RecordFault;
using Editor::Text;

const LOGFONTW kTextFont = MakeLogFont(u"Times New Roman", -16);
const LOGFONTW kFormulaFont = MakeLogFont(u"Times New Roman", -16, FW_NORMAL, true);
// Used for the second style; its face and height differ from those of the text font, so swapped
// styles would fail the font comparison.
const LOGFONTW kWideFont = MakeLogFont(u"Arial", -20, FW_BOLD);

// The cast is unchecked, so the caller must know that block i is a text and not a table. The
// layout keeps ownership.
Text* TextAt(Layout& layout, int i) {
    return static_cast<Text*>(layout.GetElement(i));
}

void PutFont(std::vector<uint8_t>& out, const LOGFONTW& font) {
    const auto bytes = LogFontBytes(font);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Text font and colour come first, then formula font and colour. With 92 bytes for a font this
// makes 2 * (92 + 4) = 192 bytes, and the empty document holds the group twice.
void PutFormats(std::vector<uint8_t>& out) {
    PutFont(out, kTextFont);
    PutU32(out, 0x112233);
    PutFont(out, kFormulaFont);
    PutU32(out, 0x445566);
}

TEST(LayoutRecordTest, EmptyDocumentHasTheGoldenBytes) {
    Layout layout(nullptr, nullptr, 0, 0);
    // Whatever stands after the face name's terminator is stored as zeros.
    LOGFONTW formulaFont = kFormulaFont;
    // "Times New Roman" has 15 characters, so its terminator is at index 15 and this X lies behind
    // it. The expected bytes use the font without the X.
    formulaFont.lfFaceName[20] = u'X';
    layout.Reset(&kTextFont, 0x112233, &formulaFont, 0x445566);

    std::vector<uint8_t> expected;
    PutU32(expected, 2);
    PutU8(expected, 'h');
    PutU32(expected, 14);
    // The banner's length goes into one byte, followed by that many 16-bit units.
    PutU8(expected, 23);
    for (char16_t c : kBanner23) PutU16(expected, c);
    PutU8(expected, 0);
    // The page block takes 24 bytes even when no page is given; it is then all zeros.
    for (int i = 0; i < 6; ++i) PutU32(expected, 0);
    PutU8(expected, 't');
    for (char c : std::string("zemfile")) PutU8(expected, static_cast<uint8_t>(c));
    PutU32(expected, 1);
    PutFormats(expected);
    PutU32(expected, 0);  // symbols
    PutU32(expected, 1);  // one style of no symbols
    PutFont(expected, kTextFont);
    PutU32(expected, 0x112233);
    for (int i = 0; i < 3; ++i) PutU32(expected, 0);
    PutU32(expected, 0);  // first object position
    PutU32(expected, 0);  // no object
    PutU32(expected, 1);  // one paragraph {left, 1.0, 0, 0}
    PutU32(expected, 0);
    PutU32(expected, std::bit_cast<uint32_t>(1.0f));
    PutU32(expected, 0);
    PutU32(expected, 0);
    PutFormats(expected);

    const std::vector<uint8_t> bytes = SaveBytes(layout);
    // Five fonts of 92 bytes give 460, and the other fields 161. Comparing the size first makes a
    // missing or extra field easier to spot than the byte comparison alone.
    EXPECT_EQ(bytes.size(), 621u);
    EXPECT_EQ(bytes, expected);
}

// The steps in size follow the fields. Version 4 adds 8 bytes, the paragraph count and one
// alignment. Version 6 adds 239: 47 for the banner with its length byte and 192 for one group of
// formats. Version 7 adds 4 for the line spacing, version 8 adds 1 for the flag and version 9 adds
// 8 for the two offsets.
TEST(LayoutRecordTest, EmptyDocumentSizeFollowsTheVersionGates) {
    // Banner and layout formats from 6, line spacing from 7, the cache flag from 8, offsets
    // from 9; paragraph records from 4.
    const size_t sizes[] = {361, 361, 361, 369, 369, 608, 612, 613, 621, 621, 621, 621, 621, 621};
    for (int version = 1; version <= 14; ++version) {
        Layout layout(nullptr, nullptr, 0, 0);
        layout.Reset(&kTextFont, 0x112233, &kFormulaFont, 0x445566);
        const std::vector<uint8_t> bytes = SaveBytes(layout, version);
        EXPECT_EQ(bytes.size(), sizes[version - 1]) << "version " << version;
        Layout read(nullptr, nullptr, 0, 0);
        EXPECT_EQ(LoadBytes(read, bytes).result, 1) << "version " << version;
        // Saving the loaded layout at the same version must reproduce the record, so a default
        // filled in while reading may not change what is written.
        EXPECT_EQ(SaveBytes(read, version), bytes) << "version " << version;
    }
}

// A paragraph block with every kind of content a record holds: symbols of both directions,
// two styles, three paragraphs of their own formats and objects of three types.
void FillRichText(Text& text) {
    // The s suffix keeps the embedded zeros, which a plain literal pointer would cut off. The
    // string has 14 symbols: two paragraph ends make three paragraphs, and three zeros take the
    // three objects chained below.
    const std::u16string codes = u"Ab1 \u05D0\u05D1!\r?\0x\r\0\0"s;
    for (size_t i = 0; i < codes.size(); ++i) {
        const char16_t c = codes[i];
        // Besides the two Hebrew letters, ! and ? get level 1, so that the levels which records
        // before version 6 do keep are covered too.
        const bool rtl = c == u'\u05D0' || c == u'\u05D1' || c == u'!' || c == u'?';
        text.AppendSymbol(c, rtl ? 1 : 0);
    }
    Editor::TextStyle second;
    second.font = kWideFont;
    second.color = 0x0000FF;
    // 14 - 4 = 10 symbols, so that the two styles together cover the text exactly.
    second.length = static_cast<int>(codes.size()) - 4;
    text.GetStyle(0)->length = 4;
    text.AppendStyle(second);
    // Creates the three paragraph records first, because the calls below address records 0 and 1.
    // Record 2 keeps its defaults.
    text.SyncParagraphs();
    text.SetParagraph(0, {1, 1.5f, 10, 20});
    text.SetParagraph(1, {2, 2.0f, 0, 5});
    documenttest::ChainProbeObjects(
        text, {Editor::kImageObject, Editor::kGraphObject, Editor::kAxisObject});
}

TEST(LayoutRecordTest, EveryVersionReadsBackWhatItsGatesHold) {
    documenttest::RegisterProbeObjectClasses();
    Layout layout(nullptr, nullptr, 0, 0);
    layout.Reset(&kTextFont, 0x112233, &kFormulaFont, 0x445566);
    Text& text = *TextAt(layout, 0);
    FillRichText(text);
    ASSERT_EQ(Editor::CheckLayoutInvariants(layout), "");

    for (int version = 1; version <= 14; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        const std::vector<uint8_t> bytes = SaveBytes(layout, version);
        Layout read(nullptr, nullptr, 0, 0);
        const documenttest::LoadOutcome outcome = LoadBytes(read, bytes);
        ASSERT_EQ(outcome.result, 1);
        // Nothing may remain unread; a leftover would mean that reader and writer disagree about a
        // field of this version.
        EXPECT_EQ(outcome.left, 0);
        EXPECT_EQ(Editor::CheckLayoutInvariants(read), "");
        EXPECT_EQ(PrintLayout(read), PrintLayout(layout));
        const Text& back = *TextAt(read, 0);

        // Levels: from 6 every symbol's; before, only those of symbols that are not letters
        // or digits.
        for (int i = 0; i < text.GetSymbolCount(); ++i) {
            // For example, at version 5 the level 1 of ! is expected back, while a letter comes
            // back with level 0.
            const bool stored = version >= 6 || !IsAlphanumeric(text.GetSymbolCode(i));
            EXPECT_EQ(back.GetSymbolLevel(i), stored ? text.GetSymbolLevel(i) : 0) << i;
        }
        ASSERT_EQ(back.GetStyleCount(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(SameLogFont(back.GetStyle(i)->font, text.GetStyle(i)->font));
            EXPECT_EQ(back.GetStyle(i)->color, text.GetStyle(i)->color);
            EXPECT_EQ(back.GetStyle(i)->length, text.GetStyle(i)->length);
        }
        ASSERT_EQ(back.GetParagraphCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const Text::TParagraphInfo& want = text.GetParagraph(i);
            const Text::TParagraphInfo& got = back.GetParagraph(i);
            // A field that the version does not hold must come back as its default: alignment 0,
            // line spacing 1.0 and offsets 0.
            EXPECT_EQ(got.alignment, version >= 4 ? want.alignment : 0);
            EXPECT_EQ(got.lineSpacing, version >= 7 ? want.lineSpacing : 1.0f);
            EXPECT_EQ(got.leftOffset, version >= 9 ? want.leftOffset : 0);
            EXPECT_EQ(got.rightOffset, version >= 9 ? want.rightOffset : 0);
        }
        LOGFONTW textFont, formulaFont;
        COLORREF textColor = 0, formulaColor = 0;
        read.GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
        // The comparison works both ways: from version 6 the font must match, and before that it
        // must not, since the record has no layout formats.
        EXPECT_EQ(SameLogFont(textFont, kTextFont), version >= 6);
        EXPECT_EQ(formulaColor, version >= 6 ? 0x445566u : 0u);
        EXPECT_EQ(SaveBytes(read, version), bytes);
    }
}

TEST(LayoutRecordTest, WritingRefusesVersionsNoReaderKnows) {
    // The values just outside the range 1 to 14, and a negative one.
    for (int version : {0, 15, -1}) {
        Layout layout(nullptr, nullptr, 0, 0);
        MemoryStream stream;
        RecordWriter writer(stream);
        EXPECT_EQ(layout.Save(writer, kBanner23, version, nullptr, 0), 0) << version;
        // The refusal shows in the writer's state as well as in the return value, so a caller that
        // checks only the writer notices it.
        EXPECT_FALSE(writer.Ok());
    }
}

TEST(LayoutRecordTest, HeaderKeepsTheBannerModulo256AndThePage) {
    // The length is stored in one byte, so 300 becomes 300 - 256 = 44, and only that many
    // characters are written.
    const std::u16string banner(300, u'v');
    Editor::PageSetup page;
    page.SetPaperSize(21000, 29700);
    page.SetMargins(2000, 1500, 2000, 1500);
    MemoryStream stream;
    RecordWriter writer(stream);
    ASSERT_EQ(Editor::DocumentHeader(14).Write(writer, banner, 14, &page, 1), 1);
    // The block tag, the version, the length byte, 44 characters of two bytes, the flag and the
    // page block of 24 bytes.
    EXPECT_EQ(stream.Length(), 1 + 4 + 1 + 2 * 44 + 1 + 24);

    // Skips the tag byte, because Read starts with the version behind it.
    stream.SeekTo(1);
    RecordReader reader(stream);
    // Starts with version 0, so the 14 checked below can only come from the record.
    Editor::DocumentHeader header(0);
    std::u16string read;
    int flag = 0;
    Editor::PageSetup back;
    // The page gap is not part of the record, so the value set here must survive the read.
    back.pageGap = 7;
    ASSERT_EQ(header.Read(reader, &read, &flag, 14, &back), 1);
    EXPECT_EQ(header.GetVersion(), 14);
    EXPECT_EQ(read, banner.substr(0, 44));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(back.GetPaperSize().width, 21000);
    EXPECT_EQ(back.GetPaperSize().height, 29700);
    EXPECT_EQ(back.GetMargins().left, 2000);
    EXPECT_EQ(back.GetMargins().bottom, 1500);
    EXPECT_EQ(back.GetPageGap(), 7);
}

TEST(LayoutRecordTest, PageBlockTakesOnlyAPageThatExists) {
    struct Case {
        const char* name;
        int width, height, left, top, right, bottom;
        bool taken;
    };
    const Case cases[] = {
        {"A4", 21000, 29700, 2000, 1500, 2000, 1500, true},
        {"no page given", 0, 0, 0, 0, 0, 0, false},
        {"no paper height", 21000, 0, 0, 0, 0, 0, false},
        {"margins fill the width", 10000, 10000, 5000, 0, 5000, 0, false},
        {"margins fill the height", 10000, 10000, 0, 6000, 0, 4000, false},
        {"a negative margin", 10000, 10000, -1, 0, 0, 0, false},
        {"a paper of kilometres", 1 << 30, 10000, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        Editor::PageSetup page;
        page.SetPaperSize(c.width, c.height);
        page.SetMargins(c.left, c.top, c.right, c.bottom);
        Layout layout(nullptr, nullptr, 0, 0);
        const std::vector<uint8_t> bytes = SaveBytes(layout, 14, 0, kBanner23, &page);
        Editor::PageSetup read;
        // A marker size that no case uses. A page that is not taken must leave it in place, while
        // the load as a whole still succeeds.
        read.SetPaperSize(1, 2);
        ASSERT_EQ(LoadBytes(layout, bytes, &read).result, 1) << c.name;
        // In "margins fill the width", 5000 + 5000 uses up all of 10000, so the width must stay 1.
        EXPECT_EQ(read.GetPaperSize().width, c.taken ? c.width : 1) << c.name;
        EXPECT_EQ(read.GetMargins().top, c.taken ? c.top : 0) << c.name;
    }
}

TEST(LayoutRecordTest, LoadingReplacesContentAndClampsTheCaret) {
    auto layout = BuildLayout(R"("a" T1x1 "b" T1x1 "c|")");
    // Confirms that the caret starts in the fifth block, since the loaded document has only one
    // and index 4 would lie outside it.
    ASSERT_EQ(layout->GetCaretElement(), 4);
    Layout small(nullptr, nullptr, 0, 0);
    small.AppendSymbol(u'x', 0);
    TextAt(small, 0)->GetStyle(0)->length = 1;
    const std::vector<uint8_t> bytes = SaveBytes(small);

    // Marks a text that loading replaces; the mark must not pass to the new text.
    TextAt(*layout, 4)->SetModified(1);
    ASSERT_EQ(LoadBytes(*layout, bytes).result, 1);
    EXPECT_EQ(PrintLayout(*layout), R"("|x")");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*layout), "");
    EXPECT_FALSE(TextAt(*layout, 0)->IsModified());
}

TEST(LayoutRecordTest, SavingClearsTheModifiedMark) {
    auto layout = BuildLayout(R"("ab")");
    TextAt(*layout, 0)->SetModified(1);
    ASSERT_FALSE(SaveBytes(*layout).empty());
    EXPECT_FALSE(TextAt(*layout, 0)->IsModified());
}

TEST(LayoutRecordTest, ObjectsReadBackOnTheirPlaceholders) {
    documenttest::RegisterProbeObjectClasses();
    // The placeholders stand at the very start, on both sides of a paragraph end and directly next
    // to each other, the places where an object could slip by one position.
    auto layout = BuildLayout("\"{2}a{3}\xC2\xB6{4}{2}b\"");
    const std::vector<uint8_t> bytes = SaveBytes(*layout);
    Layout read(nullptr, nullptr, 0, 0);
    ASSERT_EQ(LoadBytes(read, bytes).result, 1);
    EXPECT_EQ(PrintLayout(read), PrintLayout(*layout));
    EXPECT_EQ(Editor::CheckLayoutInvariants(read), "");
    EXPECT_EQ(SaveBytes(read), bytes);
}

TEST(LayoutRecordTest, FuzzSeedsAreDocuments) {
    documenttest::RegisterProbeObjectClasses();
    int seeds = 0;
    // The directory comes from a build definition. A missing one makes the iterator throw, which
    // fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(VELMORA_DOCUMENT_RECORD_SEEDS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        Layout layout(nullptr, nullptr, 0, 0);
        const documenttest::LoadOutcome outcome = LoadBytes(layout, bytes);
        EXPECT_EQ(outcome.result, 1) << entry.path();
        EXPECT_EQ(outcome.left, 0) << entry.path();
        // A seed with a layout cache carries one that stands.
        if (outcome.headerFlag) {
            // Lines come only from the stored cache here, as nothing in this test lays the
            // document out.
            EXPECT_GT(TextAt(layout, 0)->GetLineCount(), 0) << entry.path();
        }
        ++seeds;
    }
    // Without this check an empty directory would pass, because the loop would verify nothing.
    EXPECT_GT(seeds, 0);
}

// Writes the layout at the version and reads it into read: the whole record is read, the
// layout holds its invariants, prints as the original and writes the same bytes again.
void ExpectReadsBack(Layout& layout, int version, int withCache, Layout& read) {
    const std::vector<uint8_t> bytes = SaveBytes(layout, version, withCache);
    // A fatal assertion leaves only this helper, not the calling test, and requires it to return
    // void.
    ASSERT_FALSE(bytes.empty());
    const documenttest::LoadOutcome outcome = LoadBytes(read, bytes);
    ASSERT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.left, 0);
    EXPECT_EQ(Editor::CheckLayoutInvariants(read), "");
    EXPECT_EQ(PrintLayout(read), PrintLayout(layout));
    // The second save uses the same cache setting, so a cache that was read is compared as well.
    EXPECT_EQ(SaveBytes(read, version, withCache), bytes);
}

// Formulas and the other object kinds in two paragraphs, at every version, with and without
// their metrics and the layout cache.
TEST(LayoutRecordTest, FormulasReadBackAtEveryVersion) {
    documenttest::RegisterProbeObjectClasses();
    for (int version = 1; version <= 14; ++version) {
        for (int withCache : {0, 1}) {
            SCOPED_TRACE("version " + std::to_string(version) + " cache " +
                         std::to_string(withCache));
            // Nine symbols with five placeholders; the paragraph end is the fifth symbol.
            auto layout = BuildLayout("\"a{1}+{2}\xC2\xB6{1}{3}b{1}\"");
            std::vector<std::unique_ptr<Editor::ExtObject>> objects;
            objects.push_back(documenttest::TypedFormula("x+<I:1>1<D>2<R>"));
            objects.push_back(std::make_unique<documenttest::ProbeObject>(Editor::kImageObject));
            objects.push_back(documenttest::TypedFormula("<I:6>a<R>"));
            objects.push_back(std::make_unique<documenttest::ProbeObject>(Editor::kGraphObject));
            objects.push_back(documenttest::TypedFormula("y"));
            Text& text = *TextAt(*layout, 0);
            // Drops the objects that BuildLayout made, so that the five built above take the
            // placeholders in order.
            text.SetFirstObject(nullptr);
            documenttest::ChainObjects(text, std::move(objects));
            // One entry for each of the nine symbols, and lines of 5 and 4 symbols, so the first
            // line ends with the paragraph end.
            documenttest::LayOutByHand(*layout, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {5, 4});
            ASSERT_EQ(Editor::CheckLayoutInvariants(*layout), "");

            Layout read(nullptr, nullptr, 0, 0);
            ExpectReadsBack(*layout, version, withCache, read);
            // The two lines survive only from version 8 and only when the cache was asked for;
            // otherwise the loaded text has none until it is laid out.
            EXPECT_EQ(TextAt(read, 0)->GetLineCount(), version >= 8 && withCache ? 2 : 0);
        }
    }
}

// Chains onto the block's placeholders a formula for each 1 and a probe object for each other
// type code.
void ChainKinds(Text& text, const std::vector<int>& types) {
    // Built in the order of the codes, which is the order of the placeholders they go to.
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    for (int type : types) {
        if (type == Editor::kFormulaObject) {
            objects.push_back(documenttest::TypedFormula("x+<I:1>1<D>2<R>"));
        } else {
            objects.push_back(std::make_unique<documenttest::ProbeObject>(type));
        }
    }
    text.SetFirstObject(nullptr);
    documenttest::ChainObjects(text, std::move(objects));
}

// Neither cast is checked: the block must be a table, and the cell's first block is a text by the
// normal form.
Text* CellText(Layout& layout, int table, int cell) {
    auto* t = static_cast<Editor::Table*>(layout.GetElement(table));
    return TextAt(*t->GetCellAt(cell), 0);
}

// Every block and object kind built so far: paragraph blocks with formulas and objects of the
// picture, plot and number-line types, tables (formulas and paragraph ends in their cells,
// column widths, alignment, the fit flag), at every version, with and without the layout
// cache of the blocks that are laid out.
TEST(LayoutRecordTest, EveryBlockAndObjectKindReadsBackAtEveryVersion) {
    documenttest::RegisterProbeObjectClasses();
    for (int version = 1; version <= 14; ++version) {
        for (int withCache : {0, 1}) {
            SCOPED_TRACE("version " + std::to_string(version) + " cache " +
                         std::to_string(withCache));
            auto layout = BuildLayout(
                "\"a{1}{2}\xC2\xB6"
                "b{3}{4}\" T2x2[\"x{1}\"/\"\"/\"y\xC2\xB6z\"/\"{2}\"] \"\" T1x1[\"c\"] \"d\"");
            // Replaces the probe object that stands for type 1 with a real formula and keeps the
            // codes that the notation names.
            ChainKinds(*TextAt(*layout, 0), {1, 2, 3, 4});
            ChainKinds(*CellText(*layout, 1, 0), {1});
            auto& table = *static_cast<Editor::Table*>(layout->GetElement(1));
            for (int cell = 0; cell < 4; ++cell)
                table.GetCellAt(cell)->SetWidth(1000 * (cell % 2 + 1), 1);
            table.SetDefaultAlignment(2);
            table.SetAutoFitDone(1);
            // Only block 0 is laid out, 4 + 3 = 7 symbols, so the tables and the other texts are
            // saved without lines to cache.
            documenttest::LayOutByHand(*layout, 0, {1, 1, 1, 1, 1, 1, 1}, {4, 3});
            ASSERT_EQ(Editor::CheckLayoutInvariants(*layout), "");

            Layout read(nullptr, nullptr, 0, 0);
            ExpectReadsBack(*layout, version, withCache, read);
            EXPECT_EQ(TextAt(read, 0)->GetLineCount(), version >= 8 && withCache ? 2 : 0);
            const auto& back = *static_cast<const Editor::Table*>(read.GetElement(1));
            // Alignment is held from version 3 on, whereas the fit flag, widths and grid colour
            // checked below are expected at every version.
            EXPECT_EQ(back.GetAlignment(), version >= 3 ? 2 : 0);
            EXPECT_EQ(back.IsAutoFitDone(), 1);
            // The two width checks differ only in the first argument, so that argument selects
            // between the widths 1000 and 2000.
            EXPECT_EQ(back.GetCell(0, 1)->GetWidth(), 1000);
            EXPECT_EQ(back.GetCell(1, 1)->GetWidth(), 2000);
            EXPECT_EQ(back.GetGridColor(), table.GetGridColor());
        }
    }
}

}  // namespace
