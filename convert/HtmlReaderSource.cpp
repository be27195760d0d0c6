// The HTML reader's view of its source: the clipboard header, tags with their attributes and
// character references.
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/HtmlReaderLimits.h"
#include "convert/HtmlReaderText.h"

namespace {

constexpr std::u16string_view kSourceUrl = u"SourceURL";

bool IsReferenceUnit(char16_t ch) {
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
           ch == u'#';
}

}  // namespace

void HTMLConverter2::ReadClipboardHeader() {
    sourceAddress_.clear();
    const std::u16string_view source = htmlSource_;
    size_t at = 0;
    while (at < source.size()) {
        const char16_t ch = source[at++];
        if (ch == u'<') {
            const size_t close = source.find(u'>', at);
            const std::u16string tag = LowerAscii(
                source.substr(at, close == std::u16string_view::npos ? close : close - at));
            if (StartsWith(tag, u"html") || StartsWith(tag, u"!--startfragment--")) return;
            if (close == std::u16string_view::npos) return;
            at = close + 1;
        } else if (ch == u'S' && source.substr(at, kSourceUrl.size() - 1) == kSourceUrl.substr(1)) {
            at += kSourceUrl.size() - 1;
            // The ":" after the label; a line end there leaves the address empty.
            if (at >= source.size() || source[at] == u'\r' || source[at] == u'\n') return;
            ++at;
            const size_t end = source.find_first_of(u"\r\n", at);
            // An address the source ends in the middle of is no address.
            if (end == std::u16string_view::npos) return;
            sourceAddress_ = source.substr(at, end - at);
            at = end;
        }
    }
}

bool HTMLConverter2::ReadTag(std::u16string* name, std::vector<Param>* attributes,
                             bool* hasTokens) {
    // The tag up to ">": its name ends at the first blank or line end, and every blank or line end
    // after it starts a new token, except between double quotes.
    std::vector<std::u16string> tokens;
    std::u16string current;
    bool inName = true;
    bool quoted = false;
    while (true) {
        if (readPosition_ >= sourceLength_) return false;
        const char16_t ch = htmlSource_[static_cast<size_t>(readPosition_++)];
        if (ch == u'>') break;
        if (IsHtmlSpace(ch) && !quoted) {
            if (inName) {
                *name = current;
                inName = false;
            } else if (tokens.size() < HtmlReaderLimits::kMaxAttributes) {
                tokens.push_back(current);
            }
            current.clear();
            continue;
        }
        if (ch < 0x20) continue;
        if (ch == u'"') quoted = !quoted;
        if (current.size() < HtmlReaderLimits::kMaxTagToken) current.push_back(ch);
    }
    if (inName) {
        *name = current;
    } else if (tokens.size() < HtmlReaderLimits::kMaxAttributes) {
        tokens.push_back(current);
    }
    *name = LowerAscii(*name);
    *hasTokens = !tokens.empty();
    attributes->clear();
    for (const std::u16string& token : tokens) attributes->push_back(ParseAttribute(token));
    return true;
}

HTMLConverter2::Param HTMLConverter2::ParseAttribute(std::u16string_view token) {
    Param param;
    const size_t equals = token.find(u'=');
    param.name = LowerAscii(token.substr(0, equals));
    if (equals == std::u16string_view::npos) return param;
    std::u16string_view value = token.substr(equals + 1);
    if (!value.empty() && value[0] == u'"') {
        const size_t close = value.find(u'"', 1);
        // An unclosed quoted value is empty.
        value =
            close == std::u16string_view::npos ? std::u16string_view() : value.substr(1, close - 1);
    }
    param.value = value;
    return param;
}

void HTMLConverter2::ReadEntity(int pass) {
    const auto start = static_cast<size_t>(readPosition_);
    size_t end = start;
    const auto limit = static_cast<size_t>(sourceLength_);
    while (end < limit && end - start <= HtmlReaderLimits::kMaxEntityLength &&
           IsReferenceUnit(htmlSource_[end])) {
        ++end;
    }
    if (end >= limit || htmlSource_[end] != u';' || end == start) {
        // No ";" ends it: the "&" is text, as in "AT&T".
        if (pass == 0) TypeHTMLChar(u'&');
        return;
    }
    readPosition_ = static_cast<int32_t>(end + 1);
    if (pass != 0) return;
    const char32_t code = DecodeEntity(std::u16string_view(htmlSource_).substr(start, end - start));
    if (code >= 0x10000) {
        TypeHTMLChar(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
        TypeHTMLChar(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else if (code >= 0x20) {
        TypeHTMLChar(static_cast<char16_t>(code));
    }
}
