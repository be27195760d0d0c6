/*
 * Finds where a TeX argument or operand ends, and parses, rewrites or copies out its contents. The
 * fill methods move the caller's position past what they read and return 1, or 0 on failure; in
 * the prepare mode they may also change the source, so an offset beyond the replaced text that was
 * taken earlier no longer holds. The two methods that return a TeXArgument work on a copy and
 * leave the caller's text as it was.
 */
#include <algorithm>
#include <string>

#include "convert/HTMLConverter2.h"
#include "convert/TexTextOps.h"

// The argument protocol of the TeX parser's constructs. A group is found by its braces and its
// contents parsed as a text of their own; an item or an operand without braces is parsed once, in
// place, where it stands: finding its end by a parse of its own and then parsing it again would
// make the work grow exponentially with nesting.

int HTMLConverter2::FillTeXText(std::u16string& source, int32_t start, int32_t& end, int mode,
                                bool rewrite) {
    // In the other modes the contents need no parse: the caller already has the end, and it stays
    // as it is.
    if (mode != kTeXBuild && mode != kTeXPrepare) return 1;
    const auto count = static_cast<size_t>(std::max(end - start, 0));
    // The work is charged before the copy is made, so a spent allowance stops the parse here.
    if (!SpendTeXWork(static_cast<int64_t>(count))) return 0;
    std::u16string text = source.substr(static_cast<size_t>(start), count);
    // Rewriting comes before the parse, which then sees the new form; working on the copy keeps it
    // from reaching past the end of this range.
    if (mode == kTeXPrepare && rewrite) RewriteInfix(text);
    int32_t position = 0;
    // The position counts from the start of the copy, not of the source, and is dropped
    // afterwards.
    if (!ParseTeXLevel(text, position, mode, TeXScope::kAll)) return 0;
    // Only a text the pass changed goes back.
    if (mode == kTeXPrepare && source.compare(static_cast<size_t>(start), count, text) != 0) {
        // Putting the text back is charged again, at its new length, which the rewriting may have
        // changed.
        if (!SpendTeXWork(static_cast<int64_t>(text.size()))) return 0;
        end = ReplaceTeXText(source, start, end, text);
    }
    return 1;
}

// Parses the argument that the span describes and leaves the position after it. The span must have
// been found in the source as it now stands.
int HTMLConverter2::FillTeXArgument(std::u16string& source, int32_t& position, int mode,
                                    const TeXArgumentSpan& span, bool rewrite) {
    switch (span.kind) {
        case TeXArgumentSpan::kNothing:
            position = span.end;
            return 1;
        case TeXArgumentSpan::kGroup: {
            int32_t end = span.contentEnd;
            if (!FillTeXText(source, span.contentStart, end, mode, rewrite)) return 0;
            // The closing brace keeps its distance from the contents. For "{a}" the contents end
            // at 2 and the group at 3; if preparing makes the contents five characters long, their
            // end becomes 6 and the position 7.
            position = end + (span.end - span.contentEnd);
            return 1;
        }
        case TeXArgumentSpan::kItem:
            break;
    }
    // An item holds no operator at its top level, so it has nothing to rewrite.
    position = span.contentStart;
    // Any other mode becomes measuring, because an item's end is known only by parsing it and the
    // position must still move past it.
    const int itemMode = mode == kTeXBuild || mode == kTeXPrepare ? mode : kTeXMeasure;
    return ParseTeXLevel(source, position, itemMode, TeXScope::kOneItem);
}

// An empty argument is a failure here, and the position then stays where it was.
int HTMLConverter2::FillRequiredTeXArgument(std::u16string& source, int32_t& position, int mode,
                                            bool rewrite) {
    const TeXArgumentSpan span = FindTeXArgument(source, position);
    if (span.IsEmpty()) return 0;
    return FillTeXArgument(source, position, mode, span, rewrite);
}

// A group's end is known from its span, but an item has to be measured. The result is held to the
// source's length, since it is used to cut text.
int32_t HTMLConverter2::TeXArgumentEnd(std::u16string& source, const TeXArgumentSpan& span) {
    if (span.kind != TeXArgumentSpan::kItem) return span.end;
    int32_t end = span.contentStart;
    ParseTeXLevel(source, end, kTeXMeasure, TeXScope::kOneItem);
    return std::min(end, static_cast<int32_t>(source.size()));
}

// "{}" counts as empty, as does an operand with nothing but spacing up to the end of the source.
bool HTMLConverter2::TeXOperandIsEmpty(std::u16string_view source, int32_t position) {
    const TeXArgumentSpan group = FindGroupOperand(source, position);
    if (group.kind == TeXArgumentSpan::kGroup) return group.IsEmpty();
    int32_t first = position;
    SkipTeXSpacing(source, first, /*forward=*/true);
    if (static_cast<size_t>(first) >= source.size()) return true;
    // Leading spacing belongs to the operand.
    return BeginsWithOperandStop(source, position);
}

// Returns the contents without their braces but moves past the whole argument: from "{ab}c" at 0
// it gives "ab" and leaves the position at 4. The position moves to the span's end even when there
// is no argument.
std::u16string HTMLConverter2::TakeTeXArgumentText(std::u16string& source, int32_t& position) {
    const TeXArgumentSpan span = FindTeXArgument(source, position);
    const int32_t end = TeXArgumentEnd(source, span);
    position = end;
    if (span.kind == TeXArgumentSpan::kNothing) return {};
    const int32_t contentEnd = span.kind == TeXArgumentSpan::kGroup ? span.contentEnd : end;
    return source.substr(static_cast<size_t>(span.contentStart),
                         static_cast<size_t>(contentEnd - span.contentStart));
}

// An operand that opens with a brace is that group alone.
HTMLConverter2::TeXArgumentSpan HTMLConverter2::FindGroupOperand(std::u16string_view source,
                                                                 int32_t position) {
    int32_t first = position;
    SkipTeXSpacing(source, first, /*forward=*/true);
    if (static_cast<size_t>(first) >= source.size() || source[static_cast<size_t>(first)] != u'{')
        return {};
    // Callers test for kGroup, so a brace that yields another kind is treated as an operand
    // without braces.
    return FindTeXArgument(source, first);
}

int32_t HTMLConverter2::MeasureTeXOperand(std::u16string& source, int32_t position) {
    int32_t first = position;
    SkipTeXSpacing(source, first, /*forward=*/true);
    // With only spacing left the operand has no length, and the position comes back unmoved.
    if (static_cast<size_t>(first) >= source.size()) return position;
    const TeXArgumentSpan group = FindGroupOperand(source, position);
    if (group.kind == TeXArgumentSpan::kGroup) return group.end;
    // Measuring starts at the position, not after the spacing, so that the parse reads the spacing
    // as part of the operand.
    int32_t end = position;
    ParseTeXLevel(source, end, kTeXMeasure, TeXScope::kOperand);
    return end;
}

int HTMLConverter2::FillTeXOperand(std::u16string& source, int32_t& position, int mode,
                                   bool rewrite) {
    const TeXArgumentSpan group = FindGroupOperand(source, position);
    if (group.kind == TeXArgumentSpan::kGroup)
        return FillTeXArgument(source, position, mode, group, rewrite);
    if (mode == kTeXBuild) return ParseTeXLevel(source, position, mode, TeXScope::kOperand);
    // Outside building the end is needed first: FillTeXText works on a bounded range, and
    // rewriting must not touch what follows the operand. It may move the end, so the position is
    // taken from it afterwards.
    int32_t end = MeasureTeXOperand(source, position);
    if (!FillTeXText(source, position, end, mode, rewrite)) return 0;
    position = end;
    return 1;
}

// The offsets returned count from the start of the given text, and the end lies after the closing
// brace, while the contents leave both braces out.
HTMLConverter2::TeXArgument HTMLConverter2::ReadTeXArgument(std::u16string_view text) {
    std::u16string copy(text);
    const TeXArgumentSpan span = FindTeXArgument(copy, 0);
    switch (span.kind) {
        case TeXArgumentSpan::kNothing:
            return {};
        case TeXArgumentSpan::kGroup:
            return {copy.substr(static_cast<size_t>(span.contentStart),
                                static_cast<size_t>(span.contentEnd - span.contentStart)),
                    span.contentStart, span.end};
        case TeXArgumentSpan::kItem:
            break;
    }
    int32_t end = span.contentStart;
    ParseTeX(copy, end, kTeXOneItem);
    end = std::min(end, static_cast<int32_t>(copy.size()));
    return {copy.substr(static_cast<size_t>(span.contentStart),
                        static_cast<size_t>(end - span.contentStart)),
            span.contentStart, end};
}

HTMLConverter2::TeXArgument HTMLConverter2::FindOperandEnd(std::u16string_view text) {
    std::u16string copy(text);
    const TeXArgumentSpan group = FindGroupOperand(copy, 0);
    if (group.kind == TeXArgumentSpan::kGroup) {
        return {copy.substr(static_cast<size_t>(group.contentStart),
                            static_cast<size_t>(group.contentEnd - group.contentStart)),
                group.contentStart, group.end};
    }
    const int32_t end = MeasureTeXOperand(copy, 0);
    // Without braces the contents start at 0, so leading spacing is included; for a group they
    // start inside the brace.
    return {copy.substr(0, static_cast<size_t>(end)), 0, end};
}
