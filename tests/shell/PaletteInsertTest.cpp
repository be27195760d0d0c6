/*
 * Follows a palette id on its way into a document. PaletteElementOf turns the id, a language and a
 * host's answers into an MEObjectParameter, and a session's InsertFormulaElement puts that element
 * into the layout. The first three tests stop at the tables and the filled parameter and need no
 * document. The last one runs all rows through fresh sessions in three caret places and compares
 * the document's bytes around insert, replay, undo and redo.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "formula/interface/ElementType.h"
#include "platform/RecordingDeviceContext.h"
#include "shell/commands/CommandTable.h"
#include "shell/commands/PaletteInserts.h"
#include "shell/commands/ToolbarTable.h"
#include "shell/operations/RecordedEdits.h"
#include "support/InsertFakes.h"

// The palettes' rows: what each button inserts, and that every one of them makes an element the
// document measures, draws, undoes, redoes and replays from its journal record.

namespace {

using shelltest::InsertSession;

// Half of the largest int, so that adding an offset to the limit while drawing does not overflow.
constexpr int kNoLimit = std::numeric_limits<int>::max() / 2;
// A paragraph with text: the caret's empty paragraph would keep the formula format after undo.
constexpr char kDocument[] = R"("x|")";

// Modules that name the functions their own way, divide with U+00F7, write the logarithm's base
// first and integrals with vertical limits.
PaletteLanguage ModuleLanguage() {
    PaletteLanguage language;
    // Each name changes, so a row that takes its name from anywhere but the language shows up: the
    // name arccsc is expected as farccsc, ln as fln.
    for (std::u16string& name : language.notation.functionNames) name = u"f" + name;
    language.notation.divisionSign = u'\u00F7';
    language.notation.dutchLogarithm = 1;
    language.integralVertical = 1;
    return language;
}

TEST(PaletteInsertTest, EveryButtonIsRoutedAndEveryIdHasOneRow) {
    // One set serves all the tables, so an id repeated in another table fails just as one repeated
    // within its own.
    std::set<int> rows;
    for (const PaletteInsertTable& table : PaletteInsertTables()) {
        for (const PaletteInsert& insert : table.inserts) {
            EXPECT_TRUE(rows.insert(insert.id).second) << "two rows for " << insert.id;
            EXPECT_EQ(ActionOf(insert.id), CommandAction::kInsertPaletteElement) << insert.id;
        }
    }
    for (const ToolbarSpec& toolbar : Toolbars()) {
        for (const int id : toolbar.buttons) {
            // A 0 in a toolbar's list is no command id, so no table has to know it.
            if (id == 0) continue;
            // A button may be served by a palette row, a palette toggle or a menu command; one
            // that none of the three knows would do nothing when clicked.
            EXPECT_TRUE(rows.count(id) || FindPaletteToggle(id) || FindMenuCommand(id))
                << "button " << id << " of toolbar " << toolbar.resource;
        }
    }
}

TEST(PaletteInsertTest, RowsMakeTheRequestsTheirIdsStandFor) {
    struct Case {
        int id;
        bool fromModules;
        int typeCode;
        int kind;
        char16_t wChar;
        int specChar;
        std::u16string name;
    };
    // Gives the name that the constructor sets for an integral. The integral cases expect it
    // unchanged in both languages.
    const MEObjectParameter integral(ElementType::kIntegral);
    // Two ids stand here once for each language, to show what the language alone changes: 32826
    // gives ':' or U+00F7, and 33014 gives kind 135 or 143.
    const Case cases[] = {
        {40065, false, ElementType::kSymbol, 0, u'A', 5, u""},
        {40122, false, ElementType::kSymbol, 0, u'z', 5, u""},
        {40074, false, ElementType::kSymbol, 0, u'J', 5, u""},
        {41213, false, ElementType::kSymbol, 0, u'N', 8, u""},
        {41225, false, ElementType::kSymbol, 0, u'Z', 8, u""},
        {41032, false, ElementType::kSymbol, 0, u'a', 7, u""},
        {41302, false, ElementType::kSymbol, 0, 3, 10, u""},
        {32826, false, ElementType::kSymbol, 0, u':', 0, u""},
        {32826, true, ElementType::kSymbol, 0, u'\u00F7', 0, u""},
        {32836, false, ElementType::kSymbol, 0, 0, 3, u""},
        {40367, false, ElementType::kSymbol, 0, u'\u220E', 6, u""},
        {40766, false, ElementType::kSymbol, 0, u')', 6, u""},
        {33014, false, ElementType::kIntegral, 135, 0, 0, integral.FunctionName},
        {33014, true, ElementType::kIntegral, 143, 0, 0, integral.FunctionName},
        {40463, false, ElementType::kIntegral, 96, 0, 0, integral.FunctionName},
        {40515, false, ElementType::kInterUnion, 16, 0, 0, u""},
        {40623, false, ElementType::kVector, 11, 0, 0, u""},
        {40752, false, ElementType::kArrow, 42, 0, 0, u""},
        {40779, false, ElementType::kBrackets, 0x14, 0, 0, u""},
        {32808, false, ElementType::kBrackets, 0x30, 0, 0, u""},
        {40061, true, ElementType::kArccsc, 0, 0, 0, u"farccsc"},
        {33002, true, ElementType::kLn, 0, 0, 0, u"fln"},
    };
    shelltest::ScriptedInsertHost host;
    for (const Case& c : cases) {
        const PaletteLanguage language = c.fromModules ? ModuleLanguage() : PaletteLanguage{};
        // A new parameter for each case, so that no field filled by the case before can pass for
        // this one's.
        MEObjectParameter element;
        ASSERT_TRUE(PaletteElementOf(c.id, language, host, &element)) << c.id;
        EXPECT_EQ(element.TypeCode, c.typeCode) << c.id;
        EXPECT_EQ(element.Kind, c.kind) << c.id;
        EXPECT_EQ(element.WChar, c.wChar) << c.id;
        EXPECT_EQ(element.SpecChar, c.specChar) << c.id;
        EXPECT_EQ(element.Inv, 0) << c.id;
        // The empty names in the symbol cases are only fillers and are not compared.
        if (c.typeCode != ElementType::kSymbol) {
            EXPECT_EQ(element.FunctionName, c.name) << c.id;
        }
    }

    MEObjectParameter element;
    ASSERT_TRUE(PaletteElementOf(33000, ModuleLanguage(), host, &element));
    // The base flag follows the language's dutchLogarithm, which ModuleLanguage sets to 1.
    EXPECT_EQ(element.BaseFlag, 1);
    // Ids of a range that no row names, and toggles, insert nothing.
    for (const int id : {40091, 40307 + 1, 32838, 33010}) {
        EXPECT_FALSE(PaletteElementOf(id, {}, host, &element)) << id;
    }
    // The host is shared by all the calls above, so this shows that none of them asked for a size.
    EXPECT_TRUE(host.sizeQuestions.empty());
}

TEST(PaletteInsertTest, SizedElementsAskTheTableDialog) {
    shelltest::ScriptedInsertHost host;
    MEObjectParameter element;
    ASSERT_TRUE(PaletteElementOf(32810, {}, host, &element));
    EXPECT_EQ(element.TypeCode, ElementType::kMatrix);
    EXPECT_EQ(element.Rows, 2);
    EXPECT_EQ(element.Columns, 3);
    EXPECT_EQ(element.Flag, 0);
    ASSERT_TRUE(PaletteElementOf(32813, {}, host, &element));
    EXPECT_EQ(element.TypeCode, ElementType::kSeriesTable);
    // The same parameter held 2 rows after the matrix, so the 0 shows that the series table sets
    // its own row count and takes only the columns from the answer.
    EXPECT_EQ(element.Rows, 0);
    EXPECT_EQ(element.Columns, 3);
    EXPECT_EQ(host.sizeQuestions,
              (std::vector<TableSizeFor>{TableSizeFor::kMatrix, TableSizeFor::kSeriesTable}));
    // An answer without columns yields no element, and the caller must then insert nothing.
    host.columns = 0;
    EXPECT_FALSE(PaletteElementOf(32809, {}, host, &element));
}

// Where the rows go: at the caret in text (a new formula takes the element), over a selection
// inside a formula, and in a table cell.
struct Place {
    const char* name;
    const char* document;
    // Runs on the freshly opened document, before its bytes are first taken.
    void (*prepare)(InsertSession&);
};

// The first symbol makes a formula at the caret and the second joins it; two steps left with
// selecting then leave a selection inside that formula.
void SelectTypedSymbols(InsertSession& s) {
    for (const char16_t typed : {u'a', u'b'}) {
        MEObjectParameter symbol(ElementType::kSymbol);
        symbol.WChar = typed;
        s.inserts.InsertFormulaElement(symbol);
    }
    s.layout->MoveCaretLeft(1, 1);
    s.layout->MoveCaretLeft(1, 1);
    EXPECT_TRUE(s.layout->HasSelection(1));
}

const Place kPlaces[] = {
    {"text", kDocument, [](InsertSession&) {}},
    {"selection in a formula", kDocument, SelectTypedSymbols},
    {"table cell", R"("" T2x1["x|"/""] "")",
     [](InsertSession& s) { EXPECT_TRUE(IsCaretInTable(*s.layout)); }},
};

// Each row in each place: the formula holds the element, the layout measures and draws it, the
// journal replays it, and undo and redo give back the same bytes.
TEST(PaletteInsertTest, EveryRowInsertsAnElementThatMeasuresDrawsAndReplays) {
    InsertSession emptyFormula(kDocument);
    emptyFormula.inserts.InsertFormulaObject(false, 0, true);
    // An insert that made the formula but lost the element would still change the document, so the
    // result is compared with these bytes too. This tells most for the text place, which starts
    // from the same document.
    const std::vector<uint8_t> withEmptyFormula = emptyFormula.Bytes();

    const PaletteLanguage language = ModuleLanguage();
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        for (const PaletteInsertTable& table : PaletteInsertTables()) {
            for (const PaletteInsert& insert : table.inserts) {
                SCOPED_TRACE(insert.id);
                // A session for each row in each place keeps the inserts from piling up.
                InsertSession s(place.document);
                place.prepare(s);
                // Taken after the preparation, so the single undo below must take back the insert
                // alone and leave the typed symbols in place.
                const std::vector<uint8_t> before = s.Bytes();
                MEObjectParameter element;
                ASSERT_TRUE(PaletteElementOf(insert.id, language, s.host, &element));
                s.inserts.InsertFormulaElement(element);
                // The check answers with a text, which is empty when the layout keeps its
                // invariants.
                ASSERT_EQ(Editor::CheckLayoutInvariants(*s.layout), "");

                const Editor::ExtObject* formula = s.layout->GetActiveObject();
                ASSERT_NE(formula, nullptr);
                EXPECT_EQ(formula->GetType(), Editor::kFormulaObject);
                const std::vector<uint8_t> after = s.Bytes();
                EXPECT_NE(after, before);
                EXPECT_NE(after, withEmptyFormula);
                // The replay starts from the place's original document, so it has to repeat the
                // preparation's edits as well as the insert.
                EXPECT_EQ(s.Replay(place.document), after);
                s.Undo();
                EXPECT_EQ(s.Bytes(), before);
                s.Redo();
                EXPECT_EQ(s.Bytes(), after);
                // Asked for again because undo and redo may have put another object in place of
                // the one found before.
                formula = s.layout->GetActiveObject();
                ASSERT_NE(formula, nullptr);

                RecordingDeviceContext dc;
                s.layout->RecalcAllWithObjects(&dc, 0, 0, 0);
                EXPECT_GT(formula->GetWidth(), 0);
                // Drops what measuring recorded, so that the log checked below can only come from
                // Draw.
                dc.ClearLog();
                Editor::Layout::DrawProgress progress;
                s.layout->Draw(&dc, 0, 0, kNoLimit, kNoLimit, 0, 1, 2, &progress, 0, nullptr);
                EXPECT_FALSE(dc.Log().empty());
            }
        }
    }
}

}  // namespace
