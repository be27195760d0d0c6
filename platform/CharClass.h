#pragma once

// Character classes of UTF-16 units as Windows' wide-character classification gives them
// (Unicode-aware, not the C library's current locale).
bool IsAlphanumeric(char16_t ch);
