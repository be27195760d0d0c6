/*
 * Masks a language identifier down to its primary language and looks that up in a small constant
 * table by linear search, so the entries may stand in any order.
 */
#include "shell/search/FindReplaceLocale.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct PrimaryLanguage {
    uint16_t id;
    std::string_view locale;
};

constexpr std::array kLanguages = {
    PrimaryLanguage{0x01, "ar"}, PrimaryLanguage{0x07, "de"}, PrimaryLanguage{0x08, "el"},
    PrimaryLanguage{0x09, "en"}, PrimaryLanguage{0x0A, "es"}, PrimaryLanguage{0x0C, "fr"},
    PrimaryLanguage{0x0D, "he"}, PrimaryLanguage{0x10, "it"}, PrimaryLanguage{0x13, "nl"},
    PrimaryLanguage{0x15, "pl"}, PrimaryLanguage{0x19, "ru"}, PrimaryLanguage{0x1F, "tr"},
    PrimaryLanguage{0x22, "uk"}, PrimaryLanguage{0x27, "lt"}, PrimaryLanguage{0x2C, "az"},
};

constexpr uint16_t kPrimaryLanguageMask = 0x3FF;

}  // namespace

std::string SearchLocaleOf(uint16_t languageId) {
    // The mask makes regional variants share one entry: 0x041F & 0x3FF is 0x1F, which finds "tr".
    // An identifier with no entry gives an empty string.
    const uint16_t primary = languageId & kPrimaryLanguageMask;
    const auto found = std::ranges::find(kLanguages, primary, &PrimaryLanguage::id);
    return found == kLanguages.end() ? std::string() : std::string(found->locale);
}
