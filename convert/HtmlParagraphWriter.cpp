// The HTML writer's paragraphs: paragraph formats, font runs, characters and embedded objects.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "convert/HTMLConverter2.h"
#include "convert/HtmlMarkup.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"

namespace {

// A line spacing above this many pitches is written as this many.
constexpr float kLargestSpacing = 1000.0f;
// The comparison is strict, so a regular weight of 400 is not bold and 500 already is.
constexpr int kBoldWeight = 400;
// Font sizes 1 .. 7 from the em height: three sizes per 16 pixels.
constexpr int kSmallestFontSize = 1;
constexpr int kLargestFontSize = 7;

// What a paragraph's opening left open, to be closed in reverse order.
struct ParagraphTags {
    bool division = false;
    bool span = false;
};

// Returns the start tags of one paragraph and records in tags which of them ParagraphClosing has
// to end. The division is written just when there is an alignment or an indent; the span for the
// line height goes inside it.
std::u16string ParagraphOpening(const Editor::Text& text, int paragraph, ParagraphTags* tags) {
    int alignment = 0, left = 0, right = 0;
    float spacing = 1.0f;
    text.GetParagraphInfo(paragraph, &alignment, &spacing, &left, &right);
    std::u16string out;
    *tags = ParagraphTags();
    if (alignment != 0 || left > 0 || right > 0) {
        out += u"<div";
        if (alignment == 1) out += u" align=\"center\"";
        if (alignment == 2) out += u" align=\"right\"";
        if (left > 0 || right > 0) {
            out += u" style=\"";
            if (left > 0) out += u"padding-left: " + DecimalText(left) + u"px; ";
            if (right > 0) out += u"padding-right: " + DecimalText(right) + u"px; ";
            out += u"\"";
        }
        out += u">";
        tags->division = true;
    }
    if (spacing > 0.0f) {
        // The limit comes before the conversion, so that a huge or infinite spacing cannot
        // overflow the int. The fraction of a pixel is cut off.
        const float pitches = std::min(spacing, kLargestSpacing);
        const int height = static_cast<int>(pitches * Editor::Text::kBaseLinePitch);
        out += u"<span style=\"line-height: " + DecimalText(height) + u"px\">";
        tags->span = true;
    }
    return out;
}

// The span was opened inside the division, so it is closed first. Clearing the record makes a
// second call return nothing, which WriteHTMLParagraph relies on when its loop stops right after a
// paragraph end.
std::u16string ParagraphClosing(ParagraphTags* tags) {
    std::u16string out;
    if (tags->span) out += u"</span>";
    if (tags->division) out += u"</div>";
    *tags = ParagraphTags();
    return out;
}

std::u16string ColorText(COLORREF color) {
    // Three bytes make six digits plus the terminator. A COLORREF holds red in its low byte, so
    // 0x000000FF becomes FF0000.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", GetRValue(color), GetGValue(color),
                  GetBValue(color));
    return std::u16string(hex, hex + 6);
}

std::u16string FaceName(const LOGFONTW& font) {
    const char16_t* face = font.lfFaceName;
    // The search is bounded by the array, so a face name that fills it without a terminator is
    // still read correctly.
    const size_t length = std::find(face, face + std::size(font.lfFaceName), u'\0') - face;
    return std::u16string(face, length);
}

}  // namespace

void HTMLConverter2::WriteHTMLFontRun(const Editor::TextStyle& style, std::u16string* opening,
                                      std::u16string* closing) {
    const LOGFONTW& font = style.font;
    opening->clear();
    closing->clear();
    if (font.lfWeight > kBoldWeight) {
        *opening += u"<b>";
        // Each end tag goes in front of the earlier ones, so the closing text mirrors the opening:
        // bold, italic, font is ended as font, italic, bold.
        closing->insert(0, u"</b>");
    }
    if (font.lfItalic) {
        *opening += u"<i>";
        closing->insert(0, u"</i>");
    }
    if (font.lfUnderline) {
        *opening += u"<u>";
        closing->insert(0, u"</u>");
    }
    // The sign of the height is ignored. Heights 16 and -32 give sizes 3 and 6, while 5 gives 0
    // and is raised to 1. Widening to 64 bits first keeps the absolute value of the lowest height
    // valid.
    const int64_t size = std::clamp<int64_t>(std::llabs(int64_t{font.lfHeight}) * 3 / 16,
                                             kSmallestFontSize, kLargestFontSize);
    *opening += u"<font color=\"#" + ColorText(style.color) + u"\" size=\"" + DecimalText(size) +
                u"\" face=\"" + EscapeHtml(FaceName(font)) + u"\">";
    closing->insert(0, u"</font>");
}

// Font tags stay inside the paragraph's division and span: a paragraph end closes the run's
// tags before it closes the paragraph, and the next character opens them again.
void HTMLConverter2::WriteHTMLParagraph(const Editor::Text& text, bool clipboard) {
    const int styleCount = text.GetStyleCount();
    const int paragraphCount = text.GetParagraphCount();
    if (styleCount == 0 || paragraphCount == 0) return;

    ParagraphTags tags;
    int paragraph = 0;
    std::u16string out = ParagraphOpening(text, paragraph, &tags);

    // Run -1 with nothing left makes the first character step to run 0.
    int run = -1;
    int runLeft = 0;
    std::u16string opening, closing;
    bool runOpen = false;
    Editor::ExtObject* object = text.GetFirstObject();
    int64_t objectPosition = text.GetFirstObjectPos();

    const int count = text.GetSymbolCount();
    for (int i = 0; i < count; ++i) {
        if (runLeft <= 0) {
            do {
                ++run;
            } while (run < styleCount && text.GetStyle(run)->length <= 0);
            // Characters beyond the last run are not written, but the open tags are still closed
            // after the loop.
            if (run >= styleCount) break;
            if (runOpen) out += closing;
            runOpen = false;
            WriteHTMLFontRun(*text.GetStyle(run), &opening, &closing);
            runLeft = text.GetStyle(run)->length;
        }
        // Paragraph ends and object placeholders use up a position of the run as well.
        --runLeft;
        const char16_t code = text.GetSymbolCode(i);
        if (code == Editor::kParagraphEnd) {
            if (runOpen) out += closing;
            runOpen = false;
            out += ParagraphClosing(&tags);
            out += u"<br>";
            if (++paragraph >= paragraphCount) break;
            out += ParagraphOpening(text, paragraph, &tags);
            continue;
        }
        // Opening the tags at the first character leaves a run of nothing but paragraph ends
        // without font tags.
        if (!runOpen) out += opening;
        runOpen = true;
        if (code != Editor::kObjectPlaceholder) {
            AppendEscapedHtml(&out, std::u16string_view(&code, 1));
        } else if (object && objectPosition == i) {
            // The text gathered so far must be written before the object to keep the document's
            // order.
            WriteString(out);
            out.clear();
            WriteHTMLObject(*object, clipboard);
            // The distance is read before moving on, as it belongs to the current object: position
            // 4 and distance 3 put the next one at 7.
            objectPosition += object->GetDistanceToNext();
            object = object->GetNext();
        }
    }
    if (runOpen) out += closing;
    out += ParagraphClosing(&tags);
    WriteString(out);
}
