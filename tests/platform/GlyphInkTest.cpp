// Thin strokes at screen sizes: each character is drawn alone with TextOut, and its ink is taken
// apart into 8-connected pieces.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "support/InkPieces.h"
#include "support/TestOutput.h"

namespace {

using platformtest::Ink;
using platformtest::InkIn;
using platformtest::Piece;
using platformtest::TwoSeparateBars;

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

// The ink of one character drawn at the em height in pixels.
Ink InkOf(const LOGFONTW& font, char16_t character) {
    auto bitmap = std::make_shared<Bitmap>(3 * 64, 3 * 64, kPaper);
    RasterDeviceContext dc(bitmap);
    dc.SelectFont(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kInk);
    dc.TextOut(32, 32, std::u16string(1, character));
    return InkIn(*bitmap, RECT{0, 0, bitmap->Width(), bitmap->Height()});
}

struct Face {
    const char16_t* name;
    int weight;
    bool italic;
};

// Every packaged face, in the styles formulas use.
const Face kFaces[] = {
    {u"Times New Roman", FW_NORMAL, false},
    {u"Times New Roman", FW_NORMAL, true},
    {u"Times New Roman", FW_BOLD, false},
    {u"Arial", FW_NORMAL, false},
    {u"Arial", FW_NORMAL, true},
    {u"Arial", FW_BOLD, false},
    {u"Courier New", FW_NORMAL, false},
    {u"Lucida Sans Unicode", FW_NORMAL, false},
    {u"STIXGeneral", FW_NORMAL, false},
    {u"STIXGeneral", FW_NORMAL, true},
};

struct Stroke {
    char16_t character;
    const char* what;
    std::function<bool(const Ink&)> kept;
};

const Stroke kStrokes[] = {
    {u'=', "two separate horizontal bars", TwoSeparateBars},
    {u'+', "both strokes",
     [](const Ink& ink) {
         if (ink.pieces.size() != 1) return false;
         const Piece& p = ink.pieces[0];
         const int across = ink.LongestRun(false);
         const int down = ink.LongestRun(true);
         return across >= 3 && down >= 3 && across * 2 >= p.Width() + 1 &&
                down * 2 >= p.Height() + 1 && p.Width() * 2 >= p.Height() &&
                p.Height() * 2 >= p.Width();
     }},
    {u'\u2212', "ink",
     [](const Ink& ink) {
         return ink.pieces.size() == 1 && ink.pieces[0].Width() > ink.pieces[0].Height();
     }},
    {u'n', "its arch",
     [](const Ink& ink) {
         // Two legs, below, joined into one piece by the arch.
         if (ink.pieces.size() != 1) return false;
         const Piece& p = ink.pieces[0];
         for (int y = p.top + p.Height() / 2; y < p.bottom; ++y) {
             if (ink.RunsInRow(y) >= 2) return true;
         }
         return false;
     }},
};

// At 8 px these faces' own hints put both bars of "=" on neighbouring rows, leave one arm of
// "+" or fill the bold "n"; FreeType's renderer shows them so with or without hinting, and so
// does its auto-hinter. From 9 px on every face keeps every stroke.
struct FontLimit {
    const char16_t* face;
    int weight;
    bool italic;
    char16_t character;
};
constexpr int kFontLimitPixels = 8;
const FontLimit kFontLimits[] = {
    {u"Times New Roman", FW_NORMAL, true, u'='}, {u"Times New Roman", FW_NORMAL, true, u'+'},
    {u"Times New Roman", FW_BOLD, false, u'n'},  {u"STIXGeneral", FW_NORMAL, false, u'='},
    {u"STIXGeneral", FW_NORMAL, true, u'='},
};

bool IsFontLimit(const Face& face, int pixels, char16_t character) {
    return pixels == kFontLimitPixels &&
           std::any_of(std::begin(kFontLimits), std::end(kFontLimits), [&](const FontLimit& l) {
               return std::u16string_view(l.face) == face.name && l.weight == face.weight &&
                      l.italic == face.italic && l.character == character;
           });
}

std::string Describe(const Face& face, int32_t height) {
    const std::u16string_view name(face.name);
    return std::string(name.begin(), name.end()) + (face.weight > FW_NORMAL ? " bold" : "") +
           (face.italic ? " italic" : "") + ", height " + std::to_string(height);
}

TEST(GlyphInkTest, ThinStrokesSurviveAtEverySize) {
    for (const Face& face : kFaces) {
        for (int pixels = 8; pixels <= 40; ++pixels) {
            const LOGFONTW font = MakeLogFont(face.name, -pixels, face.weight, face.italic);
            for (const Stroke& stroke : kStrokes) {
                if (IsFontLimit(face, pixels, stroke.character)) continue;
                const Ink ink = InkOf(font, stroke.character);
                EXPECT_TRUE(stroke.kept(ink))
                    << "'" << QString(QChar(stroke.character)).toStdString() << "' lost "
                    << stroke.what << ": " << Describe(face, -pixels) << ", " << ink.pieces.size()
                    << " pieces";
            }
        }
    }
}

TEST(GlyphInkTest, InkStaysWithinTheAdvanceItIsMeasuredBy) {
    // Upright letters and operators sit inside their advance, at em and at cell heights: masks
    // and advances come from the same hinted outline at the same size.
    for (const Face& face : kFaces) {
        if (face.italic) continue;
        for (int pixels = 8; pixels <= 40; ++pixels) {
            for (int32_t height : {-pixels, pixels}) {
                const LOGFONTW font = MakeLogFont(face.name, height, face.weight, face.italic);
                for (char16_t character : u"Hnm=+") {
                    if (character == 0) continue;
                    auto bitmap = std::make_shared<Bitmap>(3 * 64, 3 * 64, kPaper);
                    RasterDeviceContext dc(bitmap);
                    dc.SelectFont(font);
                    dc.SetBkMode(TRANSPARENT);
                    const std::u16string text(1, character);
                    const int advance = dc.GetTextExtentPoint32(text).cx;
                    dc.TextOut(32, 32, text);
                    const Ink ink = InkIn(*bitmap, RECT{0, 0, bitmap->Width(), bitmap->Height()});
                    ASSERT_FALSE(ink.pieces.empty());
                    int left = ink.width, right = 0;
                    for (const Piece& p : ink.pieces) {
                        left = std::min(left, p.left);
                        right = std::max(right, p.right);
                    }
                    EXPECT_GE(left, 32) << char(character) << " " << Describe(face, height);
                    EXPECT_LE(right, 32 + advance)
                        << char(character) << " " << Describe(face, height);
                }
            }
        }
    }
}

// A sheet of the four characters at every size and face, for a person to look at.
TEST(GlyphInkTest, SheetForAPerson) {
    constexpr int kRow = 48;
    auto bitmap =
        std::make_shared<Bitmap>(1800, kRow * static_cast<int>(std::size(kFaces)) + 8, kPaper);
    RasterDeviceContext dc(bitmap);
    dc.SetBkMode(TRANSPARENT);
    int y = 4;
    for (const Face& face : kFaces) {
        int x = 4;
        for (int pixels = 8; pixels <= 40; pixels += 2) {
            dc.SelectFont(MakeLogFont(face.name, -pixels, face.weight, face.italic));
            dc.TextOut(x, y, u"=+\u2212n ");
            x += dc.GetTextExtentPoint32(u"=+\u2212n ").cx;
        }
        y += kRow;
    }
    EXPECT_TRUE(QImage(bitmap->Data(), bitmap->Width(), bitmap->Height(), bitmap->BytesPerLine(),
                       QImage::Format_RGB32)
                    .save(QString::fromStdString(testsupport::TestOutputPath("glyph-sizes.png"))));
}

}  // namespace
