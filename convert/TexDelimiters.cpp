#include <array>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/TexCommand.h"
#include "convert/TexTextOps.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESymbol.h"

// The TeX constructs of delimiters, accents, arrows and annotations: brackets and absolute
// values from "\left ... \right" pairs (and from "\l", "\r", which the prepare pass makes of
// "\bigl", "\bigr"), accents over or under a row, arrows with texts, rows with a text above or
// below, braces with a label, and calligraphic letters. Elements are built and the caret moved
// in the build mode only; the blank mode overwrites what a construct read (the dispatch does it).

namespace {

// Bracket kind words: sides shown and shapes.
constexpr int kLeftSide = 0x10;
constexpr int kRightSide = 0x20;
constexpr int kRound = 0;
constexpr int kCurly = 1;
constexpr int kSquare = 2;
constexpr int kBar = 4;
constexpr int kAngle = 8;
constexpr int kNoShape = -1;

// Arrow styles: heads at the ends, and where the texts go.
constexpr int kHeadLeft = 1;
constexpr int kHeadRight = 2;
constexpr int kTextBelow = 0x10;
constexpr int kTextsAboveAndBelow = 0x20;

// An accent kind drawn below its row.
constexpr int kBelow = 0x40;

// A delimiter after "\left" or "\right" and the shape it draws; a bar may make an absolute
// value, the double bar two nested ones, and "." shows no side.
using Delimiter = TeXDelimiter;
constexpr std::array<Delimiter, 9> kLeftDelimiters = {{
    {u"(", kRound},
    {u"[", kSquare},
    {u"\\{", kCurly},
    {u"<", kAngle},
    {u"|", kBar},
    {u"\\vert", kBar},
    {u"\\mid", kBar},
    {u"\\|", kBar},
    {u".", kNoShape},
}};
constexpr std::array<Delimiter, 9> kRightDelimiters = {{
    {u")", kRound},
    {u"]", kSquare},
    {u"\\}", kCurly},
    {u">", kAngle},
    {u"|", kBar},
    {u"\\vert", kBar},
    {u"\\mid", kBar},
    {u"\\|", kBar},
    {u".", kNoShape},
}};
constexpr std::u16string_view kDoubleBar = u"\\|";
constexpr std::u16string_view kNoSide = u".";

const Delimiter* DelimiterAt(std::u16string_view source, int32_t position,
                             const std::array<Delimiter, 9>& delimiters) {
    for (const Delimiter& delimiter : delimiters) {
        if (TeXWordAt(source, position, delimiter.text)) return &delimiter;
    }
    return nullptr;
}

// The bracket kind of an element that shows only the right side, by the closing delimiter.
int RightSideOnlyKind(std::u16string_view closing) {
    for (const Delimiter& delimiter : kRightDelimiters) {
        if (closing == delimiter.text && delimiter.shape != kNoShape)
            return kRightSide | delimiter.shape;
    }
    return kRightSide;
}

// The face of calligraphic letters.
constexpr int kCalligraphicStyle = MESymbol::kStyleFraktur;

}  // namespace

std::u16string_view HTMLConverter2::ReadDelimiter(std::u16string_view source, int32_t position) {
    const auto size = static_cast<int32_t>(source.size());
    int depth = 1;
    int32_t i = std::max(position, 0);
    for (; i < size; ++i) {
        if (TeXWordAt(source, i, u"\\left")) {
            ++depth;
        } else if (TeXWordAt(source, i, u"\\right") && --depth == 0) {
            break;
        }
    }
    SpendTeXWork(i - position);
    if (i >= size) return {};
    int32_t after = i + 6;
    SkipTeXSpacing(source, after, /*forward=*/true);
    const Delimiter* closing = DelimiterAt(source, after, kRightDelimiters);
    return closing ? closing->text : kRightDelimiters.front().text;
}

void HTMLConverter2::ReplaceTeXItem(std::u16string& source, int32_t& position, char16_t by) {
    // Only the delimiter's own token: read as a whole item, a construct ("\langle", or "\lbrace"
    // taken for "\l") would swallow the contents it stands before.
    const auto size = static_cast<int32_t>(source.size());
    int32_t end = std::min(position + TeXCharLength(source, position), size);
    if (TeXStartsWithAt(source, position, u"{")) {
        end = FindTeXArgument(source, position).end;
    } else if (TeXStartsWithAt(source, position, u"\\") && position + 1 < size) {
        end = position + 2;
        if (IsTeXLetter(source[static_cast<size_t>(position + 1)])) {
            while (end < size && IsTeXLetter(source[static_cast<size_t>(end)])) ++end;
        }
    }
    position = ReplaceTeXText(source, position, end, std::u16string_view(&by, 1));
}

void HTMLConverter2::BuildTeXLeftDelimiter(const TeXDelimiter& opening,
                                           std::u16string_view closing) {
    MEObjectParameter element(ElementType::kBrackets);
    int count = 1;
    if (opening.shape == kNoShape) {
        element.Kind = static_cast<uint16_t>(RightSideOnlyKind(closing));
        if (closing == kDoubleBar) count = 2;
    } else if (opening.shape == kBar) {
        // A bar closed by a bar is an absolute value.
        if (closing == kNoSide)
            element.Kind = static_cast<uint16_t>(kLeftSide | kBar);
        else
            element = MEObjectParameter(ElementType::kAbs);
        if (opening.text == kDoubleBar) count = 2;
    } else {
        element.Kind = static_cast<uint16_t>(kLeftSide | opening.shape |
                                             (closing != kNoSide ? kRightSide : 0));
    }
    for (int i = 0; i < count; ++i) InsertMEObject(element);
}

int HTMLConverter2::ParseTeXLeftDelimiter(std::u16string& source, int32_t& position, int mode,
                                          int) {
    SkipTeXSpacing(source, position, /*forward=*/true);
    const Delimiter* opening = DelimiterAt(source, position, kLeftDelimiters);
    if (opening) {
        position += static_cast<int32_t>(opening->text.size());
        if (mode == kTeXBuild) BuildTeXLeftDelimiter(*opening, ReadDelimiter(source, position));
    } else if (mode == kTeXPrepare) {
        // An unknown delimiter becomes a round bracket.
        ReplaceTeXItem(source, position, u'(');
    }
    return ParseAndBlank(source, position, mode);
}

int HTMLConverter2::ParseTeXRightDelimiter(std::u16string& source, int32_t& position, int mode,
                                           int) {
    SkipTeXSpacing(source, position, /*forward=*/true);
    int steps = 1;
    if (const Delimiter* closing = DelimiterAt(source, position, kRightDelimiters)) {
        position += static_cast<int32_t>(closing->text.size());
        if (closing->text == kDoubleBar) steps = 2;
    } else if (mode == kTeXPrepare) {
        ReplaceTeXItem(source, position, u')');
    }
    if (mode == kTeXBuild) StepTeXCaret(TeXStep::kRight, steps);
    return 1;
}

// "\vec", "\hat", "\underline", "\dot", ... (code: the accent kind).
int HTMLConverter2::ParseTeXAccent(std::u16string& source, int32_t& position, int mode, int code) {
    const TeXArgumentSpan span = FindTeXArgument(source, position);
    if (span.IsEmpty()) return 0;
    if (mode == kTeXBuild) {
        MEObjectParameter accent(ElementType::kVector);
        accent.Kind = static_cast<uint16_t>(code);
        InsertMEObject(std::move(accent));
    }
    if (!FillTeXArgument(source, position, mode, span, /*rewrite=*/true)) return 0;
    if (mode == kTeXBuild) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "\overbrace", "\underbrace" (code: the accent kind): the brace over or under its contents, and
// a label above or below in a row of its own when "^" or "_" follows.
int HTMLConverter2::ParseTeXBrace(std::u16string& source, int32_t& position, int mode, int code) {
    const bool build = mode == kTeXBuild;
    const bool over = (code & kBelow) == 0;
    SkipTeXSpacing(source, position, /*forward=*/true);
    const TeXArgumentSpan contents = FindTeXArgument(source, position);
    const int32_t contentsEnd = TeXArgumentEnd(source, contents);
    int32_t markEnd = contentsEnd;
    const bool label = over ? TeXTakeKeyword(source, markEnd, {u"\\limits^", u"^"})
                            : TeXTakeKeyword(source, markEnd, {u"\\limits_", u"_"});
    if (build) {
        if (label) {
            MEObjectParameter rows(ElementType::kUpDownSequence);
            rows.Kind = static_cast<uint16_t>(over ? kTeXRowAbove : kTeXRowBelow);
            InsertMEObject(std::move(rows));
        }
        MEObjectParameter brace(ElementType::kVector);
        brace.Kind = static_cast<uint16_t>(code);
        InsertMEObject(std::move(brace));
    }
    if (build || mode == kTeXPrepare) {
        if (!FillTeXArgument(source, position, mode, contents, /*rewrite=*/true)) return 0;
    } else {
        position = contentsEnd;
    }
    if (build) StepTeXCaret(TeXStep::kRight);
    if (!label) return 1;
    position += markEnd - contentsEnd;
    const std::u16string text = TakeTeXArgumentText(source, position);
    if (text.empty()) return 0;
    if (build) StepTeXCaret(over ? TeXStep::kUp : TeXStep::kDown);
    if (build || mode == kTeXPrepare) {
        std::u16string copy = text;
        int32_t at = 0;
        if (!ParseTeXLevel(copy, at, mode, TeXScope::kAll)) return 0;
    }
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "\overset", "\stackrel" (code: the row above) and "\underset" (the row below): the annotation
// first, then the row it stands over or under.
int HTMLConverter2::ParseTeXAnnotation(std::u16string& source, int32_t& position, int mode,
                                       int code) {
    const bool build = mode == kTeXBuild;
    const bool above = code == kTeXRowAbove;
    const TeXArgumentSpan annotation = FindTeXArgument(source, position);
    if (annotation.IsEmpty()) return 0;
    if (build) {
        MEObjectParameter rows(ElementType::kUpDownSequence);
        rows.Kind = static_cast<uint16_t>(code);
        InsertMEObject(std::move(rows));
        StepTeXCaret(above ? TeXStep::kUp : TeXStep::kDown);
    }
    if (!FillTeXArgument(source, position, mode, annotation, /*rewrite=*/true)) return 0;
    if (build) StepTeXCaret(above ? TeXStep::kDown : TeXStep::kUp);
    if (!FillRequiredTeXArgument(source, position, mode, /*rewrite=*/true)) return 0;
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "\xleftarrow", "\xrightarrow", "\uparrow", "\downarrow" (code: the arrow's style): a text on
// the arrow, or "[below]{above}"; a vertical arrow holds a blank and reads no text of its own.
int HTMLConverter2::ParseTeXArrow(std::u16string& source, int32_t& position, int mode, int code) {
    const bool build = mode == kTeXBuild;
    const TeXArgumentSpan first = FindTeXArgument(source, position);
    if (first.IsEmpty()) return 0;
    // "[" begins the text below; the braced one after it is the text above.
    int style = code;
    const bool bracketed =
        first.kind == TeXArgumentSpan::kItem && TeXStartsWithAt(source, first.contentStart, u"[");
    int32_t textStart = 0;
    int32_t textEnd = 0;
    if (bracketed) {
        textStart = first.contentStart + 1;
        const size_t close = source.find(u']', static_cast<size_t>(textStart));
        if (close == std::u16string::npos) return 0;
        textEnd = static_cast<int32_t>(close);
        style |= FindTeXArgument(source, textEnd + 1).IsEmpty() ? kTextBelow : kTextsAboveAndBelow;
    }
    if (build) {
        MEObjectParameter arrow(ElementType::kArrow);
        arrow.Kind = static_cast<uint16_t>(style);
        InsertMEObject(std::move(arrow));
    }
    if (!(style & (kHeadLeft | kHeadRight))) {
        // The text after the keyword is left to the dispatch, unless it was bracketed.
        if (build) {
            TypeTeXChar(u' ');
            StepTeXCaret(TeXStep::kRight);
        }
        if (bracketed) position = FindTeXArgument(source, textEnd + 1).end;
        return 1;
    }
    if (!bracketed) {
        if (!FillTeXArgument(source, position, mode, first, /*rewrite=*/true)) return 0;
    } else if (style & kTextsAboveAndBelow) {
        // "[below]{above}": the row above is the first, the row below the second.
        const TeXArgumentSpan above = FindTeXArgument(source, textEnd + 1);
        int32_t end = above.end;
        if (!FillTeXArgument(source, end, mode, above, /*rewrite=*/true)) return 0;
        if (build) StepTeXCaret(TeXStep::kRight);
        const int32_t belowEnd = textEnd;
        if (!FillTeXText(source, textStart, textEnd, mode, /*rewrite=*/true)) return 0;
        position = end + (textEnd - belowEnd);
    } else {
        const int32_t after = FindTeXArgument(source, textEnd + 1).end - textEnd;
        if (!FillTeXText(source, textStart, textEnd, mode, /*rewrite=*/true)) return 0;
        position = textEnd + after;
    }
    if (build) StepTeXCaret(TeXStep::kRight);
    return 1;
}

// "\mathcal": the capitals of the argument in the calligraphic face; "2" is the element-of sign.
int HTMLConverter2::ParseTeXCalligraphic(std::u16string& source, int32_t& position, int mode, int) {
    const std::u16string letters = TakeTeXArgumentText(source, position);
    if (mode != kTeXBuild) return 1;
    for (char16_t ch : letters) {
        if (ch >= u'A' && ch <= u'Z') {
            InsertTeXSymbol(ch, kCalligraphicStyle);
        } else if (ch == u'2') {
            std::u16string elementOf = u"\\in";
            int32_t at = 0;
            return ParseTeXSymbol(elementOf, at, mode);
        }
    }
    return 1;
}

// The dispatch entries of these constructs, in test order (TexTables.h).
std::vector<TeXCommand> TeXTables::DelimiterCommands() {
    using C = HTMLConverter2;
    using B = TeXBlank;
    return TeXCommandsOf({
        {{u"\\xleftarrow", u"\\xrightarrow", u"\\uparrow", u"\\downarrow"},
         &C::ParseTeXArrow,
         {1, 2, 20, 24},
         B::kArgs},
        {{u"\\left"}, &C::ParseTeXLeftDelimiter, {}, B::kArgs},
        {{u"\\right"}, &C::ParseTeXRightDelimiter, {}, B::kArgs, true},
        {{u"\\overset", u"\\stackrel", u"\\underset"},
         &C::ParseTeXAnnotation,
         {kTeXRowAbove, kTeXRowAbove, kTeXRowBelow},
         B::kAll},
        {{u"\\vec", u"\\overrightarrow", u"\\overleftarrow", u"\\overline", u"\\bar",
          u"\\underline", u"\\hat", u"\\widehat", u"\\tilde"},
         &C::ParseTeXAccent,
         {0, 0, 1, 3, 3, 0x43, 7, 7, 5},
         B::kAll},
        {{u"\\overbrace", u"\\underbrace"}, &C::ParseTeXBrace, {8, 0x48}, B::kAll},
        {{u"\\dddot"}, &C::ParseTeXAccent, {11}, B::kAll},
        {{u"\\ddot"}, &C::ParseTeXAccent, {10}, B::kAll},
        {{u"\\mathcal"}, &C::ParseTeXCalligraphic, {}, B::kNone},
        {{u"\\dot"}, &C::ParseTeXAccent, {9}, B::kAll},
    });
}
