/*
 * Holds the basic state of a paragraph block: filling and emptying its model, raw access to its
 * arrays, and lookups from a position to its line, paragraph or runs. Symbols, style runs,
 * paragraph records and the object chain make up the model; lines and runs are derived from it by
 * the layout. The raw setters here change one array and leave the others alone, so a caller that
 * uses them must bring the rest into step. Lines point into the run list without owning it, so the
 * two are dropped together or the pointers are cleared.
 */
#include "document/flow/Text.h"

#include <algorithm>
#include <cstdlib>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"

namespace Editor {

RunStyle::RunStyle() {
    // One zeroed format for every run made without one.
    static const auto zeroed = std::make_shared<const TextStyle>();
    // Copying the shared pointer spares an allocation for each run that is made before its format
    // is known.
    style_ = zeroed;
}

RunStyle::RunStyle(const TextStyle& style) : style_(std::make_shared<const TextStyle>(style)) {}

// Each step moves the next node out before the old one is freed, so the old node's own destructor
// finds no successor and returns at once. Default destruction would nest one call per run and
// could exhaust the stack.
Text::TRunInfo::~TRunInfo() {
    // A paragraph block of many pages has many thousands of runs: unlink them one by one.
    std::unique_ptr<TRunInfo> rest = std::move(next);
    while (rest) rest = std::move(rest->next);
}

Text::Text(Layout* owner, const FormulaNotation* notation, int switchKeyboardForFormulas,
           int defaultAlignment)
    : LayoutElement(owner),
      defaultAlignment_(defaultAlignment),
      switchKeyboardForFormulas_(switchKeyboardForFormulas) {
    if (notation) notation_ = *notation;
    styles_.push_back(TextStyle());
    paragraphs_.push_back({defaultAlignment, 1.0f, 0, 0});
    upToDate_ = 1;
}

Text::~Text() {
    Clear();
}

void Text::Reset(const LOGFONTW* textFont, COLORREF textColor, const LOGFONTW* formulaFont,
                 COLORREF formulaColor) {
    Clear();
    TextStyle style;
    // Without a font the style's font stays zeroed, whereas SetDefaultFonts below keeps the former
    // textFont_.
    if (textFont) style.font = *textFont;
    style.color = textColor;
    // Clear leaves no style at all; this run of length 0 restores the one style that an empty text
    // must have.
    styles_.push_back(style);
    SetDefaultFonts(textFont, textColor, formulaFont, formulaColor);
    modified_ = 0;
    objectsMeasured_ = 0;
    NotePassesDue(kMeasureDue);
    caret_ = 0;
    anchor_ = 0;
    caretAtLineEnd_ = 0;
}

void Text::Clear() {
    symbols_.clear();
    styles_.clear();
    // The cache names a run by index, so it goes back to the first run, which starts at 0.
    styleCacheIndex_ = 0;
    styleCacheStart_ = 0;
    // Nothing may keep naming an object once the chain is gone.
    ForgetAllObjects();
    firstObject_.reset();
    firstObjectPos_ = 0;
    pendingFont_.reset();
    pendingColor_.reset();
    // Lines and runs described the symbols just removed; keeping them would leave the layout
    // pointing at text that is not there.
    DropLayout();
    // An empty text holds one paragraph; the first record keeps its format.
    if (paragraphs_.empty()) paragraphs_.push_back({defaultAlignment_, 1.0f, 0, 0});
    paragraphs_.resize(1);
    resyncParagraphs_ = 0;
    rebuildObjectChain_ = 0;
}

int Text::GetLineAscent(int i) const {
    if (i < 0 || i >= GetLineCount()) return -1;
    return lines_[static_cast<size_t>(i)].ascent;
}

// Ownership of the old chain passes to the caller. firstObjectPos_ is left as it was, so the new
// head's position is set separately through SetFirstObjectPos.
std::unique_ptr<ExtObject> Text::SetFirstObject(std::unique_ptr<ExtObject> head) {
    ForgetObjectSelection();
    // The cursors may name objects of the chain handed back.
    for (ObjectCursor* cursor : ObjectCursors()) *cursor = ObjectCursor();
    std::unique_ptr<ExtObject> previous = std::move(firstObject_);
    firstObject_ = std::move(head);
    return previous;
}

void Text::SetRunList(std::unique_ptr<TRunInfo> head) {
    runList_ = std::move(head);
}

void Text::FreeRunList() {
    runList_.reset();
    // The lines stay but only borrow their runs; without this they would point at freed nodes.
    for (TLineInfo& line : lines_) line.firstRun = nullptr;
}

std::u16string Text::GetTextBuffer() const {
    std::u16string buffer;
    buffer.reserve(symbols_.size());
    for (const TextSymbol& symbol : symbols_) buffer.push_back(symbol.code);
    return buffer;
}

bool Text::IsCaretElement(int caretOnly) const {
    if (!owner_) return false;
    if (caretOnly) {
        const int caret = owner_->GetCaretElement();
        return caret >= 0 && caret < owner_->GetCount() && owner_->GetElement(caret) == this;
    }
    for (int i = 0; i < owner_->GetCount(); ++i) {
        if (owner_->GetElement(i) == this) return true;
    }
    return false;
}

void Text::AppendStyle(const TextStyle& style) {
    styles_.push_back(style);
}

// The removed run's length is not given to a neighbour, so the caller must make the lengths add up
// to the symbol count again.
void Text::RemoveStyle(int i) {
    if (i < 0 || i >= GetStyleCount()) return;
    styles_.erase(styles_.begin() + i);
    styleCacheIndex_ = 0;
    styleCacheStart_ = 0;
}

void Text::AppendLine(const TLineInfo& line) {
    lines_.push_back(line);
    ForgetLineCaches();
}

void Text::SetParagraph(int i, const TParagraphInfo& info) {
    if (i >= 0 && i < GetParagraphCount()) paragraphs_[static_cast<size_t>(i)] = info;
}

int Text::LineOfPosition(int pos) const {
    const int count = GetSymbolCount();
    if (count == 0 || pos > count || lines_.empty()) return -1;
    // Line ends rise, so the first line ending after pos is found by bisection.
    const auto after =
        std::upper_bound(lines_.begin(), lines_.end(), pos,
                         [](int p, const TLineInfo& line) { return p < line.endPos; });
    const int k = static_cast<int>(after - lines_.begin());
    if (k > 0 && pos == lines_[static_cast<size_t>(k - 1)].endPos) {
        // The test against count comes first, because there is no symbol to read at the end of the
        // text.
        if (pos == count || symbols_[static_cast<size_t>(pos)].code == kParagraphEnd ||
            caretAtLineEnd_) {
            return k - 1;
        }
    }
    return k >= GetLineCount() ? -1 : k;
}

int Text::ParagraphOfLine(int line) const {
    if (line < 0 || line >= GetLineCount()) return -1;
    return LineParagraphs()[static_cast<size_t>(line)];
}

// The end of the text answers -1 here, though a caret may stand there; ParagraphIndexAt accepts
// that position.
int Text::ParagraphOfPosition(int pos) const {
    if (pos < 0 || pos >= GetSymbolCount()) return -1;
    return symbols_.ParagraphEndsBefore(static_cast<size_t>(pos));
}

void Text::GetLineSpan(int pos, TRunInfo** firstRun, int* runCount, int* lineStart,
                       int* lineLength) const {
    *firstRun = nullptr;
    *runCount = 0;
    *lineStart = 0;
    *lineLength = 0;
    if (lines_.empty()) return;
    int line = 0;
    const int count = GetLineCount();
    while (line < count) {
        const TLineInfo& l = lines_[static_cast<size_t>(line)];
        if (l.endPos > pos) break;
        // An active object turns off both ways of staying on the line that ends at pos, so the
        // search goes on to the next line.
        if (l.endPos == pos && (l.endsParagraph || caretAtLineEnd_) && !activeObject_) break;
        ++line;
    }
    // A position behind every line falls back to the last one.
    if (line >= count) line = count - 1;
    const TLineInfo& l = lines_[static_cast<size_t>(line)];
    if (line > 0) {
        const TLineInfo& previous = lines_[static_cast<size_t>(line - 1)];
        *lineStart = previous.endPos + (previous.endsParagraph ? 1 : 0);
        *lineLength = l.endPos - previous.endPos;
    } else {
        *lineLength = l.endPos;
    }
    *firstRun = l.firstRun;
    // Runs are counted up to the first run of the next line. When there is no next line, or it is
    // an empty closing line with a null run, the count goes to the end of the list.
    const TRunInfo* stop =
        line + 1 < count ? lines_[static_cast<size_t>(line + 1)].firstRun : nullptr;
    for (const TRunInfo* run = l.firstRun; run && run != stop; run = run->next.get()) ++*runCount;
}

// A node that is not in the list, or null, answers the last run; the head has no predecessor and
// answers null.
Text::TRunInfo* Text::FindPreviousRun(TRunInfo* node, TRunInfo* head) {
    if (!head || node == head) return nullptr;
    TRunInfo* run = head;
    while (run->next && run->next.get() != node) run = run->next.get();
    return run;
}

void Text::SyncParagraphs() {
    // Paragraph ends separate paragraphs, so two symbols 13 make three records, the last for the
    // text behind the second one. Records are kept from the front; surplus ones are cut from the
    // back.
    const size_t wanted = 1 + static_cast<size_t>(std::count_if(
                                  symbols_.begin(), symbols_.end(),
                                  [](const TextSymbol& s) { return s.code == kParagraphEnd; }));
    paragraphs_.resize(wanted, TParagraphInfo{0, 1.0f, 0, 0});
    resyncParagraphs_ = 0;
}

// --- Block interface: the model's own slots.

int Text::GetType() const {
    return kTextBlock;
}

void Text::SetDefaultFonts(const LOGFONTW* textFont, COLORREF textColor,
                           const LOGFONTW* formulaFont, COLORREF formulaColor) {
    SetTextFont(textFont, textColor);
    SetFormulaFont(formulaFont, formulaColor);
}

// A null font keeps the current one, but the colour is replaced either way.
void Text::SetTextFont(const LOGFONTW* font, COLORREF color) {
    if (font) textFont_ = *font;
    textColor_ = color;
}

void Text::SetFormulaFont(const LOGFONTW* font, COLORREF color) {
    if (font) formulaFont_ = *font;
    formulaColor_ = color;
}

// Adds the symbol alone: no style length grows, and a symbol 13 gets no paragraph record.
int Text::AppendSymbol(char16_t code, int level) {
    symbols_.push_back({code, level});
    return level;
}

int Text::GetContentWidth() {
    int widest = 0;
    // The absolute value allows for lines whose endX lies left of startX. Without lines the width
    // is 0.
    for (const TLineInfo& line : lines_)
        widest = std::max(widest, std::abs(line.endX - line.startX));
    return widest;
}

std::unique_ptr<ElementDrawState> Text::CreateDrawState() {
    return std::make_unique<ElementDrawState>();
}

int Text::GetSymbolCount() const {
    return static_cast<int>(symbols_.size());
}

bool Text::ContainsSeparator() const {
    static constexpr char16_t kSeparators[] = {
        32,   9,     40,   41,   91,   93,   123,  125,  124,  42,   47,   58,   8211, 8212, 8213,
        9472, 59450, 8727, 8729, 1468, 1475, 8725, 1472, 1072, 1073, 1068, 1100, 1089, 1093, 1091};
    // The list is not in ascending order, so it is searched linearly; the scan stops at the first
    // match, and an empty text answers false.
    return std::any_of(symbols_.begin(), symbols_.end(), [](const TextSymbol& s) {
        return std::find(std::begin(kSeparators), std::end(kSeparators), s.code) !=
               std::end(kSeparators);
    });
}

// Only stores the width: existing lines keep their breaks until a layout pass runs.
void Text::SetWidth(int width) {
    width_ = width;
}

}  // namespace Editor
