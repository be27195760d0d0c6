#pragma once

#include <cstddef>
#include <cstdint>

// The byte forms of outside text that are not UTF-16: Windows-1252, the 8-bit code page of
// Western European Windows text (older files, and documents that name no encoding), and the
// check that tells UTF-8 from it.

char16_t Windows1252ToUnicode(uint8_t byte);
// The byte that stands for the character, or -1 when the code page lacks it.
int UnicodeToWindows1252(char16_t c);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool IsStrictUtf8(const uint8_t* bytes, std::size_t count);
