/*
 * Opens the built language modules and checks what they hand out: the functions they export, the
 * answers those functions give and the toolbar bitmaps they carry. Tests get a module from
 * OpenBuilt and look its functions up by exported name with Find; apart from the export check,
 * they then call them through the returned pointer. The kBitmaps table drives both the check of
 * sizes, header and buttons and the last test, which saves the strips enlarged to a picture file.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "modules/ModuleExports.h"
#include "pictures/codecs/DibTypes.h"
#include "shell/language/MappedBitmap.h"
#include "shell/language/ModuleLibrary.h"
#include "support/ModuleFolder.h"
#include "support/TestOutput.h"

namespace {

using namespace module_exports;

// Open takes the folder and the file name separately, and parent_path leaves off the final slash,
// so it is put back here. A failed open is reported with the loader's message but still returns
// null, because ASSERT cannot be used in a function that returns a value; callers therefore assert
// on the result before using it.
std::unique_ptr<ModuleLibrary> OpenBuilt(const char* fileName) {
    const std::filesystem::path path = moduletest::BuiltModulePath(fileName);
    std::string error;
    auto module = ModuleLibrary::Open(path.parent_path().u16string() + u"/", fileName, &error);
    EXPECT_NE(module, nullptr) << error;
    return module;
}

// A name of the full set that is missing from exported must not be found in the module.
struct ExportCase {
    const char* module;
    std::vector<const char*> exported;
};

void PrintTo(const ExportCase& c, std::ostream* os) {
    *os << c.module;
}

class ModuleExportsTest : public testing::TestWithParam<ExportCase> {};

// Each module exports what differs from the editor's defaults, and nothing else of the set.
TEST_P(ModuleExportsTest, ExportsOnlyItsOwnFunctions) {
    const auto module = OpenBuilt(GetParam().module);
    ASSERT_NE(module, nullptr);
    const std::vector<const char*>& exported = GetParam().exported;
    // Names are looked up but not called, so one plain function type serves for them all. For the
    // first case three names must be found and six must give null. A new export name has to join
    // this list to be checked.
    for (const char* name :
         {kGetLangID, kGetDefaultFormulaLangID, kGetSymbol, kGetLogString, kGetTrigString,
          kIsRTLVersion, kIsIntegralVertical, kHasDutchLogarithm, kFindBitmapResource}) {
        const bool expected = std::find(exported.begin(), exported.end(), name) != exported.end();
        EXPECT_EQ(module->Find<void (*)()>(name) != nullptr, expected) << name;
    }
}

// Tests are named by index because the file names contain dots, which test names may not. A third
// module needs a name of its own here, or it would also be called patria_en.
INSTANTIATE_TEST_SUITE_P(
    Modules, ModuleExportsTest,
    testing::Values(
        ExportCase{moduletest::kGlossaGb, {kGetLangID, kIsIntegralVertical, kFindBitmapResource}},
        ExportCase{moduletest::kPatriaEn, {kGetLangID, kGetSymbol, kFindBitmapResource}}),
    [](const auto& info) { return info.index == 0 ? "glossa_gb" : "patria_en"; });

TEST(ModuleAnswersTest, LanguageModule) {
    const auto module = OpenBuilt(moduletest::kGlossaGb);
    ASSERT_NE(module, nullptr);
    // decltype does not evaluate its operand, so this takes only the signature from the header,
    // and the call goes to the module's function.
    EXPECT_EQ(module->Find<decltype(&GetLangID)>(kGetLangID)(), 0x0809);
    EXPECT_EQ(module->Find<decltype(&IsIntegralVertical)>(kIsIntegralVertical)(), 0);
}

TEST(ModuleAnswersTest, LocaleModule) {
    const auto module = OpenBuilt(moduletest::kPatriaEn);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Find<decltype(&GetLangID)>(kGetLangID)(), 0x0409);
    const auto getSymbol = module->Find<decltype(&GetSymbol)>(kGetSymbol);
    ASSERT_NE(getSymbol, nullptr);
    // Of these values only the colon is replaced. The replacement itself comes back unchanged, so
    // mapping a symbol twice gives the same result as mapping it once.
    const std::pair<uint16_t, uint16_t> kSymbols[] = {
        {u':', 0x00F7}, {u'.', u'.'}, {0, 0}, {0x00F7, 0x00F7}, {u'a', u'a'}, {0xFFFF, 0xFFFF}};
    for (const auto& [in, out] : kSymbols) EXPECT_EQ(getSymbol(in), out) << in;
}

// unusedColumns counts the pixel columns right of the last button: they add to the width but
// belong to no button.
struct BitmapCase {
    const char* name;
    const char* module;
    uint16_t id;
    int buttonWidth;
    int buttons;
    int height;
    int unusedColumns;
};

void PrintTo(const BitmapCase& c, std::ostream* os) {
    *os << c.name;
}

// The function toolbar is the row with a remainder: 23 buttons of 36 pixels end at 828, and 15
// more columns make the strip 843 wide.
const BitmapCase kBitmaps[] = {
    {"MainToolbar", moduletest::kPatriaEn, kMainToolbarBitmap, 16, 41, 16, 0},
    {"FunctionToolbar", moduletest::kGlossaGb, kFunctionToolbarBitmap, 36, 23, 30, 15},
    {"TrigPalette", moduletest::kGlossaGb, kTrigToolbarBitmap, 49, 12, 20, 0},
};

class ModuleBitmapTest : public testing::TestWithParam<BitmapCase> {};

// The bitmap as the module hands it out: a 4-bit bitmap of 16 colours, bottom row first, with
// one drawn image per button and the unused columns blank.
TEST_P(ModuleBitmapTest, HasItsButtonsAtTheirSize) {
    const BitmapCase& c = GetParam();
    const auto module = OpenBuilt(c.module);
    ASSERT_NE(module, nullptr);
    const auto find = module->Find<decltype(&FindBitmapResource)>(kFindBitmapResource);
    ASSERT_NE(find, nullptr);
    uint32_t size = 0;
    const uint8_t* bytes = find(c.id, &size);
    ASSERT_NE(bytes, nullptr);

    const int width = c.buttonWidth * c.buttons + c.unusedColumns;
    // Rows are padded to whole 32-bit words. At 4 bits a pixel, a row of 843 pixels needs 3372
    // bits, which rounds up to 106 words or 424 bytes. With the 40-byte header and 64 bytes for
    // sixteen palette entries, 30 such rows make 12824 bytes.
    const uint32_t rowBytes = (width * 4 + 31) / 32 * 4;
    ASSERT_EQ(size, 40 + 64 + rowBytes * c.height);
    const BITMAPINFOHEADER header = LoadInfoHeader(bytes);
    EXPECT_EQ(header.biSize, kInfoHeaderSize);
    EXPECT_EQ(header.biWidth, width);
    EXPECT_EQ(header.biHeight, c.height);  // bottom row first
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 4);
    EXPECT_EQ(header.biCompression, BI_RGB);
    EXPECT_EQ(header.biClrUsed, 16u);

    // The blank check below compares with this same value, so it has to stay the colour passed to
    // CreateMappedBitmap.
    const COLORREF white = RGB(255, 255, 255);
    const BitmapPtr bitmap = CreateMappedBitmap(bytes, size, white, white);
    ASSERT_NE(bitmap, nullptr);
    // Stops at the first pixel that is not white. For zero columns it returns true, so strips
    // without unused columns pass the final check.
    auto blank = [&](int left, int columns) {
        for (int y = 0; y < c.height; ++y) {
            for (int x = left; x < left + columns; ++x) {
                if (bitmap->GetPixel(x, y) != white) return false;
            }
        }
        return true;
    };
    for (int button = 0; button < c.buttons; ++button) {
        EXPECT_FALSE(blank(button * c.buttonWidth, c.buttonWidth)) << "button " << button;
    }
    EXPECT_TRUE(blank(c.buttonWidth * c.buttons, c.unusedColumns));
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, ModuleBitmapTest, testing::ValuesIn(kBitmaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModuleBitmapTest, ModulesHaveNoOtherBitmaps) {
    struct Absent {
        const char* module;
        uint16_t id;
    };
    // Ids that belong to the other module, and unknown numbers including both ends of the 16-bit
    // range.
    const Absent kAbsent[] = {{moduletest::kPatriaEn, kFunctionToolbarBitmap},
                              {moduletest::kPatriaEn, kTrigToolbarBitmap},
                              {moduletest::kGlossaGb, kMainToolbarBitmap},
                              {moduletest::kGlossaGb, 0},
                              {moduletest::kGlossaGb, 1003},
                              {moduletest::kPatriaEn, 0xFFFF}};
    for (const Absent& a : kAbsent) {
        const auto module = OpenBuilt(a.module);
        ASSERT_NE(module, nullptr);
        // Starts at a nonzero value, so that a lookup which fails without clearing the size is
        // noticed.
        uint32_t size = 123;
        EXPECT_EQ(module->Find<decltype(&FindBitmapResource)>(kFindBitmapResource)(a.id, &size),
                  nullptr)
            << a.module << " " << a.id;
        EXPECT_EQ(size, 0u);
    }
}

// The three strips, enlarged, for a person to look at.
TEST(ModuleBitmapTest, DrawsTheToolbarsForALook) {
    constexpr int kScale = 3;
    constexpr int kGap = 8;
    std::vector<BitmapPtr> strips;
    for (const BitmapCase& c : kBitmaps) {
        const auto module = OpenBuilt(c.module);
        ASSERT_NE(module, nullptr);
        uint32_t size = 0;
        const uint8_t* bytes =
            module->Find<decltype(&FindBitmapResource)>(kFindBitmapResource)(c.id, &size);
        strips.push_back(CreateMappedBitmap(bytes, size, RGB(255, 255, 255), RGB(212, 208, 200)));
        ASSERT_NE(strips.back(), nullptr);
    }
    int width = 0;
    // One gap above the first strip and one after each: strips 16, 30 and 20 pixels high, enlarged
    // three times, give 8 + 56 + 98 + 68 = 230.
    int height = kGap;
    for (const BitmapPtr& strip : strips) {
        width = std::max(width, strip->Width() * kScale);
        height += strip->Height() * kScale + kGap;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int top = kGap;
    for (const BitmapPtr& strip : strips) {
        // This QImage only wraps the strip's pixels without copying them, so the strip has to live
        // until the drawing is done.
        const QImage image(strip->Data(), strip->Width(), strip->Height(), strip->BytesPerLine(),
                           QImage::Format_RGB32);
        painter.drawImage(QRect(0, top, strip->Width() * kScale, strip->Height() * kScale), image);
        top += strip->Height() * kScale + kGap;
    }
    painter.end();
    const std::string path = testsupport::TestOutputPath("modules-toolbars.png");
    ASSERT_TRUE(sheet.save(QString::fromStdString(path)));
}

}  // namespace
