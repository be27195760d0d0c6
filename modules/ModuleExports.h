#pragma once

#include <cstdint>

// What the editor looks up by name in a language or locale module. A module exports only the
// functions whose answer differs from the editor's default, and keeps no state: each is a
// constant answer or a pure mapping. Results have fixed widths, so that any compiler's module
// answers alike.

#define VELMORA_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

// Language identifiers: the primary language in the low 10 bits, the region above.
VELMORA_MODULE_EXPORT uint16_t GetLangID(void);
VELMORA_MODULE_EXPORT uint16_t GetDefaultFormulaLangID(void);
// The character to use for the given one; 0 when the module maps nothing for it.
VELMORA_MODULE_EXPORT uint16_t GetSymbol(uint16_t character);
// The displayed name of a logarithm (type codes 17, 18) or trigonometric function (19 to 30):
// UTF-16 units written into name, which holds capacity units and arrives filled with zeros. The
// name ends at its first zero unit; leaving name empty keeps the editor's own name.
VELMORA_MODULE_EXPORT void GetLogString(int32_t identifier, uint16_t* name, int32_t capacity);
VELMORA_MODULE_EXPORT void GetTrigString(int32_t identifier, uint16_t* name, int32_t capacity);
// Flags: non-zero for yes.
VELMORA_MODULE_EXPORT int32_t IsRTLVersion(void);
VELMORA_MODULE_EXPORT int32_t IsIntegralVertical(void);
VELMORA_MODULE_EXPORT int32_t HasDutchLogarithm(void);
// A bitmap the module carries: a packed device-independent bitmap (info header, colour table,
// rows from the bottom up) and its size in bytes, or null when the module has no bitmap of that
// number. The bytes live as long as the module is loaded.
VELMORA_MODULE_EXPORT const uint8_t* FindBitmapResource(uint16_t id, uint32_t* byteCount);

namespace module_exports {

inline constexpr char kGetLangID[] = "GetLangID";
inline constexpr char kGetDefaultFormulaLangID[] = "GetDefaultFormulaLangID";
inline constexpr char kGetSymbol[] = "GetSymbol";
inline constexpr char kGetLogString[] = "GetLogString";
inline constexpr char kGetTrigString[] = "GetTrigString";
inline constexpr char kIsRTLVersion[] = "IsRTLVersion";
inline constexpr char kIsIntegralVertical[] = "IsIntegralVertical";
inline constexpr char kHasDutchLogarithm[] = "HasDutchLogarithm";
inline constexpr char kFindBitmapResource[] = "FindBitmapResource";

// Units the editor hands GetLogString and GetTrigString, terminator included.
inline constexpr int32_t kNameCapacity = 32;

// The bitmaps a module may carry: the main toolbar's images, the big formula toolbar's and the
// trigonometric palette's.
inline constexpr uint16_t kMainToolbarBitmap = 1000;
inline constexpr uint16_t kFunctionToolbarBitmap = 1001;
inline constexpr uint16_t kTrigToolbarBitmap = 1002;

}  // namespace module_exports
