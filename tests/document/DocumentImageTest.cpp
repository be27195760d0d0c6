/*
 * Type and Formula fill a Layout through its editing calls, first the root and then each table
 * cell, since a cell is a Layout too. Recalc then places the blocks on the bitmap, PaintLayout
 * draws them, and a QImage over the same pixels is saved and searched for ink. Recalc must come
 * before both the drawing and the position checks, which rely on its results.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <memory>
#include <string>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "support/CaretKeys.h"
#include "support/KeyScript.h"
#include "support/TestOutput.h"

// A small document of two pages written through the editing calls: paragraphs with formulas in
// the running text and a table of formulas that crosses the page break, laid out with the real
// script engine and drawn by the Qt raster backend, saved for a person to look at.

namespace {

using Editor::Layout;
using Editor::Table;

constexpr int kPageHeight = 320;
constexpr int kPageGap = 16;
constexpr int kMargin = 24;
constexpr int kWidthPixels = 420;

void Type(Layout& layout, std::u16string_view text) {
    for (char16_t c : text) {
        if (c == u'\n') {
            int handled = 0;
            layout.NewParagraph(&handled, 0, nullptr);
        } else {
            layout.TypeChar(c, 0, 0, 0, &layout.GetNotation(), nullptr);
        }
    }
}

// The keys go straight to the formula's root row, with the formula's own notation; the layout's
// caret is then moved right so that the text typed next follows the formula.
void Formula(Layout& layout, std::string_view keys) {
    auto* formula = static_cast<Editor::FormulaObject*>(layout.InsertFormula(0, nullptr));
    ASSERT_NE(formula, nullptr);
    formulatest::PlayKeys(*formula->GetRootRow(), keys, &formula->GetNotation());
    layout.MoveCaretRight(0, 0, 0);
}

TEST(DocumentImageTest, TwoPagesWithFormulasAndATableAcrossThePageBreak) {
    Layout root(nullptr, nullptr, 0, 0);
    const LOGFONTW text = MakeLogFont(u"Times New Roman", -18);
    const LOGFONTW formula = MakeLogFont(u"Times New Roman", -18, FW_NORMAL, 1);
    root.Reset(&text, RGB(0, 0, 0), &formula, RGB(0, 0, 128));
    root.SetWidth(kWidthPixels * 26, 1);
    ASSERT_TRUE(root.SetPageMetrics(kPageHeight, kPageGap, kMargin, kMargin));

    for (int paragraph = 0; paragraph < 2; ++paragraph) {
        Type(root, u"For every positive number the sum ");
        Formula(root, "a+b");
        Type(root, u" stays below the bound ");
        Formula(root, "x=1");
        Type(root, u", and the integral of the function converges on the whole interval.\n");
    }
    Type(root, u"The values:");
    root.InsertTable(2, 6, kWidthPixels * 26, 0, Editor::FragmentInsertParams());
    Table* table = nullptr;
    for (int i = 0; i < root.GetCount(); ++i) {
        if (root.GetElement(i)->GetType() == Editor::kTableBlock) {
            table = static_cast<Table*>(root.GetElement(i));
        }
    }
    ASSERT_NE(table, nullptr);
    for (int cell = 0; cell < table->GetCellCount(); ++cell) {
        Layout* into = table->GetCellAt(cell);
        Type(*into, cell % 2 ? u"value " : u"row ");
        Formula(*into, cell % 2 ? "n+1" : "k");
    }
    ASSERT_EQ(Editor::CheckLayoutInvariants(root), "");

    const int pages = 2;
    auto bitmap = std::make_shared<Bitmap>(kWidthPixels + 2 * kMargin,
                                           pages * (kPageHeight + kPageGap));
    RasterDeviceContext dc(bitmap);
    // Grey covers the whole bitmap first, then each page gets a white rectangle, 336 pixels apart,
    // so the gaps stay grey.
    dc.FillRect(RECT{0, 0, bitmap->Width(), bitmap->Height()}, Brush::Solid(RGB(200, 200, 200)));
    for (int page = 0; page < pages; ++page) {
        const int top = page * (kPageHeight + kPageGap);
        dc.FillRect(RECT{0, top, bitmap->Width(), top + kPageHeight},
                    Brush::Solid(RGB(255, 255, 255)));
    }
    // The margins are passed as the origin, so the positions tested below count from the top of
    // the bitmap.
    root.Recalc(&dc, kMargin, kMargin, 0);
    ASSERT_EQ(Editor::CheckLayoutInvariants(root), "");
    documenttest::PaintLayout(root, dc);

    // QImage uses this buffer without copying it, so bitmap must stay alive as long as image is
    // read.
    const QImage image(bitmap->Data(), bitmap->Width(), bitmap->Height(), bitmap->BytesPerLine(),
                       QImage::Format_RGB32);
    EXPECT_TRUE(
        image.save(QString::fromStdString(testsupport::TestOutputPath("document-pages.png"))));

    // The table starts on the first page and ends on the second, and no row lies in the gap or
    // the margins between the pages.
    const int firstEnd = kMargin + kPageHeight - 2 * kMargin;
    // firstEnd is 24 + 320 - 48 = 296, and this is 296 + 24 + 16 + 24 = 360: the second page's top
    // at 336 plus its margin.
    const int secondTop = firstEnd + kMargin + kPageGap + kMargin;
    EXPECT_LT(table->GetY(), firstEnd);
    EXPECT_GT(table->GetY() + table->GetHeight(), secondTop);
    for (int row = 0; row < table->GetRowCount(); ++row) {
        const Layout* cell = table->GetCell(0, row);
        // A row has to fit on one page: one from 280 to 310 ends below 296 and starts above 360,
        // so both tests are false.
        const bool onFirst = cell->GetY() + cell->GetHeight() <= firstEnd;
        const bool onSecond = cell->GetY() >= secondTop;
        EXPECT_TRUE(onFirst || onSecond) << "row " << row << " at " << cell->GetY();
    }
    // Ink on both pages.
    auto inkBetween = [&](int top, int bottom) {
        // Counts pixels darker than grey 100: the white of the pages and the 200 of the gaps stay
        // out, while dark blue formula text, about grey 20, counts along with the black.
        int ink = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 100;
        }
        return ink;
    };
    EXPECT_GT(inkBetween(0, kPageHeight), 500);
    EXPECT_GT(inkBetween(kPageHeight + kPageGap, image.height()), 200);
}

}  // namespace
