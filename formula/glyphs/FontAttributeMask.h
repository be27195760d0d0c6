#pragma once

#include "platform/WinTypes.h"

// Groups of LOGFONTW fields as bits of an int mask: the character format, the table and the font
// dialog copy or compare chosen attributes of two fonts with it.
namespace FontAttributeMask {

constexpr int kHeight = 0x1;
// Copied as the weight value, compared as bold (above 400) or not.
constexpr int kWeight = 0x2;
constexpr int kItalic = 0x4;
constexpr int kUnderline = 0x8;
constexpr int kStrikeOut = 0x10;
// lfWidth, lfEscapement, lfOrientation and the six bytes from lfStrikeOut to lfPitchAndFamily.
constexpr int kOther = 0x100;
constexpr int kFaceName = 0x4000;

}  // namespace FontAttributeMask

// Copies from src to dst every attribute group whose bit is set; other bits are ignored.
void CopyFontAttributes(LOGFONTW& dst, const LOGFONTW& src, int mask);

// The mask with the bit of every group cleared in which a and b differ; other bits come back as
// they went in. Starting from the full mask and comparing each font against the first leaves the
// bits of the attributes that all of them share.
int CompareFontAttributes(const LOGFONTW& a, const LOGFONTW& b, int mask);
