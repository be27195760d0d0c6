/*
 * Builds large synthetic documents straight into the blocks of a layout. Symbols come from a
 * repeating pattern, formulas are then chained to the placeholders among them, and style runs are
 * laid over the text last. The functions that fill pages write into the layout's element 0, which
 * must already exist and be a text block. Page metrics and width are set once the content is
 * complete. Searchable words, by contrast, go in through the layout's own typing at its caret.
 */
#include "PagedDocument.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "platform/LogFont.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/ProbeObject.h"

namespace benchdoc {

namespace {

constexpr int kSymbolsPerPage = 3000;
constexpr int kParagraphLength = 400;
constexpr int kStyleLength = 50;
constexpr int kObjectSpacing = 200;
// A4 at 96 dots per inch with 2.5 cm margins, 16,000 units of line width.
constexpr int kPageHeight = 1123;
constexpr int kPageGap = 20;
constexpr int kMargin = 96;
constexpr int kWidthUnits = 16000;
constexpr int kCellWidthUnits = 4000;

// The first matching rule wins, but the first two never compete: paragraph ends fall at 399, 799
// and so on, placeholders at 100, 300 and so on. A page of 3,000 symbols thus has 7 paragraph ends
// and 15 formulas.
char16_t SymbolAt(int i) {
    if (i % kParagraphLength == kParagraphLength - 1) return Editor::kParagraphEnd;
    if (i % kObjectSpacing == kObjectSpacing / 2) return Editor::kObjectPlaceholder;
    return i % 7 == 6 ? u' ' : static_cast<char16_t>(u'a' + i % 26);
}

// Makes one formula for each placeholder, in text order, so the symbols must be in place before
// this runs.
void ChainFormulas(Editor::Text& text) {
    std::vector<std::unique_ptr<Editor::ExtObject>> formulas;
    for (int i = 0; i < text.GetSymbolCount(); ++i) {
        if (text.GetSymbolCode(i) == Editor::kObjectPlaceholder) {
            formulas.push_back(documenttest::TypedFormula("x+<I:1>1<D>2<R>"));
        }
    }
    documenttest::ChainObjects(text, std::move(formulas));
}

// The content of that many pages into one paragraph block.
void FillPages(Editor::Text& text, int pages) {
    const LOGFONTW fonts[] = {MakeLogFont(u"Times New Roman", -16),
                              MakeLogFont(u"Arial", -16, FW_BOLD)};
    const int count = kSymbolsPerPage * pages;
    // The pattern restarts on each page. As 3,000 is no multiple of 400, a page ends with 200
    // symbols of an open paragraph, which in a longer block runs on into the next page's first
    // 400.
    for (int i = 0; i < count; ++i) text.AppendSymbol(SymbolAt(i % kSymbolsPerPage), 0);
    ChainFormulas(text);
    // The runs appended below cover all count symbols by themselves, so the existing first run has
    // to go.
    text.RemoveStyle(0);
    for (int start = 0; start < count; start += kStyleLength) {
        Editor::TextStyle style;
        style.font = fonts[(start / kStyleLength) % 2];
        style.length = std::min(kStyleLength, count - start);
        text.AppendStyle(style);
    }
    text.SyncParagraphs();
}

std::unique_ptr<Editor::Table> MakeTable(Editor::Layout& layout) {
    auto table = std::make_unique<Editor::Table>(&layout, &layout.GetNotation(), 0, 0, 1);
    table->BuildGrid(3, 2);
    const char* cells[] = {R"("n")", R"("value{1}")", R"("remark")",
                           R"("1")", R"("a{1}b")",    R"("the first row\xC2\xB6and more")"};
    // The six strings match the 3 x 2 grid; a larger grid needs more of them.
    for (int i = 0; i < table->GetCellCount(); ++i) {
        Editor::Layout& cell = *table->GetCellAt(i);
        cell.Clear();
        documenttest::FillLayout(cell, cells[i]);
        auto* text = static_cast<Editor::Text*>(cell.GetElement(0));
        // Detaches the objects FillLayout chained, since ChainFormulas supplies one for every
        // placeholder.
        text->SetFirstObject(nullptr);
        ChainFormulas(*text);
        cell.SetWidth(kCellWidthUnits, 1);
    }
    return table;
}

}  // namespace

void SetPageAndWidth(Editor::Layout& layout) {
    layout.SetPageMetrics(kPageHeight, kPageGap, kMargin, kMargin);
    layout.SetWidth(kWidthUnits, 1);
}

void FillPagedDocument(Editor::Layout& layout, int pages) {
    FillPages(*static_cast<Editor::Text*>(layout.GetElement(0)), 1);
    // Text blocks land on even indexes and tables on odd ones, so n pages give 2n - 1 blocks;
    // PasteBench relies on this to find its middle block.
    for (int page = 1; page < pages; ++page) {
        layout.PushElement(MakeTable(layout));
        auto text = std::make_unique<Editor::Text>(&layout, &layout.GetNotation(), 0, 0);
        FillPages(*text, 1);
        layout.PushElement(std::move(text));
    }
    SetPageAndWidth(layout);
}

void FillTextDocument(Editor::Layout& layout, int pages) {
    FillPages(*static_cast<Editor::Text*>(layout.GetElement(0)), pages);
    SetPageAndWidth(layout);
}

void FillLongTable(Editor::Layout& layout, int rows) {
    auto table = std::make_unique<Editor::Table>(&layout, &layout.GetNotation(), 0, 0, 1);
    table->BuildGrid(3, rows);
    for (int i = 0; i < table->GetCellCount(); ++i) {
        Editor::Layout& cell = *table->GetCellAt(i);
        cell.Clear();
        documenttest::FillLayout(cell, i % 3 == 0 ? R"("row")" : R"("some words")");
        cell.SetWidth(kCellWidthUnits, 1);
    }
    layout.PushElement(std::move(table));
    layout.PushElement(std::make_unique<Editor::Text>(&layout, &layout.GetNotation(), 0, 0));
    SetPageAndWidth(layout);
}

void PlantWord(Editor::Layout& layout, std::u16string_view word) {
    for (int i = 0; i < layout.GetCount(); ++i) {
        auto* text = dynamic_cast<Editor::Text*>(layout.GetElement(i));
        if (!text || text->GetSymbolCount() == 0) continue;
        // Caret and anchor move together, so that nothing is selected while typing.
        layout.SetCaretElement(i);
        layout.SetAnchor(i);
        const auto type = [&](std::u16string_view typed) {
            for (char16_t c : typed) layout.TypeChar(c, 0, 0, 0, &layout.GetNotation(), nullptr);
        };
        text->SetCaretToStart();
        text->SetAnchorToStart();
        type(word);
        // The spaces keep the word apart from its neighbours: a filled page begins with "a" and
        // ends with "j".
        type(u" ");
        text->SetCaretToEnd();
        text->SetAnchorToEnd();
        type(u" ");
        type(word);
    }
    layout.SetCaretElement(0);
    layout.SetAnchor(0);
    layout.GetElement(0)->SetCaretToStart();
    layout.GetElement(0)->SetAnchorToStart();
}

void TypeInto(const Editor::Layout& document, std::u16string_view word, Editor::Text& target) {
    // Typing happens in a scratch fragment, which leaves the document untouched and is freed on
    // return.
    std::unique_ptr<Editor::Layout> scratch = document.MakeFragment();
    scratch->AppendElement(scratch->MakeText(0));
    for (char16_t c : word) scratch->TypeChar(c, 0, 0, 0, &scratch->GetNotation(), nullptr);
    target.CopyFrom(scratch->GetElement(0), 0);
}

}  // namespace benchdoc
