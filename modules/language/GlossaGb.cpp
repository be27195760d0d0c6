// The language module of British English. Everything else of the language is the editor's
// default; the module's bitmaps (the big formula toolbar and the trigonometric palette, whose
// buttons show function names) are compiled in beside this file.
#include "modules/ModuleExports.h"

namespace {

constexpr uint16_t kEnglishUnitedKingdom = 0x0809;

}  // namespace

VELMORA_MODULE_EXPORT uint16_t GetLangID(void) {
    return kEnglishUnitedKingdom;
}

// Integrals of this language lean as written by hand.
VELMORA_MODULE_EXPORT int32_t IsIntegralVertical(void) {
    return 0;
}
