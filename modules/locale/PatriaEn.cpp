// The locale module of United States English: the division sign and the main toolbar's
// bitmap, compiled in beside this file.
#include "modules/ModuleExports.h"

namespace {

constexpr uint16_t kEnglishUnitedStates = 0x0409;
constexpr uint16_t kColon = 0x003A;
constexpr uint16_t kDivisionSign = 0x00F7;

}  // namespace

VELMORA_MODULE_EXPORT uint16_t GetLangID(void) {
    return kEnglishUnitedStates;
}

// Division is written as the obelus here; every other character stands for itself.
VELMORA_MODULE_EXPORT uint16_t GetSymbol(uint16_t character) {
    return character == kColon ? kDivisionSign : character;
}
