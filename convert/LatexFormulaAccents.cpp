#include "convert/HTMLConverter2.h"
#include "formula/elements/MEArrow.h"
#include "formula/elements/MEVector.h"
#include "formula/row/MESequence.h"

// Accents, lines and braces over or under a row, and arrows with text.

namespace {

struct AccentCommand {
    std::u16string_view below;
    std::u16string_view above;
};

// By accent kind (the kind without the below bit).
constexpr AccentCommand kAccents[] = {
    {u"\\underrightarrow", u"\\overrightarrow"},
    {u"\\underleftarrow", u"\\overleftarrow"},
    {u"\\underleftrightarrow", u"\\overleftrightarrow"},
    {u"\\underline", u"\\overline"},
    // A double line: the second command opens a group of its own, closed after the row.
    {u"\\underline{\\underline", u"\\overline{\\overline"},
    // The accents the TeX reader knows, so that they read back as the same accents.
    {{}, u"\\tilde"},
    {{}, {}},
    {{}, u"\\widehat"},
    {u"\\underbrace", u"\\overbrace"},
    {{}, u"\\dot"},
    {{}, u"\\ddot"},
    {{}, u"\\dddot"},
};

}  // namespace

void HTMLConverter2::WriteTeXVector(const MEVector& vector) {
    // The kind keeps its 0x80 bit, so such kinds fall outside the table.
    const int kind = vector.GetKind() & ~MEVector::kBelow;
    if (kind >= 0 && kind < static_cast<int>(std::size(kAccents))) {
        const AccentCommand& accent = kAccents[kind];
        WriteString(vector.GetKind() & MEVector::kBelow ? accent.below : accent.above);
    }
    WriteTeXGroup(vector.Content());
    if (kind == MEVector::kDoubleBar) WriteString(u"}");
}

void HTMLConverter2::WriteTeXArrow(const MEArrow& arrow) {
    const uint16_t style = arrow.GetStyle();
    if (arrow.IsHorizontal()) {
        WriteString(style & MEArrow::kHeadLeft ? u"\\xleftarrow" : u"\\xrightarrow");
        if (style & MEArrow::kTwoRows) {
            WriteString(u"[");
            WriteTeXSequence(arrow.SecondRow());
            WriteString(u"]");
            WriteTeXGroup(arrow.FirstRow());
        } else if (style & MEArrow::kFarSide) {
            WriteString(u"[");
            WriteTeXSequence(arrow.FirstRow());
            WriteString(u"]{}");
        } else {
            WriteTeXGroup(arrow.FirstRow());
        }
        return;
    }
    if (!(style & MEArrow::kFarSide)) WriteTeXGroup(arrow.FirstRow());
    WriteString(style & MEArrow::kHeadTop ? u"\\uparrow" : u"\\downarrow");
    if (style & MEArrow::kTwoRows) {
        WriteTeXGroup(arrow.SecondRow());
    } else if (style & MEArrow::kFarSide) {
        WriteTeXGroup(arrow.FirstRow());
    }
}
