/*
 * Breaks a valid layout in one place at a time and checks that Editor::CheckLayoutInvariants
 * reports it. Each parameterized run builds a fresh Fixture, confirms that the checker returns an
 * empty string for it, applies one BreakCase and looks for the expected words in the report. The
 * derived text and table classes hand out protected members, so a case can put one field out of
 * step with the rest of its block. The closing test covers the reverse: a mismatch that passes
 * once a paragraph resync is pending.
 */
#include <gtest/gtest.h>

#include <functional>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "support/DocumentPrinter.h"
#include "support/ProbeObject.h"

namespace {

using documenttest::ProbeObject;

// Reaches the fields an invariant speaks of, to break one at a time.
class BreakableText : public Editor::Text {
public:
    using Text::Text;
    // Replaces only the code; the symbol keeps the level it had.
    void SetCode(size_t i, char16_t code) { symbols_.Set(i, {code, symbols_[i].level}); }
    std::vector<Editor::TextStyle>& Styles() { return styles_; }
    std::vector<TParagraphInfo>& Paragraphs() { return paragraphs_; }
    std::vector<TLineInfo>& Lines() { return lines_; }
    Editor::ExtObject*& Active() { return activeObject_; }
    ObjectCursor& EditCursor() { return editCursor_; }
    int& FirstObjectPos() { return firstObjectPos_; }
    void RequestParagraphResync() { resyncParagraphs_ = 1; }
    // Sets the flag and drops the dirty ranges together, so the text does not claim to be current
    // while ranges are still pending.
    void MarkUpToDate() {
        upToDate_ = 1;
        dirtyRanges_.clear();
    }
};

class BreakableTable : public Editor::Table {
public:
    using Table::Table;
    std::vector<int>& RowHeights() { return rowHeights_; }
    // Cells are owned pointers, so reset() leaves an empty slot while pop_back() shortens the
    // list; the cases expect a different report for each.
    std::vector<std::unique_ptr<Editor::Layout>>& Cells() { return cells_; }
};

// A valid layout ["a{2}b\u00b6c" T2x1 "d"] whose blocks can be broken.
struct Fixture {
    Fixture() {
        // A new layout already holds one empty text; clearing it makes the three blocks pushed
        // below the only ones.
        layout.Clear();
        auto first = std::make_unique<BreakableText>(&layout, nullptr, 0, 0);
        text = first.get();
        // The explicit length 5 keeps the embedded zero, the object's placeholder; without it the
        // string would end after the a.
        for (char16_t c : std::u16string(u"a\0b\rc", 5)) text->AppendSymbol(c, 0);
        text->GetStyle(0)->length = 5;
        // The carriage return at index 3 splits the symbols into two paragraphs, so the text needs
        // two records.
        text->SyncParagraphs();
        text->SetFirstObject(std::make_unique<ProbeObject>());
        text->SetFirstObjectPos(1);
        layout.PushElement(std::move(first));
        auto grid = std::make_unique<BreakableTable>(&layout, nullptr, 0, 0, 1);
        grid->BuildGrid(2, 1);
        table = grid.get();
        layout.PushElement(std::move(grid));
        layout.PushElement(layout.MakeText(0));
        static_cast<Editor::Text*>(layout.GetElement(2))->AppendSymbol(u'd', 0);
        static_cast<Editor::Text*>(layout.GetElement(2))->GetStyle(0)->length = 1;
    }
    Editor::Layout layout{nullptr, nullptr, 0, 0};
    BreakableText* text = nullptr;
    BreakableTable* table = nullptr;
    // Declared after layout and therefore destroyed before it, so a pointer to it left in the text
    // would dangle while the layout is torn down.
    ProbeObject stranger;
};

struct BreakCase {
    const char* name;
    std::function<void(Fixture&)> breakIt;
    // Only a part of the report, matched with find(), so the rest of the wording may change
    // freely.
    const char* fault;
};

const BreakCase kBreakCases[] = {
    {"style lengths", [](Fixture& f) { f.text->Styles()[0].length = 4; }, "styles cover"},
    {"no style", [](Fixture& f) { f.text->Styles().clear(); }, "no style"},
    {"paragraph records", [](Fixture& f) { f.text->Paragraphs().pop_back(); }, "paragraph records"},
    {"placeholder without object",
     [](Fixture& f) { f.text->SetCode(4, Editor::kObjectPlaceholder); }, "no object"},
    {"object without placeholder", [](Fixture& f) { f.text->SetCode(1, u'x'); }, "more objects"},
    {"object misplaced", [](Fixture& f) { f.text->FirstObjectPos() = 2; }, "stands at"},
    {"active object outside the chain", [](Fixture& f) { f.text->Active() = &f.stranger; },
     "active object"},
    {"cursor outside the chain",
     [](Fixture& f) {
         f.text->EditCursor() = {&f.stranger, 0};
     },
     "edit cursor"},
    {"cursor at the wrong position",
     [](Fixture& f) {
         // This object is in the chain but stands at index 1, so only the position 0 is false.
         f.text->EditCursor() = {f.text->GetFirstObject(), 0};
     },
     "wrong position"},
    {"falling line ends",
     [](Fixture& f) {
         f.text->Lines().push_back({});
         f.text->Lines().back().endPos = 4;
         f.text->Lines().push_back({});
         f.text->Lines().back().endPos = 3;
     },
     "line ends fall"},
    {"lines short of the symbols",
     [](Fixture& f) {
         // A single line ending at 3 leaves two of the five symbols uncovered in a text that is
         // marked up to date.
         f.text->Lines().push_back({});
         f.text->Lines().back().endPos = 3;
         f.text->MarkUpToDate();
     },
     "do not cover"},
    {"caret beyond the symbols", [](Fixture& f) { f.text->SetCaret(6); }, "caret or anchor"},
    {"anchor before the symbols", [](Fixture& f) { f.text->SetAnchor(-1); }, "caret or anchor"},
    {"line feed", [](Fixture& f) { f.text->SetCode(2, 10); }, "line feed"},
    {"caret block outside", [](Fixture& f) { f.layout.SetCaretElement(3); }, "outside the blocks"},
    {"first block a table", [](Fixture& f) { f.layout.PushElement(f.layout.TakeElement(0)); },
     "first block"},
    {"two texts side by side", [](Fixture& f) { f.layout.PushElement(f.layout.MakeText(0)); },
     "of one kind"},
    {"block of another owner", [](Fixture& f) { f.text->SetOwner(nullptr); }, "another owner"},
    {"missing cell", [](Fixture& f) { f.table->Cells()[1].reset(); }, "missing cell"},
    {"cells short of the grid", [](Fixture& f) { f.table->Cells().pop_back(); }, "do not fill"},
    {"row heights", [](Fixture& f) { f.table->RowHeights().push_back(0); }, "row heights"},
    {"table caret", [](Fixture& f) { f.table->SetCaret(2); }, "table caret"},
    {"broken cell", [](Fixture& f) { f.table->GetCellAt(0)->SetCaretElement(5); }, "cell 0"},
};

class InvariantTest : public testing::TestWithParam<BreakCase> {};

TEST_P(InvariantTest, CatchesTheBrokenField) {
    Fixture fixture;
    ASSERT_EQ(Editor::CheckLayoutInvariants(fixture.layout), "");
    GetParam().breakIt(fixture);
    const std::string fault = Editor::CheckLayoutInvariants(fixture.layout);
    EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
    // Leave the fixture destructible: the stranger is not part of any chain.
    fixture.text->Active() = nullptr;
    fixture.text->EditCursor() = {};
}

INSTANTIATE_TEST_SUITE_P(Faults, InvariantTest, testing::ValuesIn(kBreakCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "style lengths" becomes "style_lengths".
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // char values.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(InvariantTest, RepairFlagsExcuseWhatTheNextLayoutRepairs) {
    Fixture fixture;
    // The third record for two paragraphs is a fault at first; with the resync flag set, the same
    // unchanged records must pass.
    fixture.text->Paragraphs().push_back({});
    EXPECT_NE(Editor::CheckLayoutInvariants(fixture.layout), "");
    fixture.text->RequestParagraphResync();
    EXPECT_EQ(Editor::CheckLayoutInvariants(fixture.layout), "");
}

}  // namespace
