/*
 * Holds a document, or the content of a nested element, as an ordered list of text and table
 * blocks, with a caret and an anchor that are each a block index here plus a position inside that
 * block. Edits go to the caret block, and formatting goes to the blocks between caret and anchor.
 * Changes to the list raise a counter, by which Normalize knows when to restore the normal form: a
 * text first and last, no two texts and no two tables side by side. Range records for reached and
 * due blocks let later passes visit a part of the list, so they have to shift along with it.
 */
#include "document/flow/Layout.h"

#include <algorithm>

#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "platform/CharClass.h"
#include "platform/KeyboardService.h"

namespace Editor {

Layout::KeptFragment::KeptFragment() = default;
Layout::KeptFragment::~KeptFragment() = default;

Layout::Layout(LayoutElement* parent, const FormulaNotation* notation, int rightToLeft,
               int switchKeyboardForFormulas)
    : rightToLeft_(rightToLeft),
      switchKeyboardForFormulas_(switchKeyboardForFormulas),
      parent_(parent) {
    // The notation has to be in place before the first paragraph is made, because MakeText hands
    // the text the address of notation_. A null argument keeps the member's own initial value.
    if (notation) notation_ = *notation;
    AppendEmptyText(rightToLeft_ ? 2 : 0);
}

Layout::~Layout() {
    Clear();
}

void Layout::Reset(const LOGFONTW* textFont, COLORREF textColor, const LOGFONTW* formulaFont,
                   COLORREF formulaColor) {
    Clear();
    // The fonts come before Normalize: the list is empty by now, and the one paragraph Normalize
    // adds takes its fonts from these members. In the other order it would be built with the old
    // ones.
    SetDefaultFonts(textFont, textColor, formulaFont, formulaColor);
    caretElement_ = 0;
    anchorElement_ = 0;
    Normalize();
    upToDate_ = 0;
}

// Leaves the list without a single block. A caller that goes on using the layout has to bring back
// a paragraph, as Reset does through Normalize.
void Layout::Clear() {
    // Blocks go from the last to the first, so that nothing meets a half-destroyed neighbour;
    // out of the list first, so that what they report on their way out finds no index.
    for (auto& block : elements_) block->SetListIndex(-1);
    while (!elements_.empty()) elements_.pop_back();
    // Without this step Normalize could find its stamp unchanged and leave the emptied list as it
    // is.
    ++blockListChanges_;
    reaches_.IncludeAll();
    drawnReach_.IncludeAll();
    due_.IncludeAll();
    laidOut_.valid = false;
    tableListsValid_ = 0;
    tables_.clear();
    pageCrossingTables_.clear();
    // A held-back insertion belongs to the content being cleared: it must neither leak nor be
    // pasted into whatever is loaded next.
    kept_.pending = 0;
    kept_.operation.reset();
    kept_.fragment = nullptr;
    kept_.ownedFragment.reset();
    kept_.ownsFragment = 0;
}

// A normalized layout still holds one paragraph when it has no content, so a lone text without
// symbols counts as empty too. A lone table does not, even if its cells are blank.
bool Layout::IsEmpty() const {
    if (elements_.empty()) return true;
    if (elements_.size() > 1) return false;
    return elements_.front()->GetType() == kTextBlock && elements_.front()->GetSymbolCount() == 0;
}

Layout* Layout::GetRoot() {
    // The climb goes from the element that contains this layout to the layout that owns that
    // element, and so on up. It stops at a layout without a parent, or whose parent has not been
    // put into a layout yet.
    if (!parent_ || !parent_->GetOwner()) return this;
    return parent_->GetOwner()->GetRoot();
}

const Layout* Layout::GetRoot() const {
    // The walk it borrows changes nothing, so casting const away modifies no object.
    return const_cast<Layout*>(this)->GetRoot();
}

void Layout::SetNotation(const FormulaNotation* notation) {
    // Null keeps the layout's own copy, yet the null itself is still passed on to the blocks
    // below.
    if (notation) notation_ = *notation;
    reaches_.IncludeAll();
    for (auto& block : elements_) block->SetNotation(notation);
}

void Layout::SetDefaultFonts(const LOGFONTW* textFont, COLORREF textColor,
                             const LOGFONTW* formulaFont, COLORREF formulaColor) {
    // A null font keeps the present one, while the colours have no such "unchanged" value and are
    // overwritten on each call.
    if (textFont) textFont_ = *textFont;
    textColor_ = textColor;
    if (formulaFont) formulaFont_ = *formulaFont;
    formulaColor_ = formulaColor;
    reaches_.IncludeAll();
    for (auto& block : elements_) {
        block->SetDefaultFonts(textFont, textColor, formulaFont, formulaColor);
    }
}

void Layout::SetTextFont(const LOGFONTW* font, COLORREF color) {
    if (font) textFont_ = *font;
    textColor_ = color;
    reaches_.IncludeAll();
    for (auto& block : elements_) block->SetTextFont(font, color);
}

void Layout::SetFormulaFont(const LOGFONTW* font, COLORREF color) {
    if (font) formulaFont_ = *font;
    formulaColor_ = color;
    reaches_.IncludeAll();
    for (auto& block : elements_) block->SetFormulaFont(font, color);
}

// Sets what MakeText gives to paragraphs created from now on. Blocks already in the list keep
// their formats, unlike with SetDefaultFonts.
void Layout::CopyDefaultFontsFrom(const Layout& source) {
    textFont_ = source.textFont_;
    textColor_ = source.textColor_;
    formulaFont_ = source.formulaFont_;
    formulaColor_ = source.formulaColor_;
}

void Layout::GetDefaultFonts(LOGFONTW* textFont, COLORREF* textColor, LOGFONTW* formulaFont,
                             COLORREF* formulaColor) const {
    if (textFont) *textFont = textFont_;
    if (textColor) *textColor = textColor_;
    if (formulaFont) *formulaFont = formulaFont_;
    if (formulaColor) *formulaColor = formulaColor_;
}

// --- Block list.

Text* Layout::TextAt(int i) const {
    if (i < 0 || i >= GetCount()) return nullptr;
    LayoutElement* block = GetElement(i);
    return block->GetType() == kTextBlock ? static_cast<Text*>(block) : nullptr;
}

void Layout::InsertElement(int index, std::unique_ptr<LayoutElement> block) {
    if (block->GetType() == kTextBlock) block->SetWidth(width_);
    block->SetOwner(this);
    // An index past either end is moved to that end: 9 in a list of 3 blocks becomes 3 and
    // appends.
    index = std::clamp(index, 0, GetCount());
    // The type is read now because block is null once it has been moved into the list.
    const bool table = block->GetType() == kTableBlock;
    elements_.insert(elements_.begin() + index, std::move(block));
    NoteBlocksInserted(index, 1);
    // After this the block need not be at index any more. A text inserted behind another text is
    // merged into it and ceases to exist, so callers should not hold on to a pointer to an
    // inserted text.
    Normalize();
    if (table) tableListsValid_ = 0;
}

void Layout::AppendElement(std::unique_ptr<LayoutElement> block) {
    InsertElement(GetCount(), std::move(block));
}

// Unlike AppendElement this neither normalizes nor sets a width, so a series of pushes may pass
// through states such as two tables side by side. The raised change counter makes the next
// Normalize repair them.
void Layout::PushElement(std::unique_ptr<LayoutElement> block) {
    block->SetOwner(this);
    if (block->GetType() == kTableBlock) tableListsValid_ = 0;
    elements_.push_back(std::move(block));
    NoteBlocksInserted(GetCount() - 1, 1);
}

// Gives the caller ownership of the block. The index must be valid, as it is not checked, and the
// list may be left out of normal form. The caret and anchor indices are not touched either:
// JoinTexts, for one, corrects them itself.
std::unique_ptr<LayoutElement> Layout::TakeElement(int index) {
    std::unique_ptr<LayoutElement> block = std::move(elements_[static_cast<size_t>(index)]);
    elements_.erase(elements_.begin() + index);
    // The range records hold block indices, so they close the gap together with the list.
    // Otherwise later passes would visit the wrong blocks.
    reaches_.Removed(index);
    drawnReach_.Removed(index);
    due_.Removed(index);
    ++blockListChanges_;
    block->SetListIndex(-1);
    // Taking the last block leaves the numbers of the others right. Taking one from the middle
    // makes those behind it too high by one until IndexOfBlock numbers them again.
    if (index < GetCount()) listIndicesStale_ = true;
    if (block->GetType() == kTableBlock) tableListsValid_ = 0;
    return block;
}

void Layout::RemoveElement(int index) {
    // The block is destroyed after TakeElement has returned, when the list and its records already
    // agree without it.
    TakeElement(index).reset();
}

// Builds a paragraph with this layout's notation, default formats and width, but does not list it.
// The caller inserts it and then reports the insertion through NoteBlocksInserted.
std::unique_ptr<Text> Layout::MakeText(int alignment) {
    auto text = std::make_unique<Text>(this, &notation_, switchKeyboardForFormulas_, alignment);
    text->Reset(&textFont_, textColor_, &formulaFont_, formulaColor_);
    text->SetWidth(width_);
    return text;
}

void Layout::AppendEmptyText(int alignment) {
    elements_.push_back(MakeText(alignment));
    NoteBlocksInserted(GetCount() - 1, 1);
}

void Layout::PrependEmptyText(int index, int alignment) {
    // An index equal to the count is allowed and appends; others outside the list are ignored.
    // Moving the caret and anchor indices past the new block is left to the caller.
    if (index < 0 || index > GetCount()) return;
    elements_.insert(elements_.begin() + index, MakeText(alignment));
    NoteBlocksInserted(index, 1);
}

void Layout::NoteBlocksInserted(int index, int count) {
    reaches_.Inserted(index, count);
    drawnReach_.Inserted(index, count);
    due_.Inserted(index, count);
    ++blockListChanges_;
    for (int i = index; i < index + count; ++i) GetElement(i)->SetListIndex(i);
    // New blocks are numbered at once, and those behind them just marked as out of date. Inserting
    // 1 block at index 2 of 5 gives 3 < 6, so the numbers are stale; appending at index 5 gives 6
    // < 6, which is false, and they stay valid.
    if (index + count < GetCount()) listIndicesStale_ = true;
}

int Layout::IndexOfBlock(const LayoutElement* block) {
    const int hint = block->GetListIndex();
    // The stored number is a hint and counts only if the list really has this block there. That
    // makes the usual question cheap and catches numbers that are out of date.
    if (hint >= 0 && hint < GetCount() && GetElement(hint) == block) return hint;
    // With up-to-date numbers a failed hint means the block is not in this list, so no search is
    // needed.
    if (!listIndicesStale_) return -1;
    // Numbered again once after blocks came or went in the middle, not at every question.
    for (int i = 0; i < GetCount(); ++i) GetElement(i)->SetListIndex(i);
    listIndicesStale_ = false;
    const int index = block->GetListIndex();
    // The test is repeated because a block of another layout got no new number in the loop and may
    // still carry one that happens to fit this list.
    return index >= 0 && index < GetCount() && GetElement(index) == block ? index : -1;
}

void Layout::NoteBlockDue(const LayoutElement* block, int passes) {
    // The block the walk is laying out is checked once it is done.
    if (block == walking_) passes &= ~kLayoutDue;
    if (passes == 0) return;
    const int index = IndexOfBlock(block);
    // A block that is not in the list, such as one not inserted yet, is passed over.
    if (index >= 0) due_.Include(index, passes);
}

void Layout::ClampCaret() {
    // An empty list gives 0 here, which keeps the range for clamp valid and puts both indices at
    // 0.
    const int last = std::max(GetCount() - 1, 0);
    caretElement_ = std::clamp<int>(caretElement_, 0, last);
    anchorElement_ = std::clamp<int>(anchorElement_, 0, last);
}

// Merges text i + 1 into text i. Both have to be texts, since neither pointer is tested.
void Layout::JoinTexts(int i) {
    Text* first = TextAt(i);
    Text* second = TextAt(i + 1);
    // The length and the four positions are read before the merge, because afterwards the second
    // text is gone and the first one is longer.
    const int nA = first->GetSymbolCount();
    int cA = first->GetCaret(), aA = first->GetAnchor();
    const int cB = second->GetCaret(), aB = second->GetAnchor();
    // A selection that ran to the end of the first and from the start of the second becomes
    // one selection.
    int caret = cA, anchor = aA;
    // Say the first text has 5 symbols, selected from 2 to 5, and the second is selected from 0 to
    // 3. Both conditions hold, so the caret becomes 2 and the anchor 5 + 3 = 8, one range over the
    // seam. If either condition fails, the first text keeps its own ends.
    if (std::min(cB, aB) == 0 && std::max(cA, aA) == nA) {
        caret = std::min(cA, aA);
        anchor = nA + std::max(cB, aB);
    }
    std::unique_ptr<LayoutElement> taken = TakeElement(i + 1);
    first->AppendText(std::unique_ptr<Text>(static_cast<Text*>(taken.release())));
    first->SetCaret(caret);
    first->SetAnchor(anchor);
    // Indices behind the seam move down by one. With i = 1, an index of 2 (the merged text)
    // becomes 1 and an index of 4 becomes 3.
    if (caretElement_ > i) --caretElement_;
    if (anchorElement_ > i) --anchorElement_;
}

void Layout::Normalize() {
    // The normal form only breaks where blocks come or go: a key that leaves them costs no walk.
    if (normalizedAt_ == blockListChanges_) return;
    NormalizeBlocks();
    // Stamped after the walk, because the joins and insertions in it raise the counter too. A
    // stamp taken before would make the next call walk the list again for nothing.
    normalizedAt_ = blockListChanges_;
}

// Gives the caret a paragraph to stand in before, between and after tables. A list of two tables
// grows to text, table, text, table, text.
void Layout::NormalizeBlocks() {
    const int alignment = rightToLeft_ ? 2 : 0;
    if (elements_.empty()) {
        AppendEmptyText(alignment);
        return;
    }
    if (elements_.front()->GetType() == kTableBlock) {
        PrependEmptyText(0, alignment);
        // The new paragraph pushes the other blocks back by one, so both indices follow to stay on
        // the blocks they meant.
        ++caretElement_;
        ++anchorElement_;
    }
    if (elements_.back()->GetType() == kTableBlock) AppendEmptyText(alignment);
    int i = 0;
    while (i + 1 < GetCount()) {
        const int a = GetElement(i)->GetType();
        const int b = GetElement(i + 1)->GetType();
        if (a == kTextBlock && b == kTextBlock) {
            // The position stays at i after a join, so that a third text in a row is merged into
            // the same block on the next round.
            JoinTexts(i);
        } else if (a == kTableBlock && b == kTableBlock) {
            PrependEmptyText(i + 1, alignment);
            if (caretElement_ > i) ++caretElement_;
            if (anchorElement_ > i) ++anchorElement_;
            // This step lands on the paragraph just inserted. The next round finds a text followed
            // by a table and moves on, so the second table is still compared with what follows it.
            ++i;
        } else {
            ++i;
        }
    }
}

// --- Forwarders to the caret block.
// An edit inside a block leaves the list of tables as it is, and so do the headers over them:
// blocks come and go only through InsertElement, PushElement and TakeElement, which invalidate
// the lists when the block is a table. A keystroke then costs no walk over the blocks of a long
// document.

void Layout::AppendSymbol(char16_t code, int level) {
    CaretBlock()->AppendSymbol(code, level);
}

void Layout::TypeChar(char16_t code, int level, int symbolFlag, int useLastStyle,
                      const FormulaNotation* notation, EditorOperation* op) {
    CaretBlock()->TypeChar(code, level, symbolFlag, useLastStyle, notation, op);
}

void Layout::TypeCharWithColor(char16_t code, int level, int symbolFlag, COLORREF color,
                               const FormulaNotation* notation, EditorOperation* op) {
    CaretBlock()->TypeCharWithColor(code, level, symbolFlag, color, notation, op);
}

void Layout::NewParagraph(int* handled, int useLastStyle, EditorOperation* op) {
    CaretBlock()->NewParagraph(handled, useLastStyle, op);
}

void Layout::Backspace(EditorOperation* op, Layout* removed) {
    CaretBlock()->Backspace(rightToLeft_, op, removed);
    // The block may have removed something that stood between two texts. Normalize moves the
    // indices along with its joins, ClampCaret then brings them into the list, and only after that
    // can the anchor be set to a valid caret block.
    Normalize();
    ClampCaret();
    CollapseSelection();
}

ExtObject* Layout::InsertFormula(int atEnd, EditorOperation* op) {
    return CaretBlock()->InsertFormula(atEnd, op);
}

void Layout::InsertMEObject(MEObjectParameter request, EditorOperation* op) {
    CaretBlock()->InsertMEObject(std::move(request), op);
}

void Layout::InsertObject(std::unique_ptr<ExtObject> object, EditorOperation* op) {
    CaretBlock()->InsertObject(std::move(object), op);
}

void Layout::InsertObjectPlain(std::unique_ptr<ExtObject> object) {
    CaretBlock()->InsertObjectPlain(std::move(object));
}

void Layout::InsertObjectPlain2(std::unique_ptr<ExtObject> object) {
    CaretBlock()->InsertObjectPlain2(std::move(object));
}

void Layout::InsertTableObject(std::unique_ptr<LayoutElement> table, int autoFit,
                               EditorOperation* op) {
    CaretBlock()->InsertTableObject(std::move(table), autoFit, op);
    tableListsValid_ = 0;
}

ExtObject* Layout::InsertScribedFormula(int numberSide, EditorOperation* op) {
    return CaretBlock()->InsertScribedFormula(numberSide, rightToLeft_, op);
}

void Layout::InsertScribedImage(int captionSide, int ignored) {
    CaretBlock()->InsertScribedImage(rightToLeft_, captionSide, ignored);
}

int Layout::SelectActiveObject() {
    return CaretBlock()->SelectActiveObject();
}

int Layout::DeleteActiveObject(EditorOperation* op, Layout* undoFragment) {
    // Without an active object nothing is changed and 0 is returned. Otherwise the object becomes
    // the selection, so that its removal takes the ordinary deletion path, with the same operation
    // record.
    if (!SelectActiveObject()) return 0;
    Delete(op, undoFragment);
    // As after any deletion, blocks the removal brought side by side join.
    Normalize();
    ClampCaret();
    return 1;
}

void Layout::InsertImage(const std::u16string* path, std::u16string folder, std::u16string baseName,
                         int isUrl, int ignored) {
    CaretBlock()->InsertImage(path, std::move(folder), std::move(baseName), isUrl, ignored);
}

void Layout::InsertTable(int columns, int rows, int width, int autoFit,
                         FragmentInsertParams params) {
    CaretBlock()->InsertTable(columns, rows, width, autoFit, params);
    tableListsValid_ = 0;
}

bool Layout::CanAppendRow() {
    return CaretBlock()->CanAppendRow();
}
bool Layout::CanAppendColumn() {
    return CaretBlock()->CanAppendColumn();
}
bool Layout::CanInsertRow() {
    return CaretBlock()->CanInsertRow();
}
bool Layout::CanInsertColumn() {
    return CaretBlock()->CanInsertColumn();
}
bool Layout::CanRemoveRow() {
    return CaretBlock()->CanRemoveRow();
}
bool Layout::CanRemoveColumn() {
    return CaretBlock()->CanRemoveColumn();
}
bool Layout::IsTableCommandEnabled(int code) {
    return CaretBlock()->IsTableCommandEnabled(code);
}
bool Layout::CanRunFormulaTableCommand(int code) {
    return CaretBlock()->CanRunFormulaTableCommand(code);
}
bool Layout::IsActiveObjectScribed() {
    return CaretBlock()->IsActiveObjectScribed();
}
ExtObject* Layout::GetActiveObject() {
    return CaretBlock()->GetActiveObject();
}
void Layout::GetCaretLineInfo(int* left, int* top, int* right, int* bottom) {
    CaretBlock()->GetCaretLineInfo(left, top, right, bottom);
}
void Layout::ShiftCaret(int delta) {
    CaretBlock()->ShiftCaret(delta);
}
bool Layout::SelectToTableStart(int leave) {
    return CaretBlock()->SelectToTableStart(leave);
}
bool Layout::SelectToTableEnd(int leave) {
    return CaretBlock()->SelectToTableEnd(leave);
}
void Layout::MoveCaretToParagraphStart() {
    CaretBlock()->MoveCaretToParagraphStart();
}
void Layout::MoveCaretToParagraphEnd() {
    CaretBlock()->MoveCaretToParagraphEnd();
}

void Layout::SelectObjectAtCaret() {
    CaretBlock()->SelectObjectAtCaret();
    hitExtend_ = 1;
}

// --- Forwarders to the selected blocks.

void Layout::SetFont(const LOGFONTW* font) {
    // Gives the blocks between the ends selections of their own that match the highlighted range.
    // Without it, the two end blocks would apply the font to whatever their other end was left at.
    // The setters that follow rely on the same step.
    JoinSelectionAcrossBlocks();
    const int hi = std::max(caretElement_, anchorElement_);
    // The caret may stand before or after the anchor: caret block 4 and anchor block 2 still cover
    // 2, 3 and 4 in order.
    for (int i = std::min(caretElement_, anchorElement_); i <= hi; ++i)
        GetElement(i)->SetFont(font);
}

void Layout::SetColor(COLORREF color) {
    JoinSelectionAcrossBlocks();
    const int hi = std::max(caretElement_, anchorElement_);
    for (int i = std::min(caretElement_, anchorElement_); i <= hi; ++i) {
        GetElement(i)->SetColor(color);
    }
}

void Layout::SetCharFormat(const LOGFONTW* font, const COLORREF* color, int mask, int toText,
                           int toFormulas, EditorOperation* op) {
    JoinSelectionAcrossBlocks();
    const int hi = std::max(caretElement_, anchorElement_);
    for (int i = std::min(caretElement_, anchorElement_); i <= hi; ++i) {
        GetElement(i)->SetCharFormat(font, color, mask, toText, toFormulas, op);
    }
}

void Layout::SetParagraphFormat(float lineSpacing, int leftOffset, int rightOffset,
                                EditorOperation* op) {
    JoinSelectionAcrossBlocks();
    const int hi = std::max(caretElement_, anchorElement_);
    for (int i = std::min(caretElement_, anchorElement_); i <= hi; ++i) {
        GetElement(i)->SetParagraphFormat(lineSpacing, leftOffset, rightOffset, op);
    }
}

void Layout::GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                           int withFormulas) {
    const int lo = std::min(caretElement_, anchorElement_);
    const int hi = std::max(caretElement_, anchorElement_);
    int common = 0;
    for (int i = lo; i <= hi; ++i) {
        int blockMask = 0;
        GetElement(i)->GetCharFormat(font, color, &blockMask, withText, withFormulas);
        // The result keeps the bits that all blocks report, so masks 7 and 5 give 5. The first
        // block has to start it off, since combining with the initial 0 would leave 0 whatever
        // followed.
        common = i == lo ? blockMask : (common & blockMask);
    }
    if (mask) *mask = common;
}

void Layout::GetSelectionFont(LOGFONTW* font, int withText, int withFormulas) {
    GetCharFormat(font, nullptr, nullptr, withText, withFormulas);
}

void Layout::GetSelectionColor(COLORREF* color, int withText, int withFormulas) {
    GetCharFormat(nullptr, color, nullptr, withText, withFormulas);
}

void Layout::GetParagraphFormat(int* alignment, float* lineSpacing, int* leftOffset,
                                int* rightOffset) {
    // Reports the first selected block alone. Differences further down the selection do not show
    // in the result.
    GetElement(std::min(caretElement_, anchorElement_))
        ->GetParagraphFormat(alignment, lineSpacing, leftOffset, rightOffset);
}

// --- Forwarders to every block.

void Layout::SetDefaultAlignment(int alignment) {
    reaches_.IncludeAll();
    for (auto& block : elements_) block->SetDefaultAlignment(alignment);
}

void Layout::SetSelectionAlignment(int alignment) {
    for (auto& block : elements_) block->SetSelectionAlignment(alignment);
}

void Layout::SetObjectResizing(int flag) {
    reaches_.IncludeAll();
    for (auto& block : elements_) block->SetObjectResizing(flag);
}

void Layout::UpdateObjectSelection() {
    // Visits the blocks recorded since the last call and then empties the record. Methods that
    // touch the whole list therefore call IncludeAll, or this pass would miss some of their
    // blocks.
    ForEachReached(reaches_.settle, [](LayoutElement& block) { block.UpdateObjectSelection(); });
    reaches_.settle.Clear();
}

void Layout::ResetObjectCursor() {
    reaches_.IncludeAll();
    for (auto& block : elements_) block->ResetObjectCursor();
}

int Layout::GetObjectCount() const {
    int sum = 0;
    for (const auto& block : elements_) sum += block->GetObjectCount();
    return sum;
}

int Layout::GetSymbolCount() const {
    int sum = 0;
    for (const auto& block : elements_) sum += block->GetSymbolCount();
    return sum;
}

// The sum does not depend on the order of the blocks, so two layouts with the same blocks in a
// different order get the same value. Equal hashes are a hint, and IsEqualTo gives the answer.
int Layout::ComputeHash() const {
    // Hashes wrap around, as sums of unsigned values.
    uint32_t sum = 0;
    for (const auto& block : elements_) sum += static_cast<uint32_t>(block->ComputeHash());
    return static_cast<int>(sum);
}

int Layout::GetContentWidth() const {
    int widest = 0;
    for (const auto& block : elements_) widest = std::max(widest, block->GetContentWidth());
    return widest;
}

int Layout::GetMaxFormulaWidth() const {
    int widest = 0;
    for (const auto& block : elements_) widest = std::max(widest, block->GetMaxFormulaWidth());
    return widest;
}

bool Layout::AutoFitTables(int flag) {
    // A block not due for fitting answers false and changes nothing: it is fitted already.
    int first = 0;
    int last = 0;
    if (!due_.fit.Reached(GetCount(), &first, &last)) return false;
    // Cleared before the loop, so that a block which becomes due again while tables are being
    // fitted stays recorded for the next call.
    due_.fit.Clear();
    bool any = false;
    // The call stands to the left of the || on purpose: with any first, the blocks after the first
    // success would be skipped and remain unfitted although their record is already cleared.
    for (int i = first; i <= last; ++i) any = GetElement(i)->AutoFitTable(flag) || any;
    return any;
}

bool Layout::ContainsSeparator() const {
    return std::any_of(elements_.begin(), elements_.end(),
                       [](const auto& block) { return block->ContainsSeparator(); });
}

ExtObject* Layout::GetFirstFormulaObject() {
    for (auto& block : elements_) {
        if (ExtObject* object = block->GetFirstFormulaObject()) return object;
    }
    return nullptr;
}

ExtObject* Layout::GetSelectedFormulaObject() {
    const int hi = std::max(caretElement_, anchorElement_);
    for (int i = std::min(caretElement_, anchorElement_); i <= hi; ++i) {
        if (ExtObject* object = GetElement(i)->GetSelectedFormulaObject()) return object;
    }
    return nullptr;
}

ExtObject* Layout::FindNextFormula(int keepAnchor, int after) {
    // The search begins in the caret block and ends at the last block without wrapping round.
    // Caret and anchor indices stay put unless a formula is found.
    for (int i = std::max<int>(caretElement_, 0); i < GetCount(); ++i) {
        if (ExtObject* object = GetElement(i)->FindNextFormula(keepAnchor, after)) {
            caretElement_ = i;
            if (!keepAnchor) anchorElement_ = i;
            return object;
        }
    }
    return nullptr;
}

bool Layout::HasSelection(int withObjects) {
    // Ends in two different blocks count as a selection, whatever the caret block itself would
    // answer.
    if (caretElement_ != anchorElement_) return true;
    return CaretBlock()->HasSelection(withObjects);
}

bool Layout::IsCaretAtSelectionEnd() {
    if (caretElement_ != anchorElement_) return caretElement_ > anchorElement_;
    return CaretBlock()->IsCaretAtSelectionEnd();
}

// Works in two stages, first the right block and then the place in it. With the caret in block 4
// and the anchor in block 2, the exchange makes 2 the caret block, selected from its old anchor to
// its end, and that block then moves its caret to the start of this range.
void Layout::MoveCaretToSelectionStart() {
    if (caretElement_ > anchorElement_) ExchangeSelectionEnds();
    CaretBlock()->MoveCaretToSelectionStart();
}

void Layout::MoveCaretToSelectionEnd() {
    if (caretElement_ < anchorElement_) ExchangeSelectionEnds();
    CaretBlock()->MoveCaretToSelectionEnd();
}

// Within one block the exchange has no effect and the block's own swap does the work. Across
// blocks the two calls turn round one end block each.
void Layout::SwapCaretAndAnchor() {
    ExchangeSelectionEnds();
    CaretBlock()->SwapCaretAndAnchor();
}

void Layout::ExchangeSelectionEnds() {
    // Comes before the swap, because it tells from the two indices which block is shown from its
    // caret and which from its anchor.
    JoinSelectionAcrossBlocks();
    caretElement_.Swap(anchorElement_);
    // The block that was the caret block is shown from its anchor now: its own ends change
    // places too (the new caret block's call does the same for it).
    if (caretElement_ != anchorElement_) {
        if (Text* text = TextAt(anchorElement_)) text->SwapCaretAndAnchor();
    }
}

void Layout::StepToPreviousElement() {
    if (caretElement_ <= 0) return;
    // The anchor index stays behind, so a caller that wants a plain caret move has to collapse the
    // selection itself.
    --caretElement_;
    CaretBlock()->MoveToEnd(0);
}

void Layout::StepToNextElement() {
    if (caretElement_ + 1 >= GetCount()) return;
    ++caretElement_;
    CaretBlock()->MoveToStart(0);
}

bool Layout::IsEqualTo(const Layout* other, int caseFlag) const {
    if (other->GetCount() != GetCount()) return false;
    for (int i = 0; i < GetCount(); ++i) {
        if (!GetElement(i)->IsEqualTo(other->GetElement(i), caseFlag)) return false;
    }
    return true;
}

// --- Caret across blocks.

void Layout::EnterBlockAtStart(int index) {
    caretElement_ = index;
    LayoutElement* block = CaretBlock();
    if (rightToLeft_ && block->GetType() == kTableBlock) {
        // Right to left, the first cell met going forward is the last cell of the first row.
        Table* table = static_cast<Table*>(block);
        // Cells are numbered row by row, so with 4 columns the last cell of the first row is 4 - 1
        // = 3.
        table->SetCaret(table->GetColumnCount() - 1);
        table->GetCellAt(table->GetCaret())->SetCaretToStart();
        return;
    }
    block->MoveToStart(0);
}

void Layout::EnterBlockAtEnd(int index) {
    caretElement_ = index;
    LayoutElement* block = CaretBlock();
    if (rightToLeft_ && block->GetType() == kTableBlock) {
        // Right to left, the first cell met going backward is the first cell of the last row.
        Table* table = static_cast<Table*>(block);
        // With 3 rows of 4 columns this is (3 - 1) * 4 = 8, where the last row begins.
        table->SetCaret((table->GetRowCount() - 1) * table->GetColumnCount());
        table->GetCellAt(table->GetCaret())->MoveToEnd(0);
        return;
    }
    block->MoveToEnd(0);
}

// The caret block moves first and answers nonzero when the caret is at its edge. The layout then
// crosses into the neighbouring block and returns 0. With no neighbour the block's answer goes
// back to the caller, which learns that the caret has reached the edge of this layout.
int Layout::MoveCaretLeft(int extend, int ignored) {
    const int edge = CaretBlock()->MoveCaretLeft(extend, rightToLeft_, ignored);
    if (!edge) return 0;
    // Left is backward in left-to-right text and forward in right-to-left text.
    if (!rightToLeft_) {
        if (caretElement_ <= 0) return edge;
        EnterBlockAtEnd(caretElement_ - 1);
    } else {
        if (caretElement_ + 1 >= GetCount()) return edge;
        EnterBlockAtStart(caretElement_ + 1);
    }
    caretMoved_ = 1;
    // Brings the anchor into the block just entered. Left in the old one, it would turn a plain
    // caret move into a selection across two blocks.
    if (!extend) CollapseSelection();
    return 0;
}

int Layout::MoveCaretRight(int extend, int ignored, int keepObjectSelection) {
    const int edge =
        CaretBlock()->MoveCaretRight(extend, rightToLeft_, ignored, keepObjectSelection);
    if (!edge) return 0;
    if (!rightToLeft_) {
        if (caretElement_ + 1 >= GetCount()) return edge;
        EnterBlockAtStart(caretElement_ + 1);
    } else {
        if (caretElement_ <= 0) return edge;
        EnterBlockAtEnd(caretElement_ - 1);
    }
    caretMoved_ = 1;
    if (!extend) CollapseSelection();
    return 0;
}

int Layout::MoveCaretUp(DeviceContext* dc, int extend) {
    const int edge = CaretBlock()->MoveCaretUp(dc, extend, rightToLeft_);
    if (!edge || caretElement_ <= 0) return edge;
    // Going up leads to the previous block in the list whatever the writing direction, so
    // rightToLeft_ is not tested here as it is for left and right.
    --caretElement_;
    CaretBlock()->MoveToEnd(0);
    caretMoved_ = 1;
    if (!extend) CollapseSelection();
    return 0;
}

int Layout::MoveCaretDown(DeviceContext* dc, int extend) {
    const int edge = CaretBlock()->MoveCaretDown(dc, extend, rightToLeft_);
    if (!edge || caretElement_ + 1 >= GetCount()) return edge;
    ++caretElement_;
    CaretBlock()->MoveToStart(0);
    caretMoved_ = 1;
    if (!extend) CollapseSelection();
    return 0;
}

int Layout::MoveCaretHome(int extend, int logicalOnly, int kbRTL) {
    return CaretBlock()->MoveCaretHome(extend, logicalOnly, rightToLeft_, kbRTL);
}

int Layout::MoveCaretEnd(int extend, int logicalOnly, int kbRTL) {
    return CaretBlock()->MoveCaretEnd(extend, logicalOnly, rightToLeft_, kbRTL);
}

void Layout::MoveCaretToEnd(int extend) {
    CaretBlock()->MoveCaretToEnd(extend);
    if (!extend) CaretBlock()->CollapseSelection();
}

void Layout::SetCaretToStart() {
    // The anchor index is left alone, which lets a selection reach from it to the start.
    // MoveToStart moves both indices.
    caretElement_ = 0;
    caretMoved_ = 1;
    GetElement(0)->SetCaretToStart();
}

void Layout::SetCaretToEnd() {
    caretElement_ = GetCount() - 1;
    caretMoved_ = 1;
    CaretBlock()->SetCaretToEnd();
}

void Layout::MoveToStart(int all) {
    caretElement_ = 0;
    anchorElement_ = 0;
    caretMoved_ = 1;
    if (all) {
        // With all set, positions change in blocks far from the caret too, so the whole list goes
        // into the record before they are moved.
        reaches_.IncludeAll();
        for (auto& block : elements_) block->MoveToStart(all);
    } else {
        GetElement(0)->MoveToStart(0);
    }
}

void Layout::MoveToEnd(int all) {
    caretElement_ = GetCount() - 1;
    anchorElement_ = caretElement_;
    caretMoved_ = 1;
    if (all) {
        reaches_.IncludeAll();
        for (auto& block : elements_) block->MoveToEnd(all);
    } else {
        CaretBlock()->MoveToEnd(0);
    }
}

int Layout::CompareCaret(const Layout* other) const {
    if (caretElement_ < other->caretElement_) return -1;
    if (caretElement_ > other->caretElement_) return 1;
    // Both caret indices are equal at this point, so one value is checked against both lists. If
    // it fits one of them but not the other, there is nothing to compare and the carets count as
    // equal.
    if (caretElement_ < 0 || caretElement_ >= GetCount() || caretElement_ >= other->GetCount()) {
        return 0;
    }
    return GetElement(caretElement_)->CompareCaret(other->GetElement(caretElement_));
}

// --- Selection across blocks.

void Layout::SelectAll() {
    // The caret goes to the first block and the anchor to the last, so over several blocks
    // IsCaretAtSelectionEnd answers false afterwards.
    caretElement_ = 0;
    anchorElement_ = GetCount() - 1;
    reaches_.IncludeAll();
    for (auto& block : elements_) block->SelectAll();
}

void Layout::SelectAllContent() {
    SelectAll();
}

void Layout::CollapseSelection() {
    anchorElement_ = caretElement_;
    // Clears selections in the recorded blocks alone, which spares a long document a full walk. A
    // block given a selection without being recorded would keep it.
    ForEachReached(reaches_.selection, [](LayoutElement& block) { block.CollapseSelection(); });
    reaches_.selection.Clear();
}

// With the caret in block 1 and the anchor in block 4, block 1 is selected from its caret to its
// end, blocks 2 and 3 entirely, and block 4 from its start to its anchor. Within one block the
// selection is already complete.
void Layout::JoinSelectionAcrossBlocks() {
    const int lo = std::min(caretElement_, anchorElement_);
    const int hi = std::max(caretElement_, anchorElement_);
    if (lo == hi) return;
    // What is selected is what the page shows: the caret block from its caret and the anchor
    // block from its anchor, each to the edge that faces the other end, whatever its other end
    // was left at by the moves that crossed the blocks; nothing in them is being edited.
    SelectTowardsEdge(lo, /*toEnd=*/true);
    SelectTowardsEdge(hi, /*toEnd=*/false);
    for (int i = lo + 1; i < hi; ++i) GetElement(i)->SelectAll();
}

void Layout::SelectTowardsEdge(int index, bool toEnd) {
    Text* text = TextAt(index);
    // A table at either end is left as it is, because this works on positions in a text.
    if (!text) return;
    text->ClearActiveObject();
    // The end that belongs to the user's selection stays and the other one moves: the anchor in
    // the caret block, the caret in the anchor block.
    if (index == caretElement_) {
        if (toEnd) {
            text->SetAnchorToEnd();
        } else {
            text->SetAnchorToStart();
        }
    } else if (toEnd) {
        text->SetCaretToEnd();
    } else {
        text->SetCaretToStart();
    }
}

// --- Table commands.

CellDefaults Layout::MakeCellDefaults() const {
    CellDefaults defaults;
    defaults.textFont = textFont_;
    defaults.textColor = textColor_;
    defaults.formulaFont = formulaFont_;
    defaults.formulaColor = formulaColor_;
    defaults.column = -1;
    defaults.row = -1;
    return defaults;
}

void Layout::RunTableCommand(int code, EditorOperation* op) {
    JoinSelectionAcrossBlocks();
    const CellDefaults defaults = MakeCellDefaults();
    const int hi = std::max(caretElement_, anchorElement_);
    // The upper end is taken before the loop, so the count is tested on each round in case a
    // command shortens the list.
    for (int i = std::min(caretElement_, anchorElement_); i <= hi && i < GetCount(); ++i) {
        GetElement(i)->RunTableCommand(code, defaults, op);
    }
    // A command can alter a table without a block being inserted or taken, and then nothing else
    // here would invalidate the lists.
    tableListsValid_ = 0;
}

void Layout::EditStructure(int code) {
    // Goes outward to the element that contains this layout and takes this layout's formats along
    // for what gets created there. A layout without a parent does nothing.
    if (parent_) parent_->EditStructure(code, MakeCellDefaults());
}

// --- Search and direction queries.

int Layout::Find(const Text* pattern, int direction, int matchCase, int select, int fromCaret,
                 const std::string& locale) {
    if (elements_.empty()) return 0;
    const bool forward = direction > 0;
    const int start = fromCaret ? caretElement_ : (forward ? 0 : GetCount() - 1);
    for (int i = start; i >= 0 && i < GetCount(); i += forward ? 1 : -1) {
        LayoutElement* block = GetElement(i);
        // Blocks after the first one searched are entered from the side the search comes from, so
        // that a caret left inside them earlier does not hide part of their text.
        if (i != start) {
            if (forward) {
                block->SetCaretToStart();
            } else {
                block->SetCaretToEnd();
            }
        }
        if (block->Find(pattern, direction, matchCase, select, i == caretElement_ ? 1 : 0,
                        locale)) {
            // Both indices move to the block with the match, which drops any selection across
            // blocks. Without a match they stay where they were.
            caretElement_ = i;
            anchorElement_ = i;
            return 1;
        }
    }
    return 0;
}

int Layout::GetFirstCharDirection(char16_t* code, int* rtl) const {
    const Text* text = TextAt(0);
    // A table or an empty paragraph in first place gives 0 and leaves both outputs unwritten, so
    // callers have to test the result before using them.
    if (!text || text->GetSymbolCount() == 0) return 0;
    const TextSymbol* symbol = text->GetSymbol(0);
    *code = symbol->code;
    *rtl = (symbol->level != 0 || symbol->code >= 0x500) ? 1 : 0;
    return 1;
}

bool IsComplexScriptKeyboard() {
    return Keyboard().IsComplexScript();
}

bool IsNotAlphanumeric(char16_t ch) {
    return !IsAlphanumeric(ch);
}

bool IsComplexScriptSymbol(char16_t ch) {
    // The keyboard service is asked at the time of the call, so the same character can get
    // different answers as the keyboard changes.
    return IsComplexScriptKeyboard() && IsNotAlphanumeric(ch);
}

}  // namespace Editor
