/*
 * Walks a document tree through const references and answers with the first broken rule it meets,
 * or an empty string. A layout tests its block order and caret, then hands its blocks to the text
 * or the table check; a table hands its cells back to the layout check one level deeper, and a
 * text hands its captions back to the text check. On the way up, the place is put in front of the
 * fault, so a message reads from the outside in, such as "block 1: cell 4: block 0: no style".
 * What the paint passes remember is compared last, once the blocks themselves have passed.
 */
#include "document/layout/LayoutInvariants.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <sstream>
#include <unordered_map>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedExtObject.h"
#include "formula/interface/SelectionMarks.h"

namespace Editor {

namespace {

// Declared ahead because CheckTable and CheckLayoutAt call each other for nested tables.
std::string CheckLayoutAt(const Layout& layout, int depth);

// Compares addresses only and never dereferences the object looked for, so a pointer left over
// from a removed object can be tested too.
bool InChain(const Text& text, const ExtObject* object) {
    for (const ExtObject* o = text.GetFirstObject(); o; o = o->GetNext()) {
        if (o == object) return true;
    }
    return false;
}

// A cursor without an object passes whatever position it holds; with one, the position it
// remembers must equal the one the text works out for that object.
std::string CheckCursor(const Text& text, const Text::ObjectCursor& cursor, const char* name) {
    if (!cursor.object) return {};
    const int position = text.GetObjectPosition(cursor.object);
    if (position < 0) return std::string(name) + " names an object outside the chain";
    if (position != cursor.position) return std::string(name) + " has a wrong position";
    return {};
}

std::string CheckObjects(const Text& text) {
    const int count = text.GetSymbolCount();
    // While a rebuild is flagged, the chain may lag behind the symbols, so only this comparison is
    // skipped; the checks below it still run on the chain as it stands.
    if (!text.NeedsObjectChainRebuild()) {
        // One object per placeholder, in text order.
        const ExtObject* object = text.GetFirstObject();
        // Objects store distances, not positions, so the position is summed along the way: with
        // placeholders at 2 and 5, the first object stands at 2 and its distance of 3 leads to 5.
        int position = text.GetFirstObjectPos();
        for (int i = 0; i < count; ++i) {
            if (text.GetSymbolCode(i) != kObjectPlaceholder) continue;
            // Must come before the position test and the step to the next object, since a chain
            // that ran out leaves nothing to read a distance from.
            if (!object) return "a placeholder at " + std::to_string(i) + " has no object";
            if (position != i) {
                return "the object for the placeholder at " + std::to_string(i) + " stands at " +
                       std::to_string(position);
            }
            position += object->GetDistanceToNext();
            object = object->GetNext();
        }
        if (object) return "the chain holds more objects than placeholders";
    }
    const ExtObject* active = text.GetActiveObjectRaw();
    if (active && !InChain(text, active)) return "the active object is not in the chain";
    // A negative count means there is nothing to compare; a count of zero or more must match the
    // chain exactly.
    if (text.GetKeptObjectCount() >= 0 && text.GetKeptObjectCount() != text.CountObjects()) {
        return "the object count kept differs from the chain";
    }
    if (const std::vector<ExtObject*>* candidates = text.GetCollapseCandidates()) {
        for (const ExtObject* o : *candidates) {
            if (!InChain(text, o)) return "an object to deselect is not in the chain";
        }
    }
    // A formula may stand in the chain itself or inside a scribed object, and both get the same
    // selection check. An inner object that is null or of another type fails the cast and is
    // passed over.
    for (const ExtObject* o = text.GetFirstObject(); o; o = o->GetNext()) {
        const auto* scribed = dynamic_cast<const ScribedExtObject*>(o);
        const ExtObject* inner = scribed ? scribed->GetInner() : o;
        if (const auto* formula = dynamic_cast<const FormulaObject*>(inner)) {
            std::string fault = SelectionMarks::Check(*formula->GetRootRow());
            if (!fault.empty()) return "formula: " + fault;
        }
    }
    // The pairs hold the cursors' addresses, so the text's own cursors are checked, and the name
    // tells in the message which one failed.
    for (auto [cursor, name] : {std::pair{&text.GetDrawCursor(), "draw cursor"},
                                std::pair{&text.GetEditCursor(), "edit cursor"},
                                std::pair{&text.GetFormatCursor(), "format cursor"},
                                std::pair{&text.GetLookupCursor(), "lookup cursor"}}) {
        std::string fault = CheckCursor(text, *cursor, name);
        if (!fault.empty()) return fault;
    }
    return {};
}

// Once laid out, each line's first run starts where the line starts (a closing line has none),
// and a line that ends its paragraph ends at a symbol 13 or at the end of the text.
std::string CheckLinesAgainstRuns(const Text& text) {
    // Start position of each run by its address: runs of lengths 4, 3 and 5 start at 0, 4 and 7. A
    // line's run pointer is only looked up here, so one that is not in the list is reported
    // without being read.
    std::unordered_map<const Text::TRunInfo*, int> runStarts;
    int pos = 0;
    for (const Text::TRunInfo* run = text.GetRunList(); run; run = run->next.get()) {
        runStarts[run] = pos;
        pos += run->length;
    }
    const int count = text.GetSymbolCount();
    // First symbol of the line at hand, derived from the line before, as lines store only their
    // ends.
    int start = 0;
    for (int i = 0; i < text.GetLineCount(); ++i) {
        const Text::TLineInfo& line = text.GetLine(i);
        const std::string where = "line " + std::to_string(i);
        if (line.firstRun) {
            const auto found = runStarts.find(line.firstRun);
            if (found == runStarts.end()) return where + " names a run outside the list";
            if (found->second != start) return where + " does not start at its first run";
        } else if (start < line.endPos) {
            return where + " holds symbols but no run";
        }
        // The bound is tested first because a last line ends at the symbol count, where there is
        // no symbol to read.
        if (line.endsParagraph && line.endPos < count &&
            text.GetSymbolCode(line.endPos) != kParagraphEnd) {
            return where + " ends its paragraph without a paragraph end";
        }
        start = line.endPos + (line.endsParagraph ? 1 : 0);
    }
    return {};
}

std::string CheckLines(const Text& text) {
    const int lines = text.GetLineCount();
    if (lines == 0) return {};
    // Ends may repeat, as an empty line can end where the one before it ended; only a fall is a
    // fault.
    int previous = -1;
    for (int i = 0; i < lines; ++i) {
        const Text::TLineInfo& line = text.GetLine(i);
        if (line.endPos < previous) return "line ends fall at line " + std::to_string(i);
        previous = line.endPos;
    }
    // Rising ends are required at all times, but lines and runs need to match the symbols only
    // when the text is up to date with no dirty range left. Before that, an edit may have changed
    // the symbols alone.
    if (!text.IsUpToDate() || !text.GetDirtyRanges().empty()) return {};
    if (text.GetLine(lines - 1).endPos != text.GetSymbolCount()) {
        return "the laid-out lines do not cover the symbols";
    }
    int runSymbols = 0;
    for (const Text::TRunInfo* run = text.GetRunList(); run; run = run->next.get()) {
        // An empty run would share its start with the run after it, so a start would no longer
        // name one run.
        if (run->length < 1) return "a run of no symbols";
        runSymbols += run->length;
    }
    // Without runs there is no sum to compare; a line that holds symbols is then still reported by
    // the check below.
    if (text.GetRunList() && runSymbols != text.GetSymbolCount()) {
        return "the runs cover " + std::to_string(runSymbols) + " of " +
               std::to_string(text.GetSymbolCount()) + " symbols";
    }
    return CheckLinesAgainstRuns(text);
}

std::string CheckTable(const Table& table, int depth) {
    const int columns = table.GetColumnCount();
    const int rows = table.GetRowCount();
    if (columns < 1 || rows < 1) return "a table without cells";
    // The grid must be full: 3 columns and 2 rows need 6 cells, 3 widths and 2 heights.
    if (table.GetCellCount() != columns * rows) return "a table whose cells do not fill its grid";
    if (static_cast<int>(table.GetColumnWidths().size()) != columns) {
        return "a table whose column widths do not match its columns";
    }
    if (static_cast<int>(table.GetRowHeights().size()) != rows) {
        return "a table whose row heights do not match its rows";
    }
    const int cells = table.GetCellCount();
    // Caret and anchor are cell indexes, so the cell count itself is already outside, unlike a
    // text caret, which may stand after the last symbol.
    if (table.GetCaret() < 0 || table.GetCaret() >= cells || table.GetAnchor() < 0 ||
        table.GetAnchor() >= cells) {
        return "a table caret outside its cells";
    }
    for (int i = 0; i < cells; ++i) {
        const Layout* cell = table.GetCellAt(i);
        if (!cell) return "a missing cell " + std::to_string(i);
        if (cell->GetParent() != &table) return "cell " + std::to_string(i) + " has another parent";
        // Only this step raises the depth, so it counts tables around a layout, not blocks.
        std::string fault = CheckLayoutAt(*cell, depth + 1);
        if (!fault.empty()) return "cell " + std::to_string(i) + ": " + fault;
    }
    return {};
}

// The paint's passes visit only the blocks due for them: every other block must stand as a pass
// over it would leave it, or a pass over all blocks would show what the partial one does not.
std::string CheckRememberedPasses(const Layout& layout) {
    const DuePasses& due = layout.GetDuePasses();
    const int count = layout.GetCount();
    // A pass with nothing due gets the empty range from count to -1, which no index falls into.
    // The first value also serves as a sign below: a layout range that starts at count means no
    // layout is due.
    auto dueRange = [count](const BlockReach& reach, int* first, int* last) {
        if (!reach.Reached(count, first, last)) *first = count, *last = -1;
    };
    int layoutFirst = 0, layoutLast = 0, fitFirst = 0, fitLast = 0, measureFirst = 0,
        measureLast = 0;
    dueRange(due.layout, &layoutFirst, &layoutLast);
    dueRange(due.fit, &fitFirst, &fitLast);
    dueRange(due.measure, &measureFirst, &measureLast);
    for (int i = 0; i < count; ++i) {
        const LayoutElement& block = *layout.GetElement(i);
        const std::string where = "block " + std::to_string(i);
        const bool layoutDue = i >= layoutFirst && i <= layoutLast;
        if (!layoutDue && !Layout::IsBlockLaidOut(block)) {
            return where + " is out of date but not due for layout";
        }
        // Measuring is asked for only while the whole layout is up to date; before that,
        // unmeasured objects are no fault even outside the due range.
        if (layout.IsUpToDate() && !(i >= measureFirst && i <= measureLast) &&
            !Layout::AreBlockObjectsMeasured(block)) {
            return where + " holds objects not measured but is not due for measuring";
        }
        if (block.GetType() == kTableBlock && !(i >= fitFirst && i <= fitLast) &&
            !static_cast<const Table&>(block).IsFitted()) {
            return where + " is a table not fitted but not due for fitting";
        }
    }
    const Layout::LaidOut& laidOut = layout.GetLaidOut();
    // Positions and the total can be relied on only after a valid walk with no block due for
    // layout; otherwise they may still be those from before an edit.
    if (!laidOut.valid || layoutFirst < count) return {};
    // Laid out with nothing due: the blocks stand one after the other from where the walk began,
    // and the height remembered is their sum.
    int64_t y = laidOut.y;
    for (int i = 0; i < count; ++i) {
        const LayoutElement& block = *layout.GetElement(i);
        if (block.GetY() != y) {
            return "block " + std::to_string(i) + " stands at " + std::to_string(block.GetY()) +
                   " where the walk put " + std::to_string(y);
        }
        y += block.GetHeight();
    }
    // Summed apart from the walk, which may begin at a y other than 0: from 10 with heights 20 and
    // 50 the blocks stand at 10 and 30, yet the sum is 70.
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += layout.GetElement(i)->GetHeight();
    // The sum is held to 0 and INT32_MAX before comparing, so a document taller than an int can
    // hold is expected to report INT32_MAX.
    if (std::clamp<int64_t>(sum, 0, INT32_MAX) != layout.GetTotalHeight(0)) {
        return "the total height " + std::to_string(layout.GetTotalHeight(0)) +
               " differs from the blocks' sum " + std::to_string(sum);
    }
    return {};
}

std::string CheckLayoutAt(const Layout& layout, int depth) {
    // Bounds the recursion: the outermost layout has depth 0, cells 64 tables deep still pass, and
    // the next level is refused.
    if (depth > 64) return "blocks nested too deep";
    const int count = layout.GetCount();
    // Comes first because the tests below read block 0 and block count - 1.
    if (count == 0) return "a layout without blocks";
    if (layout.GetElement(0)->GetType() != kTextBlock) return "the first block is not a text";
    if (layout.GetElement(count - 1)->GetType() != kTextBlock) {
        return "the last block is not a text";
    }
    // With a text at both ends and no equal neighbours, texts and tables alternate: text, table,
    // text. Two tables in a row need a text between them, and two texts must be joined into one.
    for (int i = 0; i + 1 < count; ++i) {
        if (layout.GetElement(i)->GetType() == layout.GetElement(i + 1)->GetType()) {
            return "blocks " + std::to_string(i) + " and " + std::to_string(i + 1) +
                   " are of one kind";
        }
    }
    int caret = 0, anchor = 0;
    layout.GetCaretElements(&caret, &anchor);
    if (caret < 0 || caret >= count || anchor < 0 || anchor >= count) {
        return "caret or anchor block outside the blocks";
    }
    for (int i = 0; i < count; ++i) {
        const LayoutElement* block = layout.GetElement(i);
        if (block->GetOwner() != &layout)
            return "block " + std::to_string(i) + " has another owner";
        // Dispatch is on the block type, with a text or a table as the two outcomes. A table gets
        // the depth of this layout and raises it for its cells.
        std::string fault = block->GetType() == kTextBlock
                                ? CheckTextInvariants(*static_cast<const Text*>(block))
                                : CheckTable(*static_cast<const Table*>(block), depth);
        if (!fault.empty()) return "block " + std::to_string(i) + ": " + fault;
    }
    // Runs last because it casts and measures against blocks whose structure has been checked by
    // then, nested cells included.
    return CheckRememberedPasses(layout);
}

}  // namespace

namespace {

// Every caption holds the invariants of a paragraph block, belongs to the block's layout and
// stands one caption deeper.
std::string CheckCaptions(const Text& text) {
    for (const ExtObject* o = text.GetFirstObject(); o; o = o->GetNext()) {
        const ScribedExtObject* captioned = AsScribed(o);
        if (!captioned) continue;
        const Text& caption = *captioned->GetCaption();
        if (caption.GetOwner() != text.GetOwner()) return "a caption of another layout";
        if (caption.GetCaptionDepth() != text.GetCaptionDepth() + 1) {
            return "a caption at depth " + std::to_string(caption.GetCaptionDepth()) +
                   " in a block at depth " + std::to_string(text.GetCaptionDepth());
        }
        // Goes through the whole text check again, so captions inside this caption are reached as
        // well, each compared with the depth of the text around it.
        std::string fault = CheckTextInvariants(caption);
        if (!fault.empty()) return "caption: " + fault;
    }
    return {};
}

}  // namespace

std::string CheckTextInvariants(const Text& text) {
    const int count = text.GetSymbolCount();
    if (text.GetStyleCount() < 1) return "no style";
    // Kept in 64 bits so that many long styles cannot overflow the sum. A style of length 0 is
    // allowed: lengths 4, 0 and 3 cover 7 symbols.
    int64_t covered = 0;
    for (int i = 0; i < text.GetStyleCount(); ++i) {
        if (text.GetStyle(i)->length < 0) return "a style of negative length";
        covered += text.GetStyle(i)->length;
    }
    if (covered != count) {
        return "styles cover " + std::to_string(covered) + " of " + std::to_string(count) +
               " symbols";
    }
    // The last paragraph has no symbol 13 of its own, so the count starts at 1: two such symbols
    // make three paragraphs, and an empty text has one. A text flagged for resync may have stale
    // records and is not counted.
    if (!text.NeedsParagraphResync()) {
        int paragraphs = 1;
        for (int i = 0; i < count; ++i) paragraphs += text.GetSymbolCode(i) == kParagraphEnd;
        if (paragraphs != text.GetParagraphCount()) {
            return std::to_string(text.GetParagraphCount()) + " paragraph records for " +
                   std::to_string(paragraphs) + " paragraphs";
        }
    }
    if (text.GetCaret() < 0 || text.GetCaret() > count || text.GetAnchor() < 0 ||
        text.GetAnchor() > count) {
        return "caret or anchor outside the symbols";
    }
    for (int i = 0; i < count; ++i) {
        if (text.GetSymbolCode(i) == 10) return "a line feed stands in the symbols";
    }
    // Each check runs only if the one before found nothing, so the answer is the first fault and
    // not one that follows from it.
    std::string fault = CheckObjects(text);
    if (fault.empty()) fault = CheckLines(text);
    if (fault.empty()) fault = CheckCaptions(text);
    return fault;
}

std::string CheckLayoutInvariants(const Layout& layout) {
    return CheckLayoutAt(layout, 0);
}

}  // namespace Editor
