#include "shell/language/LocaleFile.h"

namespace {

// The next line of the text, without its line end; text moves past it.
std::string_view NextLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

std::optional<ModuleNames> ParseLocaleFile(std::string_view text) {
    if (text.empty()) return std::nullopt;
    ModuleNames names;
    names.language = NextLine(text);
    if (!text.empty()) names.locale = NextLine(text);
    return names;
}
