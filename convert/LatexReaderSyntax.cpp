#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "convert/LatexReading.h"

// The syntax of a LaTeX command as the reader takes it: a name, an option list in brackets and
// an argument group in braces. Braces are matched once for the whole text, so that looking for
// the end of a group never scans the same text twice.

namespace {

using Reading = HTMLConverter2::TeXReading;

bool IsLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string Trimmed(std::u16string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && latexreader::IsSkippable(text[first])) ++first;
    while (last > first && latexreader::IsSkippable(text[last - 1])) --last;
    return std::u16string(text.substr(first, last - first));
}

// The entries of a list, split at the commas outside braces.
std::vector<HTMLConverter2::Param> SplitList(std::u16string_view list) {
    std::vector<HTMLConverter2::Param> entries;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        const char16_t c = i < list.size() ? list[i] : u',';
        if (c == u'{') ++depth;
        if (c == u'}' && depth > 0) --depth;
        if (c == u',' && depth == 0) {
            entries.push_back({u"", Trimmed(list.substr(start, i - start))});
            start = i + 1;
        }
    }
    return entries;
}

}  // namespace

HTMLConverter2::TeXReading::TeXReading(std::u16string source)
    : text(std::move(source)), closingBrace(text.size(), -1) {
    std::vector<int32_t> open;
    bool lineBlank = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\\') {
            // An escaped brace is a character.
            ++i;
        } else if (c == u'%') {
            // A comment holds no group: up to its line end.
            while (i + 1 < text.size() && !IsLineEnd(text[i + 1])) ++i;
        } else if (c == u'{') {
            open.push_back(static_cast<int32_t>(i));
        } else if (c == u'}') {
            if (!open.empty()) {
                closingBrace[static_cast<size_t>(open.back())] = static_cast<int32_t>(i);
                open.pop_back();
            }
        } else if (IsLineEnd(c)) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            // An empty line ends the paragraph, and with it every group still open.
            if (lineBlank) open.clear();
            lineBlank = true;
            continue;
        }
        if (!IsBlank(c)) lineBlank = false;
    }
}

namespace latexreader {

std::u16string ReadCommandName(Reading& reading) {
    const size_t start = reading.position;
    while (!reading.AtEnd()) {
        const char16_t c = reading.Peek();
        const bool alphanumeric =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!alphanumeric) break;
        ++reading.position;
    }
    return reading.text.substr(start, reading.position - start);
}

bool ReadBraceGroup(Reading& reading, std::u16string* contents) {
    if (reading.AtEnd() || reading.Peek() != u'{') return false;
    const int32_t close = reading.closingBrace[reading.position];
    if (close < 0) return false;
    const size_t open = reading.position;
    *contents = reading.text.substr(open + 1, static_cast<size_t>(close) - open - 1);
    reading.position = static_cast<size_t>(close) + 1;
    return true;
}

void ReadCommandParameters(Reading& reading, HTMLConverter2::TeXCommandCall* command) {
    // The starred form of a command is the same command here.
    if (!reading.AtEnd() && reading.Peek() == u'*') ++reading.position;
    while (!reading.AtEnd() && IsSkippable(reading.Peek())) ++reading.position;
    if (reading.Peek() == u'[') {
        const size_t open = reading.position;
        const size_t limit = std::min(
            reading.text.size(), open + 1 + static_cast<size_t>(LatexLimits::kMaxOptionsLength));
        const auto begin = reading.text.begin();
        const size_t close =
            static_cast<size_t>(std::find(begin + static_cast<std::ptrdiff_t>(open) + 1,
                                          begin + static_cast<std::ptrdiff_t>(limit), u']') -
                                begin);
        if (close < limit) {
            command->options =
                SplitList(std::u16string_view(reading.text).substr(open + 1, close - open - 1));
            reading.position = close + 1;
            while (!reading.AtEnd() && IsSkippable(reading.Peek())) ++reading.position;
        }
    }
    std::u16string group;
    if (ReadBraceGroup(reading, &group)) {
        command->arguments = SplitList(group);
        command->argumentText = Trimmed(group);
        command->hasArguments = true;
    }
}

void SkipBlanksAndLineEnds(Reading& reading) {
    while (!reading.AtEnd() && IsSkippable(reading.Peek())) ++reading.position;
}

void SkipComment(Reading& reading) {
    while (!reading.AtEnd() && !IsLineEnd(reading.Peek())) ++reading.position;
    if (!reading.AtEnd() && reading.Peek() == u'\r') ++reading.position;
    if (!reading.AtEnd() && reading.Peek() == u'\n') ++reading.position;
    while (!reading.AtEnd() && IsBlank(reading.Peek())) ++reading.position;
}

bool CollectUntil(Reading& reading, std::u16string_view closing, std::u16string* collected) {
    const std::u16string_view text = reading.text;
    while (!reading.AtEnd()) {
        if (text.substr(reading.position).starts_with(closing)) {
            reading.position += closing.size();
            return true;
        }
        const char16_t c = text[reading.position++];
        if (c == u'%') {
            // A line end stays: it parts what stands on either side.
            while (!reading.AtEnd() && !IsLineEnd(reading.Peek())) ++reading.position;
            continue;
        }
        // A line end is a blank, as TeX reads it.
        *collected += IsLineEnd(c) || c == u'\t' ? u' ' : c;
        if (c == u'\\' && !reading.AtEnd()) *collected += text[reading.position++];
    }
    return false;
}

void RemoveEquationMarks(std::u16string* tex) {
    for (std::u16string_view mark : {u"\\label", u"\\tag*", u"\\tag", u"\\nonumber", u"\\notag"}) {
        for (size_t at = tex->find(mark); at != std::u16string::npos; at = tex->find(mark, at)) {
            size_t end = at + mark.size();
            // A command word of its own, not the start of a longer one.
            if (end < tex->size() && ((*tex)[end] >= u'a' && (*tex)[end] <= u'z')) {
                at = end;
                continue;
            }
            if (mark.starts_with(u"\\label") || mark.starts_with(u"\\tag")) {
                size_t open = end;
                while (open < tex->size() && (*tex)[open] == u' ') ++open;
                if (open < tex->size() && (*tex)[open] == u'{') {
                    int depth = 0;
                    for (end = open; end < tex->size(); ++end) {
                        if ((*tex)[end] == u'{') ++depth;
                        if ((*tex)[end] == u'}' && --depth == 0) {
                            ++end;
                            break;
                        }
                    }
                }
            }
            tex->erase(at, end - at);
        }
    }
}

std::u16string_view FirstArgument(const HTMLConverter2::TeXCommandCall& command) {
    return command.arguments.empty() ? std::u16string_view() : command.arguments.front().value;
}

}  // namespace latexreader
