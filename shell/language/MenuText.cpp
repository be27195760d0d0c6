/*
 * Builds a menu item's QString from a looked-up UTF-16 text and a suffix; the fallback is returned
 * as given, so the suffix is not added to it.
 */
#include "shell/language/MenuText.h"

#include <string>

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString MenuText(const LanguageLoader& strings, std::u16string_view key, std::u16string_view suffix,
                 std::u16string_view fallback) {
    const std::u16string text = key.empty() ? std::u16string() : strings.GetString(key);
    if (text.empty()) return ToQString(fallback);
    return ToQString(text + std::u16string(suffix));
}
