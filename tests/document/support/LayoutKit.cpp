/*
 * Provides a paragraph block filled from a short spec and edited straight in its arrays, along
 * with a layout to own it and printers for the resulting lines. A raw edit must keep symbols,
 * style lengths, paragraph records and object distances in step by itself. It then reports the
 * changed position or invalidates the block and does no layout, so line records are current only
 * after the next layout.
 */
#include "LayoutKit.h"

#include <algorithm>

#include "ProbeObject.h"
#include "platform/LogFont.h"
#include "platform/ScriptFakeEngine.h"
#include "platform/Utf16.h"

namespace documenttest {

namespace {

constexpr std::string_view kParagraphMark = "\xC2\xB6";

// Capitals stand for right-to-left letters in the fake engine's texts; Hebrew and Arabic
// letters are right to left with the real engine.
int TypedLevel(char16_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0x05D0 && c <= 0x05EA) || (c >= 0x0620 && c <= 0x064A)
               ? 1
               : 0;
}

}  // namespace

LayoutText::LayoutText(Editor::Layout* owner, std::string_view spec, int width,
                       const LOGFONTW& font)
    : Text(owner, nullptr, 0, 0) {
    Reset(&font, 0, &font, 0);
    SetWidth(width);
    Editor::ExtObject* tail = nullptr;
    int tailPos = 0;
    size_t i = 0;
    while (i < spec.size()) {
        if (spec.substr(i, kParagraphMark.size()) == kParagraphMark) {
            symbols_.push_back({Editor::kParagraphEnd, 0});
            paragraphs_.push_back({0, 1.0f, 0, 0});
            i += kParagraphMark.size();
            continue;
        }
        if (spec[i] == '{') {
            const size_t close = spec.find('}', i);
            const int type = std::stoi(std::string(spec.substr(i + 1, close - i - 1)));
            const int pos = static_cast<int>(symbols_.size());
            auto object = std::make_unique<ProbeObject>(type);
            Editor::ExtObject* raw = object.get();
            if (!tail) {
                firstObject_ = std::move(object);
                firstObjectPos_ = pos;
            } else {
                // Later objects are stored by distance: in "a{5}b{7}" the placeholders are at 1
                // and 3, which gives first position 1 and distance 2.
                tail->SetDistanceToNext(pos - tailPos);
                tail->SetNext(std::move(object));
            }
            tail = raw;
            tailPos = pos;
            symbols_.push_back({Editor::kObjectPlaceholder, 0});
            i = close + 1;
            continue;
        }
        // Plain characters up to the next mark.
        size_t end = i;
        // Stepping by bytes can't stop inside a character, because neither "{" nor the paragraph
        // sign's bytes occur within another UTF-8 character. The whole stretch is then converted
        // at once.
        while (end < spec.size() && spec[end] != '{' &&
               spec.substr(end, kParagraphMark.size()) != kParagraphMark) {
            ++end;
        }
        for (char16_t c : Utf8ToUtf16(spec.substr(i, end - i))) {
            symbols_.push_back({c, TypedLevel(c)});
        }
        i = end;
    }
    styles_[0].length = static_cast<int>(symbols_.size());
    Invalidate(0);
}

void LayoutText::ShiftObjects(int pos, int delta) {
    // Objects behind pos move; the one before them reaches them by a longer distance.
    if (!firstObject_) return;
    // The other positions are relative to the first, so moving it moves the entire chain.
    if (firstObjectPos_ >= pos) {
        firstObjectPos_ += delta;
        return;
    }
    int position = firstObjectPos_;
    for (Editor::ExtObject* o = firstObject_.get(); o->GetNext(); o = o->GetNext()) {
        const int next = position + o->GetDistanceToNext();
        // Changing one distance moves this object and all behind it. With objects at 1, 4 and 6,
        // an insertion at 3 makes the distance 3 into 4, and they stand at 1, 5 and 7.
        if (next >= pos) {
            o->SetDistanceToNext(o->GetDistanceToNext() + delta);
            return;
        }
        position = next;
    }
}

void LayoutText::InsertRaw(int pos, char16_t code, int level) {
    ShiftObjects(pos, 1);
    const Editor::TextSymbol symbol{code, level};
    symbols_.insert(static_cast<size_t>(pos), &symbol, &symbol + 1);
    // The runs change behind the block's back: its run cache starts again.
    styleCacheIndex_ = 0;
    styleCacheStart_ = 0;
    int start = 0;
    for (auto& style : styles_) {
        // At a boundary the earlier run grows: with runs of 3 and 2, inserting at 3 gives 4 and 2.
        // Position 0 extends the first run.
        if (pos <= start + style.length) {
            ++style.length;
            break;
        }
        start += style.length;
    }
    if (code == Editor::kParagraphEnd) {
        // The text behind the new mark gets a plain record, and the part before it keeps the old
        // one. The minimum keeps the insertion point within the list.
        paragraphs_.insert(paragraphs_.begin() +
                               std::min<size_t>(static_cast<size_t>(ParagraphOfPosition(pos) + 1),
                                                paragraphs_.size()),
                           TParagraphInfo{0, 1.0f, 0, 0});
    }
    AddDirtyPosition(pos, 1);
}

void LayoutText::DeleteRaw(int pos) {
    const bool paragraphEnd = symbols_[static_cast<size_t>(pos)].code == Editor::kParagraphEnd;
    if (paragraphEnd) {
        // Asked while the mark is still there. Removing it joins two paragraphs, and the joined
        // one keeps the first record.
        const int paragraph = ParagraphOfPosition(pos);
        paragraphs_.erase(paragraphs_.begin() + paragraph + 1);
    }
    // Reported before the symbol goes, whereas InsertRaw reports after it has come: both times the
    // position still names the symbol concerned.
    AddDirtyPosition(pos, -1);
    ShiftObjects(pos + 1, -1);
    symbols_.erase(static_cast<size_t>(pos), static_cast<size_t>(pos) + 1);
    styleCacheIndex_ = 0;
    styleCacheStart_ = 0;
    int start = 0;
    for (size_t k = 0; k < styles_.size(); ++k) {
        // Strictly less, unlike in InsertRaw: the symbol at a boundary belongs to the later run.
        // With runs of 3 and 2, deleting at 3 gives 3 and 1.
        if (pos < start + styles_[k].length) {
            --styles_[k].length;
            break;
        }
        start += styles_[k].length;
    }
}

void LayoutText::SetAllParagraphs(const TParagraphInfo& info) {
    for (auto& p : paragraphs_) p = info;
    Invalidate(0);
}

void LayoutText::RestyleRaw(int start, int end, const LOGFONTW& font) {
    // Only for a text of one style: split it into up to three.
    const Editor::TextStyle base = styles_[0];
    const int count = GetSymbolCount();
    styles_.clear();
    // Each part copies the old style, so everything but font and length carries over. Empty parts
    // are skipped: 5 symbols restyled from 1 to 3 give runs of 1, 2 and 2, and from 0 to 3 just 3
    // and 2.
    auto add = [&](int length, const LOGFONTW& f) {
        if (length <= 0) return;
        Editor::TextStyle style = base;
        style.font = f;
        style.length = length;
        styles_.push_back(style);
    };
    add(start, base.font);
    add(end - start, font);
    add(count - end, base.font);
    // An empty text still keeps one style, of length 0.
    if (styles_.empty()) add(0, base.font);
    Invalidate(0);
}

// The spans replace all styles, so their lengths must add up to the symbol count; nothing here
// checks it.
void LayoutText::RestyleAll(const std::vector<StyleSpan>& spans) {
    styles_.clear();
    for (const StyleSpan& span : spans) {
        Editor::TextStyle style;
        style.font = span.font;
        style.color = span.color;
        style.length = span.length;
        styles_.push_back(style);
    }
    Invalidate(0);
}

std::unique_ptr<Editor::Layout> MakeOwner(int pageHeight, int pageGap, int topMargin,
                                          int bottomMargin, int rightToLeft) {
    auto owner = std::make_unique<Editor::Layout>(nullptr, nullptr, rightToLeft, 0);
    owner->SetScale(1.0);
    // A page height of 0 leaves the layout without page metrics, and the other page arguments are
    // then ignored.
    if (pageHeight > 0) owner->SetPageMetrics(pageHeight, pageGap, topMargin, bottomMargin);
    return owner;
}

LOGFONTW TestFont(int emPixels) {
    // A negative height in a LOGFONT asks for the em size, not the cell height.
    return MakeLogFont(u"Arial", -emPixels);
}

std::string LineSplit(const Editor::Text& text) {
    std::u16string out;
    int start = 0;
    for (int i = 0; i < text.GetLineCount(); ++i) {
        const Editor::Text::TLineInfo& line = text.GetLine(i);
        if (i > 0) out += u'/';
        // endPos leaves out the paragraph end, so one is added to show it. The last line ends its
        // paragraph without such a symbol, hence the limit: ends 2 and 5 in a text of 5 give 3 and
        // 5.
        const int end = std::min(line.endPos + (line.endsParagraph ? 1 : 0), text.GetSymbolCount());
        for (int p = start; p < end; ++p) {
            const char16_t c = text.GetSymbolCode(p);
            out += c == Editor::kParagraphEnd        ? std::u16string(u"\u00b6")
                   : c == Editor::kObjectPlaceholder ? std::u16string(u"{}")
                                                     : std::u16string(1, c);
        }
        start = std::max(start, end);
    }
    return Utf16ToUtf8(out);
}

// One row per line, such as "x0..20 y0..30 a24 e2P", where "P" means that the line ends its
// paragraph.
std::string LineRecords(const Editor::Text& text) {
    std::string out;
    for (int i = 0; i < text.GetLineCount(); ++i) {
        const Editor::Text::TLineInfo& l = text.GetLine(i);
        out += "x" + std::to_string(l.startX) + ".." + std::to_string(l.endX) + " y" +
               std::to_string(l.top) + ".." + std::to_string(l.bottom) + " a" +
               std::to_string(l.ascent) + " e" + std::to_string(l.endPos) +
               (l.endsParagraph ? "P" : "") + "\n";
    }
    return out;
}

}  // namespace documenttest
