/*
 * Builds logical fonts and converts them to fixed-size records and back. Both directions normalise
 * the face name, so fonts that differ only in leftover units after its terminator give equal
 * records and compare as the same. Writer and reader walk the fields in one order and must change
 * together.
 */
#include "platform/LogFont.h"

#include <algorithm>
#include <cstring>

#include "platform/LittleEndian.h"

int FaceNameLength(const LOGFONTW& font) {
    for (int i = 0; i < LF_FACESIZE; ++i) {
        if (font.lfFaceName[i] == 0) return i;
    }
    return LF_FACESIZE - 1;
}

std::u16string FaceName(const LOGFONTW& font) {
    return std::u16string(font.lfFaceName, FaceNameLength(font));
}

void SetFaceName(LOGFONTW& font, std::u16string_view name) {
    // A name of 40 units keeps its first 31; the last unit stays zero as the terminator.
    const size_t n = std::min<size_t>(name.size(), LF_FACESIZE - 1);
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    std::copy_n(name.begin(), n, font.lfFaceName);
}

LOGFONTW NormalizedLogFont(const LOGFONTW& font) {
    LOGFONTW out = font;
    const int n = FaceNameLength(font);
    // The length is at most 31, so at least the last unit is cleared, which terminates a name that
    // filled all 32.
    std::fill(out.lfFaceName + n, std::end(out.lfFaceName), u'\0');
    return out;
}

std::array<uint8_t, kLogFontRecordSize> LogFontBytes(const LOGFONTW& font) {
    const LOGFONTW f = NormalizedLogFont(font);
    std::array<uint8_t, kLogFontRecordSize> b{};
    uint8_t* p = b.data();
    // Five 4-byte fields, eight single bytes and 32 two-byte units make 20 + 8 + 64 = 92 bytes.
    for (int32_t v : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight}) {
        le::Put32(p, static_cast<uint32_t>(v));
        p += 4;
    }
    for (uint8_t v : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision,
                      f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily}) {
        *p++ = v;
    }
    for (char16_t c : f.lfFaceName) {
        le::Put16(p, c);
        p += 2;
    }
    return b;
}

// The caller must supply a full record of 92 bytes; no length is checked.
LOGFONTW LogFontFromBytes(const uint8_t* p) {
    LOGFONTW f;
    for (int32_t* v : {&f.lfHeight, &f.lfWidth, &f.lfEscapement, &f.lfOrientation, &f.lfWeight}) {
        *v = static_cast<int32_t>(le::Get32(p));
        p += 4;
    }
    for (uint8_t* v : {&f.lfItalic, &f.lfUnderline, &f.lfStrikeOut, &f.lfCharSet,
                       &f.lfOutPrecision, &f.lfClipPrecision, &f.lfQuality, &f.lfPitchAndFamily}) {
        *v = *p++;
    }
    for (char16_t& c : f.lfFaceName) {
        c = le::Get16(p);
        p += 2;
    }
    return NormalizedLogFont(f);
}

bool SameLogFont(const LOGFONTW& a, const LOGFONTW& b) { return LogFontBytes(a) == LogFontBytes(b); }

LOGFONTW MakeLogFont(std::u16string_view face, int32_t height, int32_t weight, bool italic,
                     uint8_t charSet) {
    LOGFONTW f;
    f.lfHeight = height;
    f.lfWeight = weight;
    f.lfItalic = italic ? 1 : 0;
    f.lfCharSet = charSet;
    SetFaceName(f, face);
    return f;
}
