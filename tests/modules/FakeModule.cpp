// A stand-in module for the loader's tests. Built twice: once exporting every function the
// editor looks up, with answers that exercise its rules (no mapping, an empty name, a name
// that fills its whole field, a bitmap that is cut short), and once exporting none.
#include "modules/ModuleBitmap.h"
#include "modules/ModuleExports.h"

#ifdef FAKE_MODULE_EXPORTS_EVERYTHING

namespace {

constexpr uint16_t kRussian = 1049;
constexpr uint16_t kGerman = 1031;

void WriteName(const char16_t* text, uint16_t* name, int32_t capacity) {
    for (int32_t i = 0; i < capacity && text[i] != 0; ++i) name[i] = text[i];
}

// Two pixels, white and black.
constexpr uint8_t kColourTable[64] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kTwoPixels[] = {0x01, 0x00, 0x00, 0x00};
constexpr auto kSmallBitmap = module_bitmap::Pack<2, 1>(kColourTable, kTwoPixels);
// A header that promises 36 x 30 pixels; the module hands out the header and colours only.
constexpr uint8_t kNoPixels[module_bitmap::PixelBytes(36, 30)] = {};
constexpr auto kCutBitmap = module_bitmap::Pack<36, 30>(kColourTable, kNoPixels);

}  // namespace

VELMORA_MODULE_EXPORT uint16_t GetLangID(void) {
    return kRussian;
}

VELMORA_MODULE_EXPORT uint16_t GetDefaultFormulaLangID(void) {
    return kGerman;
}

VELMORA_MODULE_EXPORT uint16_t GetSymbol(uint16_t character) {
    if (character == u':') return 0;
    return character == u'.' ? u',' : character;
}

VELMORA_MODULE_EXPORT void GetLogString(int32_t identifier, uint16_t* name, int32_t capacity) {
    if (identifier == 17) WriteName(u"lg", name, capacity);
}

VELMORA_MODULE_EXPORT void GetTrigString(int32_t identifier, uint16_t* name, int32_t capacity) {
    if (identifier == 19) {
        for (int32_t i = 0; i < capacity; ++i) name[i] = u'x';
    } else if (identifier == 21) {
        WriteName(u"tg", name, capacity);
    }
}

VELMORA_MODULE_EXPORT int32_t IsRTLVersion(void) {
    return 1;
}

VELMORA_MODULE_EXPORT int32_t IsIntegralVertical(void) {
    return 1;
}

VELMORA_MODULE_EXPORT int32_t HasDutchLogarithm(void) {
    return 1;
}

VELMORA_MODULE_EXPORT const uint8_t* FindBitmapResource(uint16_t id, uint32_t* byteCount) {
    switch (id) {
        case module_exports::kMainToolbarBitmap:
            *byteCount = static_cast<uint32_t>(kSmallBitmap.size());
            return kSmallBitmap.data();
        case module_exports::kFunctionToolbarBitmap:
            *byteCount = module_bitmap::kInfoHeaderBytes + module_bitmap::kColourTableBytes;
            return kCutBitmap.data();
        default:
            return nullptr;
    }
}

#endif
