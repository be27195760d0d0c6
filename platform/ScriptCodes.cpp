/*
 * Translates between script numbers and packed four-byte tags through one constant table, in which
 * the position of a tag plus one is its number. Both directions and the range check read that
 * table, so an appended tag extends all three at once.
 */
#include "platform/ScriptCodes.h"

#include <array>
#include <cstddef>

namespace {

// The parameter takes exactly four letters and the terminator, so a tag of another length does not
// compile.
constexpr uint32_t TagOf(const char (&name)[5]) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(name[3]));
}

// Index + 1 is the stored number. Append only: stored documents carry these numbers.
constexpr std::array kTags = {
    TagOf("Latn"), TagOf("Grek"), TagOf("Cyrl"), TagOf("Armn"), TagOf("Hebr"), TagOf("Arab"),
    TagOf("Syrc"), TagOf("Thaa"), TagOf("Deva"), TagOf("Beng"), TagOf("Guru"), TagOf("Gujr"),
    TagOf("Orya"), TagOf("Taml"), TagOf("Telu"), TagOf("Knda"), TagOf("Mlym"), TagOf("Sinh"),
    TagOf("Thai"), TagOf("Laoo"), TagOf("Tibt"), TagOf("Mymr"), TagOf("Geor"), TagOf("Hang"),
    TagOf("Ethi"), TagOf("Cher"), TagOf("Cans"), TagOf("Ogam"), TagOf("Runr"), TagOf("Khmr"),
    TagOf("Mong"), TagOf("Hira"), TagOf("Kana"), TagOf("Bopo"), TagOf("Hani"), TagOf("Yiii"),
    TagOf("Nkoo"), TagOf("Tfng"), TagOf("Zyyy"), TagOf("Zinh"), TagOf("Brai"), TagOf("Copt"),
};

}  // namespace

namespace ScriptCodes {

uint32_t Tag(int script) {
    // The undefined script counts as known, so it needs its own test: 0 - 1 would index outside
    // the table.
    if (!IsKnown(script) || script == kUndefined) return 0;
    return kTags[static_cast<std::size_t>(script - 1)];
}

// "Latn" at index 0 gives 1, "Hebr" at index 4 gives 5.
int FromTag(uint32_t tag) {
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        if (kTags[i] == tag) return static_cast<int>(i) + 1;
    }
    return kUndefined;
}

bool IsKnown(int script) {
    return script >= 0 && script <= static_cast<int>(kTags.size());
}

}  // namespace ScriptCodes
