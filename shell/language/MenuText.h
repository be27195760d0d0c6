#pragma once

#include <QString>
#include <string_view>

#include "shell/language/LanguageLoader.h"

// A menu text from the UI strings: the key's text and the suffix; the text before relabelling
// when the key is empty or the strings lack it, so that no item is left blank.
QString MenuText(const LanguageLoader& strings, std::u16string_view key, std::u16string_view suffix,
                 std::u16string_view fallback);

QString ToQString(std::u16string_view text);
