#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <memory>
#include <string>
#include <vector>

#include "EditorWndFixture.h"
#include "document/flow/Table.h"
#include "platform/RasterDeviceContext.h"
#include "shell/window/EditingSession.h"
#include "shell/window/PaintPageNumber.h"
#include "shell/window/PaintTableHeaders.h"
#include "support/DocumentTypist.h"
#include "support/MemoryClipboard.h"
#include "support/PlotKit.h"
#include "support/TestOutput.h"

namespace {

using editwndtest::WindowFixture;

// The first page as the drawing layer draws it by itself: grey view, white page, the document at
// the text origin, "- 1 -" in white in the band under the page.
QImage DrawnByTheDrawingLayer(EditorWnd& window, int width, int height) {
    auto bitmap = std::make_shared<Bitmap>(width, height);
    RasterDeviceContext dc(bitmap);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(RECT{0, 0, width, height}, 0x808080);
    const int left = window.GetPageOffsetX();
    const int top = -window.GetScrollY();
    dc.FillSolidRect(RECT{left, top, left + 807, top + 1122}, 0xFFFFFF);
    Editor::Layout::DrawProgress progress;
    Editor::Layout& layout = window.GetLayout();
    layout.Draw(&dc, left + 76, 76 + top, layout.GetTotalHeight(0), height, 1, 0, 0, &progress, 0,
                nullptr);
    DrawPageNumber(dc, left + 807 / 2 - 15, 1122 + 20 / 4 + top, 96 / 60.0, 0xFFFFFF, 0, 1);
    return editwndtest::ToImage(*bitmap);
}

TEST(PaintViewTest, WindowShowsWhatTheDrawingLayerDraws) {
    WindowFixture f;
    f.FillMixedDocument();
    f.LayOut();
    const QImage shown = f.Shown();
    shown.save(QString::fromStdString(testsupport::TestOutputPath("editwnd-first-page.png")));
    const QImage expected = DrawnByTheDrawingLayer(*f.window, shown.width(), shown.height());
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected);
    // The picture, the formula and the table's rules all reached the page.
    int green = 0, dark = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            if (p == qRgb(0, 128, 0)) ++green;
            if (qGray(p) < 100 && p != qRgb(0, 128, 0)) ++dark;
        }
    }
    EXPECT_GT(green, 0);
    EXPECT_GT(dark, 200);
    EXPECT_EQ(f.window->GetPaintedPageCount(), 1);
}

// Paragraphs with a numbered formula after every fifth down most of the first page, a table
// whose rows run on to the second page, each with a fraction in its middle cell, and paragraphs
// each with a numbered formula after it.
void FillFormulasAndTableOverTwoPages(WindowFixture& f) {
    f.window->StartEmptyDocument();
    Editor::Layout& layout = f.window->GetLayout();
    shelltest::DocumentTypist typist(layout);
    for (int i = 0; i < 12; ++i) {
        typist.Type("Paragraph " + std::to_string(i));
        if (i % 5 == 4) {
            ASSERT_TRUE(typist.NumberedFormula("<I:1>x<D>y"));
        } else {
            typist.Enter();
        }
    }
    constexpr int kColumns = 3, kRows = 8;
    layout.InsertTable(kColumns, kRows, layout.GetWidth(), 0, {});
    auto* table = static_cast<Editor::Table*>(layout.GetElement(layout.GetCaretElement()));
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            shelltest::DocumentTypist cell(*table->GetCell(column, row));
            cell.Type("row " + std::string(1, static_cast<char>('a' + row)));
            if (column == 1) {
                ASSERT_TRUE(cell.Formula("<I:1>1<D>2"));
            }
        }
    }
    layout.MoveToEnd(0);
    for (int i = 0; i < 10; ++i) {
        typist.Type("Paragraph " + std::to_string(i));
        ASSERT_TRUE(typist.NumberedFormula("<I:1>x<D>y"));
    }
    layout.MoveToStart(1);
    f.LayOut();
}

// The pages as a view tall enough to show them unscrolled shows them, and as a view scrolled down
// by whole lines shows them: the same pixels. Lines in table cells and the numbers of formulas
// keep their places on the page however far the view moved since they were laid out.
TEST(PaintViewTest, ScrolledViewShowsThePagesAsAnUnscrolledViewDoes) {
    WindowFixture tall;
    tall.window->resize(1000, 2600);
    FillFormulasAndTableOverTwoPages(tall);
    const QImage whole = tall.Shown();

    WindowFixture scrolled;
    FillFormulasAndTableOverTwoPages(scrolled);
    scrolled.Shown();
    const int top = scrolled.window->GetScrollY();
    const PageGeometry& g = scrolled.window->GetPageGeometry();
    const int pitch = g.Pitch(scrolled.window->GetPageSetup().pageGap);
    QScrollBar* bar = scrolled.window->verticalScrollBar();
    for (int view = 1; view <= 8; ++view) {
        for (int line = 0; line < 7; ++line)
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const QImage shown = scrolled.Shown();
        const int moved = scrolled.window->GetScrollY() - top;
        SCOPED_TRACE(moved);
        ASSERT_LE(moved + shown.height(), whole.height());
        // The pages only: the grey bands between them hold the number of the first page seen.
        for (int page = 0; page < 2; ++page) {
            const QRect inView = QRect(scrolled.window->GetPageOffsetX(),
                                       page * pitch - top - moved, g.pageWidthPx, g.pageHeightPx)
                                     .intersected(shown.rect());
            if (inView.isEmpty()) continue;
            const QImage actual = shown.copy(inView);
            const QImage expected = whole.copy(inView.translated(0, moved));
            if (actual == expected) continue;
            actual.save(QString::fromStdString(testsupport::TestOutputPath("scrolled-view.png")));
            expected.save(
                QString::fromStdString(testsupport::TestOutputPath("unscrolled-view.png")));
            ADD_FAILURE() << "page " << page + 1 << " differs: see scrolled-view.png and "
                          << "unscrolled-view.png";
        }
    }
}

TEST(PaintViewTest, PageNumberText) {
    EXPECT_EQ(PageNumberText(1), u"- 1 -");
    EXPECT_EQ(PageNumberText(1234), u"- 1234 -");
}

// While a worker owns the document, or while it waits for its layout, the view keeps its last
// picture and nothing scrolls.
TEST(PaintViewTest, BusyOrUnlaidDocumentKeepsTheLastPicture) {
    WindowFixture f;
    f.Fill(R"("Some text|")");
    f.LayOut();
    const QImage before = f.Shown();

    f.window->SetBusy(true);
    f.window->GetLayout().SetRecalcEnabled(1);
    EXPECT_FALSE(f.window->ComposeFrame());
    EXPECT_TRUE(f.Shown() == before);
    f.window->SetBusy(false);

    // A document that is not laid out yet.
    EXPECT_FALSE(f.window->IsDocumentInitialized());
    EXPECT_TRUE(f.Shown() == before);
}

void Mouse(EditorWnd& window, QEvent::Type type, int x, int y) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(x, y), QPointF(x, y), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(window.viewport(), &event);
}

// A plot paints its whole box: clicked, it still shows the black frame and the three resize
// handles that every object shows; taken into a selection, the grey of the selection around its
// drawing.
TEST(PaintViewTest, PlotShowsItsFrameHandlesAndSelection) {
    WindowFixture f;
    f.Fill("\"A plot |and text after it.\"");
    Editor::Layout& layout = f.window->GetLayout();
    auto made = plottest::FullPlot(0, -20);
    const Editor::GraphObject& plot = *made;
    layout.InsertObjectPlain(std::move(made));
    f.LayOut();
    ClipboardForms clipboard;
    EditingSession session(*f.window, nullptr,
                           std::make_unique<shelltest::MemoryClipboard>(&clipboard));
    f.Shown();
    const QRect box(plot.GetX(), plot.GetY(), plot.GetWidth(), plot.GetHeight());
    // The plot's own white, inside its margin.
    const QPoint blank = box.topLeft() + QPoint(20, 20);
    const auto keep = [&](const QImage& shown, const std::string& name) {
        shown.copy(box.adjusted(-20, -20, 20, 20))
            .save(QString::fromStdString(testsupport::TestOutputPath(name)));
    };

    Mouse(*f.window, QEvent::MouseButtonPress, box.center().x(), box.center().y());
    Mouse(*f.window, QEvent::MouseButtonRelease, box.center().x(), box.center().y());
    const QImage clicked = f.Shown();
    keep(clicked, "plot-clicked.png");
    // The frame runs 8 pixels inside the box's top and bottom (a hit margin of 2 less an inset
    // of 10); the handles stand 3 pixels inside its right and bottom edges.
    const QRect frame = box.adjusted(0, 8, 0, -8);
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(clicked.pixel(frame.left(), frame.center().y()), black);
    EXPECT_EQ(clicked.pixel(frame.center().x() - 20, frame.top()), black);
    const QPoint corner = frame.bottomRight() + QPoint(-5, -5);
    const QPoint rightMiddle(corner.x(), frame.bottom() - frame.height() / 2 - 3);
    const QPoint bottomMiddle(frame.right() - frame.width() / 2 - 3, corner.y());
    for (const QPoint& handle : {corner, rightMiddle, bottomMiddle}) {
        EXPECT_EQ(clicked.pixel(handle), black) << handle.x() << "," << handle.y();
    }
    EXPECT_EQ(clicked.pixel(blank), qRgb(255, 255, 255));

    // A drag from the paragraph's start over the plot to its end.
    const int line = box.bottom() - 2;
    Mouse(*f.window, QEvent::MouseButtonPress, box.left() - 60, line);
    Mouse(*f.window, QEvent::MouseMove, box.right() + 100, line);
    Mouse(*f.window, QEvent::MouseButtonRelease, box.right() + 100, line);
    const QImage selected = f.Shown();
    ASSERT_TRUE(plot.IsSelected());
    keep(selected, "plot-selected.png");
    EXPECT_EQ(selected.pixel(blank), qRgb(200, 200, 200));
    // The plot is drawn over the grey: its axis keeps its colour.
    int axis = 0;
    for (int x = box.left(); x <= box.right(); ++x) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            axis += selected.pixel(x, y) == qRgb(0, 128, 0);
    }
    EXPECT_GT(axis, 100);
}

// A bar that records what the window asks of it.
class FakeHeader : public TableHeader {
public:
    FakeHeader(Editor::Table* table, int part, std::vector<FakeHeader*>* all)
        : table_(table), part_(part) {
        all->push_back(this);
    }
    bool Create(int index) override {
        id = kFirstId + index;
        return true;
    }
    void Place(DeviceContext*, const RECT&) override { ++placed; }
    int OnItemChanged(DeviceContext*, int item) override {
        widths[item] = dragged;
        return 1;
    }
    void SetItemWidth(int item, int width) override { widths[item] = width; }
    int GetItemWidth(int item) const override { return widths.at(item); }
    Editor::Table* GetTable() const override { return table_; }
    int IsSettingWidth() const override { return 0; }

    int id = 0;
    int placed = 0;
    int dragged = 0;
    std::map<int, int> widths;
    int part() const { return part_; }

private:
    Editor::Table* table_;
    int part_;
};

// Bars are made for the table parts in view only: a table over three pages gets the bar of
// each part as that part scrolls into view, and loses it when the part leaves.
TEST(PaintViewTest, ATableOverThreePagesGetsTheBarOfEachPartAsItComesIntoView) {
    WindowFixture f;
    f.Fill(R"("Before" T1x30 "After|")");
    std::vector<FakeHeader*> made;
    std::vector<int> parts;
    f.window->SetTableHeaderMaker([&made, &parts](Editor::Table* table, int part) {
        parts.push_back(part);
        return std::make_unique<FakeHeader>(table, part, &made);
    });
    f.LayOut();
    ASSERT_TRUE(f.window->ComposeFrame());
    Editor::Layout& layout = f.window->GetLayout();
    ASSERT_EQ(layout.GetTables().size(), 1u);
    const Editor::Table* table = layout.GetTables()[0];
    ASSERT_EQ(layout.PageOfY(table->GetY() + table->GetHeight()) - layout.PageOfY(table->GetY()), 2)
        << "the table should reach over three pages: y " << table->GetY() << " height "
        << table->GetHeight();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->part(), 0);
    EXPECT_EQ(made[0]->id, 100);
    EXPECT_EQ(made[0]->placed, 1);

    // Another paint only places it again.
    ASSERT_TRUE(f.window->ComposeFrame());
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->placed, 2);

    // Paging down through the document: each part's bar is made once, when it comes into view,
    // and the bars in view are the only ones there are.
    for (int step = 0; step < 20; ++step) {
        f.window->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        ASSERT_TRUE(f.window->ComposeFrame());
        EXPECT_LE(f.window->GetTableHeaders().Count(), 1);
    }
    EXPECT_EQ(parts, (std::vector<int>{0, 1, 2}));
}

// On short pages two parts of a table are in view at once: a divider dragged in one moves the
// other's too.
TEST(PaintViewTest, ADividerDraggedInOnePartMovesTheOtherPartInView) {
    WindowFixture f;
    f.window->SetPageSetup(21000, 8000, RECT{});
    f.Fill(R"("Before" T1x30 "After|")");
    std::vector<FakeHeader*> made;
    f.window->SetTableHeaderMaker([&made](Editor::Table* table, int part) {
        return std::make_unique<FakeHeader>(table, part, &made);
    });
    f.LayOut();
    ASSERT_TRUE(f.window->ComposeFrame());
    ASSERT_EQ(f.window->GetTableHeaders().Count(), 2);
    auto* dragged = static_cast<FakeHeader*>(f.window->GetTableHeaders().At(0));
    auto* other = static_cast<FakeHeader*>(f.window->GetTableHeaders().At(1));
    EXPECT_EQ(dragged->part(), 0);
    EXPECT_EQ(other->part(), 1);
    dragged->dragged = 75;
    EXPECT_FALSE(f.window->IsModified());
    f.window->OnHeaderItemChanged(dragged->id, 0);
    EXPECT_TRUE(f.window->IsModified());
    EXPECT_EQ(other->GetItemWidth(0), 75);
}

// Typing leaves the bars as they are; a change of the document's tables makes them anew.
TEST(PaintViewTest, BarsAreMadeAnewOnlyWhenTheTablesChange) {
    WindowFixture f;
    f.Fill(R"("Before|" T2x2 "After")");
    std::vector<FakeHeader*> made;
    f.window->SetTableHeaderMaker([&made](Editor::Table* table, int part) {
        return std::make_unique<FakeHeader>(table, part, &made);
    });
    f.LayOut();
    // The first paint fits the table's columns to their content, and the second shows them so.
    ASSERT_TRUE(f.window->ComposeFrame());
    ASSERT_TRUE(f.window->ComposeFrame());
    ASSERT_EQ(f.window->GetTableHeaders().Count(), 1);
    made.erase(made.begin(), made.end() - 1);
    Editor::Layout& layout = f.window->GetLayout();
    for (char16_t c : std::u16string(u"more text")) {
        layout.TypeChar(c, 0, 0, 0, &layout.GetNotation(), nullptr);
        ASSERT_TRUE(f.window->ComposeFrame());
    }
    int refused = 0;
    layout.NewParagraph(&refused, 0, nullptr);
    ASSERT_TRUE(f.window->ComposeFrame());
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->placed, 11);

    // A column more: the bar is made again, with the table as it is now.
    layout.SetCaretElement(1);
    layout.SetAnchor(1);
    layout.RunTableCommand(0, nullptr);
    ASSERT_TRUE(f.window->ComposeFrame());
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(f.window->GetTableHeaders().Count(), 1);
    EXPECT_EQ(made[1]->id, 100);
    EXPECT_EQ(made[1]->GetTable()->GetColumnCount(), 3);
}

}  // namespace
