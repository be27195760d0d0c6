/*
 * Builds plots and number lines in memory by filling the objects' own lists, with no file or
 * reader involved. Ticks, points and asymptotes each get a label object from Label, and the
 * finished plot or axis passes to the caller, who owns it. SignChart starts from the bare lines of
 * EmptyAxis and adds points and intervals to them.
 */
#include "support/PlotKit.h"

#include "platform/LogFont.h"

namespace plottest {

namespace {

template <typename Item>
std::unique_ptr<Item> Tick(int32_t value, std::u16string_view text, int32_t height) {
    auto item = std::make_unique<Item>();
    item->value = value;
    item->label = Label(text, height);
    return item;
}

std::unique_ptr<Editor::AxisPoint> Point(int column, int kind, std::u16string_view text,
                                         int32_t height) {
    auto point = std::make_unique<Editor::AxisPoint>();
    point->column = column;
    point->kind = kind;
    point->label = Label(text, height);
    return point;
}

}  // namespace

std::unique_ptr<Editor::FormulaObject> Label(std::u16string_view text, int32_t height) {
    auto label = std::make_unique<Editor::FormulaObject>(nullptr);
    label->SetFonts(MakeLogFont(u"Times New Roman", height), MakeLogFont(u"Arial", height));
    // Each UTF-16 unit is typed separately. An empty text still gives a label object, with nothing
    // typed into it, as for the x tick at 100.
    for (const char16_t c : text) label->TypeChar(c, 0, 0, nullptr, nullptr);
    return label;
}

std::unique_ptr<Editor::GraphObject> FullPlot(int pointStyle, int32_t labelHeight) {
    auto plot = std::make_unique<Editor::GraphObject>(0.4, 0.5, 0, pointStyle);
    plot->SetExtents(100, 100);
    plot->Style().axisColor = RGB(0, 128, 0);
    auto curve = std::make_unique<Editor::GraphCurve>();
    curve->tag = 7;
    curve->samples = {POINT{0, 0}, POINT{50, 100}, POINT{100, 50}};
    plot->Curves().push_back(std::move(curve));
    auto point = std::make_unique<Editor::GraphPoint>();
    // At x = 25 the straight line between the first two samples is at y = 50, so this point lies
    // off it.
    point->x = 25;
    point->y = 25;
    point->label = Label(u"P", labelHeight);
    plot->Points().push_back(std::move(point));
    auto asymptote = std::make_unique<Editor::GraphAsympt>();
    asymptote->kind = 2;
    asymptote->a = POINT{75, 0};
    asymptote->b = POINT{75, 100};
    asymptote->label = Label(u"x=75", labelHeight);
    plot->Asymptotes().push_back(std::move(asymptote));
    plot->XTicks().push_back(Tick<Editor::GraphAxisPoint>(50, u"5", labelHeight));
    plot->XTicks().push_back(Tick<Editor::GraphAxisPoint>(100, u"", labelHeight));
    plot->YTicks().push_back(Tick<Editor::GraphAxisPoint>(100, u"10", labelHeight));
    plot->XAxis() = Editor::GraphAxis{50, u'x'};
    plot->YAxis() = Editor::GraphAxis{0, u'y'};
    return plot;
}

std::unique_ptr<Editor::AxisObject> EmptyAxis(int lines, int columns) {
    auto axis = std::make_unique<Editor::AxisObject>();
    axis->SetScale(30);
    axis->SetColumns(columns, 100);
    for (int i = 0; i < lines; ++i) axis->Axes().push_back(std::make_unique<Editor::AxisAxe>());
    return axis;
}

std::unique_ptr<Editor::AxisObject> SignChart(int32_t labelHeight) {
    auto axis = EmptyAxis(2, 3);
    Editor::AxisAxe& first = *axis->Axes()[0];
    first.points.push_back(Point(0, 1, u"-1", labelHeight));
    first.points.push_back(Point(2, 0, u"3", labelHeight));
    // An interval lists its left column, right column, shading and sign, with -1 for an open end.
    // So {-1, 0, 1, 2} comes from the open left to column 0, shaded, with "-", and {0, 2, 0, 3}
    // joins columns 0 and 2, unshaded, with "+".
    first.intervals = {{-1, 0, 1, 2}, {0, 2, 0, 3}, {2, -1, 1, 1}};
    Editor::AxisAxe& second = *axis->Axes()[1];
    second.points.push_back(Point(1, 1, u"10", labelHeight));
    second.intervals = {{1, -1, 1, 3}};
    return axis;
}

}  // namespace plottest
