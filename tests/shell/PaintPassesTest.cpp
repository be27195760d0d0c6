#include <gtest/gtest.h>

#include <string>

#include "EditorWndFixture.h"
#include "support/FormulaObjectFixture.h"
#include "support/RememberedPasses.h"

// The window's paint lays out, settles the objects' share of the selection and fits tables over
// what changed since the last paint only. A window painted after every few steps shows exactly
// what a twin window shows when its passes start from scratch at every paint.

namespace {

using editwndtest::WindowFixture;

// The mixed document with a second formula in the table's first cell.
void FillDocument(WindowFixture& f) {
    f.FillMixedDocument();
    Editor::Layout& layout = f.window->GetLayout();
    layout.SetCaretElement(1);
    layout.SetAnchor(1);
    layout.InsertObjectPlain(documenttest::TypedFormula("x+<I:1>1<D>2<R>", -25));
    layout.MoveToStart(1);
    f.LayOut();
}

TEST(PaintPassesTest, RepaintsShowWhatPaintsFromScratchShow) {
    const std::string toTheFormula(26, 'r');
    const std::string toTheTable(70, 'r');
    const std::string scripts[] = {
        // A selection over the formula painted, dropped, made again; then into the formula.
        toTheFormula + "RRRpcpLLLRRRplrprp",
        // Typing and deleting before and over the formula between paints.
        toTheFormula + "ttpRRRtpbbbblp",
        // Into the table and its formula, selecting across cells, then deleting.
        toTheFormula + toTheTable + "pRRRRRRRpcrrrprRRRRpdp",
        "apcptp",
    };
    for (const std::string& script : scripts) {
        WindowFixture incremental;
        WindowFixture scratch;
        FillDocument(incremental);
        FillDocument(scratch);
        for (size_t i = 0; i < script.size(); ++i) {
            documenttest::PlayEditStep(incremental.window->GetLayout(), script[i]);
            documenttest::PlayEditStep(scratch.window->GetLayout(), script[i]);
            if (script[i] != 'p') continue;
            const QImage shown = incremental.Shown();
            documenttest::ForgetRememberedPasses(scratch.window->GetLayout());
            ASSERT_TRUE(shown == scratch.Shown()) << script.substr(0, i + 1);
        }
    }
}

}  // namespace
