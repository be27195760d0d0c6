/*
 * Checks how a bit mask picks groups of LOGFONTW fields for comparing and copying. Comparing hands
 * the given mask back with the bits of differing groups cleared, so what stays set is what the two
 * fonts share. Copying writes just the fields of the groups that are set. Each case starts from a
 * fresh Base() font, so no change leaks into the next.
 */
#include <gtest/gtest.h>

#include "formula/glyphs/FontAttributeMask.h"
#include "platform/LogFont.h"

namespace {

using namespace FontAttributeMask;

constexpr int kAll = kHeight | kWeight | kItalic | kUnderline | kStrikeOut | kOther | kFaceName;

LOGFONTW Base() {
    // Weight 600 lies between the 400 and 700 tried below, so one base shows both outcomes: 700
    // keeps kWeight set, 400 clears it.
    return MakeLogFont(u"Times New Roman", -16, 600);
}

TEST(FontAttributeMaskTest, CompareClearsTheGroupsThatDiffer) {
    struct Case {
        const char* name;
        void (*change)(LOGFONTW&);
        int cleared;
    };
    const Case cases[] = {
        {"same", [](LOGFONTW&) {}, 0},
        {"height", [](LOGFONTW& f) { f.lfHeight = -17; }, kHeight},
        {"bold to bolder", [](LOGFONTW& f) { f.lfWeight = 700; }, 0},
        {"bold to normal", [](LOGFONTW& f) { f.lfWeight = 400; }, kWeight},
        {"italic", [](LOGFONTW& f) { f.lfItalic = 1; }, kItalic},
        {"underline", [](LOGFONTW& f) { f.lfUnderline = 1; }, kUnderline},
        {"strike-out is also an other field", [](LOGFONTW& f) { f.lfStrikeOut = 1; },
         kStrikeOut | kOther},
        {"width", [](LOGFONTW& f) { f.lfWidth = 3; }, kOther},
        {"character set", [](LOGFONTW& f) { f.lfCharSet = SYMBOL_CHARSET; }, kOther},
        {"pitch and family", [](LOGFONTW& f) { f.lfPitchAndFamily = 2; }, kOther},
        {"face case matters", [](LOGFONTW& f) { SetFaceName(f, u"times new roman"); }, kFaceName},
    };
    for (const Case& c : cases) {
        LOGFONTW other = Base();
        c.change(other);
        EXPECT_EQ(CompareFontAttributes(Base(), other, kAll), kAll & ~c.cleared) << c.name;
    }
}

TEST(FontAttributeMaskTest, CompareCarriesUnknownBitsThrough) {
    LOGFONTW other = Base();
    other.lfHeight = 3;
    // 0x20 and 0x8000 come back set although the height differs, so a caller can carry other bits
    // in the same mask.
    EXPECT_EQ(CompareFontAttributes(Base(), other, 0x20 | kHeight | 0x8000), 0x20 | 0x8000);
}

TEST(FontAttributeMaskTest, CopyTakesOnlyTheChosenGroups) {
    LOGFONTW src = MakeLogFont(u"Arial", -30, 700, true);
    src.lfUnderline = 1;
    src.lfStrikeOut = 1;
    src.lfWidth = 5;
    src.lfQuality = 3;

    LOGFONTW dst = Base();
    CopyFontAttributes(dst, src, kHeight | kItalic | 0x20);
    EXPECT_EQ(dst.lfHeight, -30);
    EXPECT_EQ(dst.lfItalic, 1);
    EXPECT_EQ(dst.lfWeight, 600);
    EXPECT_EQ(dst.lfUnderline, 0);
    EXPECT_EQ(FaceName(dst), u"Times New Roman");

    dst = Base();
    // kOther alone brings the strike-out along, in step with the comparison, where a changed
    // strike-out clears both kStrikeOut and kOther.
    CopyFontAttributes(dst, src, kOther);
    EXPECT_EQ(dst.lfStrikeOut, 1);
    EXPECT_EQ(dst.lfWidth, 5);
    EXPECT_EQ(dst.lfQuality, 3);
    EXPECT_EQ(dst.lfHeight, -16);

    dst = Base();
    CopyFontAttributes(dst, src, kAll);
    EXPECT_TRUE(SameLogFont(dst, src));
}

}  // namespace
