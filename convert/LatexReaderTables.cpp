#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/LatexReading.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"

// Tables of a LaTeX body: a "tabular" environment becomes a table whose cells are read as body
// text of their own; "&" ends a cell, "\\" a row. The cells are read into fragments first, so
// that the table is inserted whole, at its final size, through the layout's table insertion.

namespace {

using Reading = HTMLConverter2::TeXReading;
using BodyEnd = HTMLConverter2::TeXBodyEnd;
using CellRow = std::vector<std::unique_ptr<Editor::Layout>>;

// Table column widths are in units of which 150 make a millimetre.
constexpr int kWidthUnitsPerMillimetre = 150;
// A column's width holds the insets at both sides of its cells.
constexpr int kCellInsets = 2 * (Editor::Table::kCellInsetA + Editor::Table::kCellInsetB);

// The contents of the brace group at i in a column list, i moving past it; empty when there is
// none.
std::u16string_view ColumnGroup(std::u16string_view list, size_t* i) {
    while (*i < list.size() && latexreader::IsSkippable(list[*i])) ++*i;
    if (*i >= list.size() || list[*i] != u'{') return {};
    const size_t open = *i;
    int depth = 0;
    for (; *i < list.size(); ++*i) {
        if (list[*i] == u'{') ++depth;
        if (list[*i] == u'}' && --depth == 0) {
            ++*i;
            return list.substr(open + 1, *i - open - 2);
        }
    }
    return list.substr(open + 1);
}

// A length such as "30mm" or "2.5cm" in millimetres; 0 for a length in other terms.
int Millimetres(std::u16string_view length) {
    struct Unit {
        std::u16string_view name;
        double millimetres;
    };
    constexpr Unit kUnits[] = {{u"mm", 1.0}, {u"cm", 10.0}, {u"in", 25.4}, {u"pt", 0.3515}};
    double value = 0;
    double scale = 0;
    size_t i = 0;
    for (; i < length.size(); ++i) {
        const char16_t c = length[i];
        if (c == u'.' && scale == 0) {
            scale = 1;
        } else if (c >= u'0' && c <= u'9') {
            if (scale != 0) scale /= 10;
            value = value * 10 + (c - u'0');
            if (value > LatexLimits::kMaxColumnMillimetres * 1000.0) return 0;
        } else if (!latexreader::IsSkippable(c)) {
            break;
        }
    }
    if (scale != 0) value *= scale;
    const std::u16string_view unit = length.substr(i);
    for (const Unit& u : kUnits) {
        if (unit.substr(0, 2) == u.name) {
            return std::min(static_cast<int>(value * u.millimetres),
                            LatexLimits::kMaxColumnMillimetres);
        }
    }
    return 0;
}

// The columns a column list declares, each with its width in millimetres (0 where it gives
// none). Rules, spacing and cell prefixes add no column.
std::vector<int> ReadColumnList(std::u16string_view list) {
    std::vector<int> columns;
    size_t i = 0;
    while (i < list.size() && columns.size() < LatexLimits::kMaxTableColumns) {
        const char16_t c = list[i++];
        if (c == u'l' || c == u'c' || c == u'r') {
            columns.push_back(0);
        } else if (c == u'p' || c == u'm' || c == u'b') {
            columns.push_back(Millimetres(ColumnGroup(list, &i)));
        } else if (c == u'@' || c == u'!' || c == u'>' || c == u'<' || c == u'{') {
            if (c == u'{') --i;
            ColumnGroup(list, &i);
        }
    }
    return columns;
}

// An empty fragment in the layout's default formats, for a cell to be read into.
std::unique_ptr<Editor::Layout> NewCell(const Editor::Layout& target) {
    std::unique_ptr<Editor::Layout> cell = target.MakeFragment();
    LOGFONTW textFont;
    LOGFONTW formulaFont;
    COLORREF textColor = 0;
    COLORREF formulaColor = 0;
    target.GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
    cell->Reset(&textFont, textColor, &formulaFont, formulaColor);
    return cell;
}

// The table of the cells read, in the target's formats; columns of the list's widths when it
// gives every column one, else of equal widths over the target's width.
std::unique_ptr<Editor::Table> BuildTable(Editor::Layout& target, const std::vector<CellRow>& rows,
                                          const std::vector<int>& widths) {
    size_t columns = std::max<size_t>(widths.size(), 1);
    for (const CellRow& row : rows) columns = std::max(columns, row.size());
    auto table =
        std::make_unique<Editor::Table>(&target, &target.GetNotation(), target.IsRightToLeft(),
                                        target.GetSwitchKeyboardForFormulas(), 0);
    table->BuildGrid(static_cast<int>(columns), static_cast<int>(rows.size()));
    LOGFONTW textFont;
    LOGFONTW formulaFont;
    COLORREF textColor = 0;
    COLORREF formulaColor = 0;
    target.GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < columns; ++c) {
            Editor::Layout* cell = table->GetCell(static_cast<int>(c), static_cast<int>(r));
            cell->Reset(&textFont, textColor, &formulaFont, formulaColor);
            if (c < rows[r].size()) cell->CopyFrom(rows[r][c].get(), 0);
        }
    }
    table->SetDefaultFonts(&textFont, textColor, &formulaFont, formulaColor);
    const bool sized = widths.size() == columns &&
                       std::all_of(widths.begin(), widths.end(), [](int w) { return w > 0; });
    if (!sized) {
        table->SetWidth(target.GetWidth());
        return table;
    }
    int total = 0;
    for (int millimetres : widths) total += millimetres * kWidthUnitsPerMillimetre;
    table->SetWidth(total);
    for (size_t c = 0; c < columns; ++c) {
        const int width = widths[c] * kWidthUnitsPerMillimetre - kCellInsets;
        for (size_t r = 0; r < rows.size(); ++r) {
            table->GetCell(static_cast<int>(c), static_cast<int>(r))->SetWidth(width, 1);
        }
    }
    return table;
}

}  // namespace

void HTMLConverter2::ReadTeXTable(TeXReading& reading) {
    // Deeper tables are read as the text of the cell they stand in.
    if (reading.tableDepth >= LatexLimits::kMaxTableNesting) return;
    // An option (the table's position) and the column list, as a command's.
    TeXCommandCall columnList;
    latexreader::ReadCommandParameters(reading, &columnList);
    const std::vector<int> widths = ReadColumnList(columnList.argumentText);

    // Blanks before the table end the paragraph before it; a break there is the table's.
    if (reading.pendingBreak) reading.pendingBlanks.clear();
    reading.pendingBreak = false;
    FlushTeXPending(reading);

    Editor::Layout* const target = layout_;
    std::vector<CellRow> rows(1);
    ++reading.tableDepth;
    const bool outerCell = std::exchange(reading.inCell, true);
    BodyEnd end = BodyEnd::kSource;
    do {
        const bool kept = reading.cellsLeft > 0 && rows.size() <= LatexLimits::kMaxTableRows &&
                          rows.back().size() < LatexLimits::kMaxTableColumns;
        std::unique_ptr<Editor::Layout> cell = NewCell(*target);
        layout_ = cell.get();
        atLineStart_ = true;
        // Blanks that open a cell on the line of its "&" are not the cell's.
        while (!reading.AtEnd() && (reading.Peek() == u' ' || reading.Peek() == u'\t')) {
            ++reading.position;
        }
        end = ReadTeXBody(reading);
        // The blank the writer puts after every cell is not the cell's.
        if (!reading.pendingBlanks.empty()) reading.pendingBlanks.pop_back();
        FlushTeXPending(reading);
        if (kept) {
            --reading.cellsLeft;
            rows.back().push_back(std::move(cell));
        }
        if (end == BodyEnd::kRow && rows.size() <= LatexLimits::kMaxTableRows) rows.emplace_back();
    } while ((end == BodyEnd::kCell || end == BodyEnd::kRow) && !reading.failed);
    --reading.tableDepth;
    reading.inCell = outerCell;
    layout_ = target;

    // The last row break opens a row that holds nothing.
    const CellRow& last = rows.back();
    if (rows.size() > 1 && (last.empty() || (last.size() == 1 && last.front()->IsEmpty()))) {
        rows.pop_back();
    }
    if (rows.front().empty()) rows.front().push_back(NewCell(*target));
    target->InsertTableObject(BuildTable(*target, rows, widths), 0, nullptr);
    target->MoveToEnd(0);
    atLineStart_ = true;
    // The line ends after the table are its frame; a text that ends inside it is cut.
    if (end == BodyEnd::kTable) {
        latexreader::SkipBlanksAndLineEnds(reading);
    } else {
        reading.failed = true;
    }
}
