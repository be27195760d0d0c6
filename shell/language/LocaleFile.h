#pragma once

#include <optional>
#include <string>
#include <string_view>

// "e_locale.txt" in the program folder: 8-bit text, line 1 the file name of the language
// module, line 2 that of the locale module; further lines are ignored.
struct ModuleNames {
    static constexpr char16_t kFileName[] = u"e_locale.txt";

    std::string language;
    // Empty when the file has no second line.
    std::string locale;
};

// The names in the text, read as a text file is (a CR before the LF belongs to the line end).
// Nothing when the text has no first line.
std::optional<ModuleNames> ParseLocaleFile(std::string_view text);
