/*
 * Opens a font at one pixel size and answers glyph numbers, rounded advances and one-bit ink masks
 * through FreeType. Objects opened on one thread for the same file share a face, each with its own
 * size, so Load activates its size before every glyph. A loaded glyph sits in the face's single
 * slot until the next load, and Advance and Render therefore read it straight after Load. Because
 * of this sharing, an object belongs on the thread that opened it.
 */
#include "platform/HintedFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

struct Library {
    Library() {
        // A null handle records the failed start, and OpenFace then opens nothing.
        if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    FT_Library handle = nullptr;
};

// A face owns its library share and every size owns a face share, so they go in the right order
// whichever is released last.
struct Face {
    Face(std::shared_ptr<Library> lib, FT_Face face) : library(std::move(lib)), handle(face) {}
    // The body runs before the members are destroyed, so the library is still alive here.
    ~Face() { FT_Done_Face(handle); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    std::shared_ptr<Library> library;
    FT_Face handle;
};

// FreeType objects are not shared between threads: each thread opens a file once and keeps it.
std::shared_ptr<Face> OpenFace(const std::string& path, int index) {
    thread_local const auto library = std::make_shared<Library>();
    thread_local std::map<std::pair<std::string, int>, std::shared_ptr<Face>> faces;
    const auto key = std::make_pair(path, index);
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    std::shared_ptr<Face> face;
    FT_Face handle = nullptr;
    if (library->handle && FT_New_Face(library->handle, path.c_str(), index, &handle) == 0) {
        // Fonts with bitmaps only are refused, as they cannot be scaled to an arbitrary size.
        if (FT_IS_SCALABLE(handle)) {
            face = std::make_shared<Face>(library, handle);
        } else {
            FT_Done_Face(handle);
        }
    }
    // A failure is stored as null too, so this thread does not try that file again.
    faces.emplace(key, face);
    return face;
}

// The values are in font units, not pixels. A table the font lacks leaves its fields at their
// defaults.
FaceTables ReadTables(FT_Face face) {
    FaceTables t;
    t.unitsPerEm = std::max<int>(1, face->units_per_EM);
    t.maxAdvance = face->max_advance_width;
    if (const auto* hhea =
            static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        t.hheaAscent = hhea->Ascender;
        t.hheaDescent = hhea->Descender;
        t.lineGap = hhea->Line_Gap;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF.
    if (os2 && os2->version != 0xFFFF) {
        t.avgCharWidth = os2->xAvgCharWidth;
        t.winAscent = os2->usWinAscent;
        t.winDescent = os2->usWinDescent;
    }
    // Without usable Windows metrics the hhea values stand in. Descender is normally negative
    // there, so its sign is turned: 900 and -200 give 900 and 200.
    if (t.winAscent + t.winDescent <= 0) {
        t.winAscent = std::max(1, t.hheaAscent);
        t.winDescent = std::max(0, -t.hheaDescent);
    }
    return t;
}

// Hinted for a one-bit target, with the font's own hinter (the auto-hinter only where a font
// brings none).
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO;

}  // namespace

struct HintedFace::Handles {
    Handles(std::shared_ptr<Face> f, FT_Size s) : face(std::move(f)), size(s) {}
    // The size must go before the face share is released, since FT_Done_Face would destroy the
    // face's sizes as well.
    ~Handles() { FT_Done_Size(size); }
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    std::shared_ptr<Face> face;
    FT_Size size;
};

std::unique_ptr<HintedFace> HintedFace::Open(const std::string& path, int index, double emPixels) {
    std::shared_ptr<Face> face = OpenFace(path, index);
    if (!face) return nullptr;
    FT_Size size = nullptr;
    if (FT_New_Size(face->handle, &size) != 0) return nullptr;
    // From here on the size has an owner, so the early return below releases it.
    auto handles = std::make_unique<Handles>(std::move(face), size);
    FT_Face ft = handles->face->handle;
    // A new size is not active by itself, and FT_Set_Char_Size changes the active one.
    FT_Activate_Size(size);
    // 26.6 fixed point at 72 dpi, so that points are pixels; FreeType makes it at least 1.
    const auto em26 = static_cast<FT_F26Dot6>(std::lround(std::clamp(emPixels, 0.0, 65535.0) * 64));
    // A width of 0 means the same as the height; 12.5 pixels arrive as 800.
    if (FT_Set_Char_Size(ft, 0, em26, 72, 72) != 0) return nullptr;
    std::unique_ptr<HintedFace> hinted(new HintedFace(std::move(handles)));
    hinted->tables_ = ReadTables(ft);
    // y_scale is a 16.16 factor from font units to 26.6 pixels, hence the two divisions. For 2048
    // units at 16 pixels it is 32768, and the result is 16 again.
    hinted->outlineEm_ = static_cast<double>(ft->units_per_EM) *
                         static_cast<double>(size->metrics.y_scale) / 65536.0 / 64.0;
    return hinted;
}

HintedFace::HintedFace(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

// Defined here because destroying handles_ needs the complete Handles type.
HintedFace::~HintedFace() = default;

uint32_t HintedFace::GlyphIndex(char32_t character) const {
    FT_Face face = handles_->face->handle;
    FT_UInt index = FT_Get_Char_Index(face, character);
    // Symbol-encoded fonts keep their codes in the private page.
    if (index == 0 && character < 0x100 && face->charmap &&
        face->charmap->encoding == FT_ENCODING_MS_SYMBOL) {
        // Code 0x41 is looked up again as 0xF041. An index of 0 still means that the font has no
        // such glyph.
        index = FT_Get_Char_Index(face, 0xF000 | character);
    }
    return index;
}

bool HintedFace::Load(uint32_t glyph) const {
    FT_Face face = handles_->face->handle;
    // Another object sharing this face may have made its own size active since the last call.
    FT_Activate_Size(handles_->size);
    if (FT_Load_Glyph(face, glyph, kLoadFlags) == 0) return true;
    // A glyph whose instructions fail is still shown, from its plain outline.
    return FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO) == 0;
}

int32_t HintedFace::Advance(uint32_t glyph) const {
    if (!Load(glyph)) return 0;
    // Rounds 26.6 to the nearest pixel: 458 gives 7, 480 gives 8.
    return static_cast<int32_t>((handles_->face->handle->glyph->advance.x + 32) >> 6);
}

// The mask comes back empty both on failure and for a glyph without ink, such as a space.
GlyphMask HintedFace::Render(uint32_t glyph) const {
    GlyphMask mask;
    if (!Load(glyph)) return mask;
    FT_GlyphSlot slot = handles_->face->handle->glyph;
    // A glyph loaded from an embedded bitmap needs no rendering.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
        return mask;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return mask;
    if (bitmap.width == 0 || bitmap.rows == 0 || !bitmap.buffer) return mask;
    mask.left = slot->bitmap_left;
    // FreeType counts bitmap_top upward from the baseline, the mask downward: 9 becomes -9.
    mask.top = -slot->bitmap_top;
    mask.width = static_cast<int>(bitmap.width);
    mask.height = static_cast<int>(bitmap.rows);
    mask.ink.resize(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height));
    const int pitch = bitmap.pitch;
    for (int y = 0; y < mask.height; ++y) {
        // A negative pitch stores the rows bottom up.
        const int stored = pitch >= 0 ? y : mask.height - 1 - y;
        const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(stored) * std::abs(pitch);
        uint8_t* out = mask.ink.data() + static_cast<size_t>(y) * static_cast<size_t>(mask.width);
        for (int x = 0; x < mask.width; ++x) {
            // Mono rows pack eight pixels to a byte, highest bit first: x = 10 reads byte 1,
            // shifted by 5. Gray pixels count as ink from 128 up. Each output byte is 0 or 1.
            out[x] = mono ? (row[x >> 3] >> (7 - (x & 7))) & 1 : (row[x] >= 128 ? 1 : 0);
        }
    }
    return mask;
}
