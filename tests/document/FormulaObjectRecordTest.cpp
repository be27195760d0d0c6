/*
 * Pins down the stored form of a formula byte by byte and checks how the reader treats bytes that
 * do not fit it. The usual path is TypedFormula, perhaps Recalc, then SavedObject for the bytes
 * and LoadFormula to read them back; comparing a second save with the first shows that nothing was
 * lost. Damaged records are made by patching a good one at fixed offsets. The metrics flag must be
 * the same for saving and loading, since it decides whether sizes and the wrap width are in the
 * record.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "document/objects/FormulaObject.h"
#include "document/record/DocumentLimits.h"
#include "platform/LittleEndian.h"
#include "platform/RecordingDeviceContext.h"
#include "support/Bytes.h"
#include "support/FormulaObjectFixture.h"
#include "support/LimitedStream.h"
#include "support/ProbeObject.h"
#include "support/RecordBytes.h"

namespace {

using documenttest::kFormulaColor;
using documenttest::LoadFormula;
using documenttest::SavedObject;
using documenttest::TypedFormula;
using Editor::FormulaObject;
using formulatest::HexBytes;
using formulatest::I32;
using formulatest::ToHex;

// A font record as the stored form has it, written out by hand: five int32, eight bytes, the
// face name in 32 UTF-16 units.
std::string FontHex(int32_t height, uint8_t italic, std::u16string_view face) {
    // Gives 92 bytes in all: 20 for the integers, 8 single bytes and 64 for the name, which
    // therefore starts 28 bytes into the font.
    std::string hex = I32(height) + I32(0) + I32(0) + I32(0) + I32(400);
    const uint8_t bytes[] = {italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0};
    hex += ToHex(std::vector<uint8_t>(std::begin(bytes), std::end(bytes)));
    // Shorter names are padded with zero units, and each unit goes out low byte first.
    for (int i = 0; i < LF_FACESIZE; ++i) {
        const char16_t c = i < static_cast<int>(face.size()) ? face[static_cast<size_t>(i)] : 0;
        hex += ToHex({static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>(c >> 8)});
    }
    return hex;
}

// Offsets in the record of a formula without metrics.
constexpr size_t kFontCountAt = 12;
// Four int32 come before the fonts, so the first starts at 16. Two fonts of 92 bytes end at 200,
// the colour takes 4, the row tag 1 and the child count 4, which puts the first child at 209.
constexpr size_t kFont0At = 16;
constexpr size_t kColourAt = 200;
constexpr size_t kRowTagAt = 204;
constexpr size_t kChildCountAt = 205;
constexpr size_t kFirstChildAt = 209;

TEST(FormulaObjectRecordTest, RecordWithoutMetrics) {
    auto formula = TypedFormula("a");
    // Comes out as the first int32 of the record. The 5 and the 0 after it are constants, and 2 is
    // the font count. Behind fonts and colour, 53 is the row tag 'S', 1 the child count, 73 the
    // tag 's' of a symbol and 6100 its code 'a'.
    formula->SetDistanceToNext(3);
    const std::vector<uint8_t> bytes = SavedObject(*formula, 0);
    const std::string expected =
        I32(3) + I32(5) + I32(0) + I32(2) + FontHex(-16, 0, u"Times New Roman") +
        FontHex(-16, 1, u"Times New Roman") + "20408000" + "53" + I32(1) + "73" + "6100";
    EXPECT_EQ(ToHex(bytes), ToHex(HexBytes(expected)));
    ASSERT_EQ(bytes.size(), kFirstChildAt + 3);

    auto read = LoadFormula(bytes, 0);
    ASSERT_EQ(read.answer, 1);
    EXPECT_EQ(read.rest, 0);
    EXPECT_EQ(read.formula->GetDistanceToNext(), 3);
    EXPECT_EQ(read.formula->IsEqualTo(formula.get()), 1);
    COLORREF color = 0;
    read.formula->GetColor(&color);
    EXPECT_EQ(color, kFormulaColor);
    EXPECT_EQ(read.formula->GetRootRow()->GetAt(0)->GetColor(), kFormulaColor);
    EXPECT_EQ(read.formula->GetWrapIndent(), 5);  // nothing measured yet
    EXPECT_EQ(SavedObject(*read.formula, 0), bytes);
}

TEST(FormulaObjectRecordTest, RecordWithMetricsCarriesTheFold) {
    auto formula = TypedFormula("1234567890+<I:1>x<D>y", -16);
    RecordingDeviceContext dc;
    // The row has to be wider than 50, or there would be no fold to store; the width given here is
    // the last int32 of the record.
    formula->Recalc(&dc, 50, -1);
    ASSERT_GT(formula->GetExtraLines(), 0);
    const std::vector<uint8_t> bytes = SavedObject(*formula, 1);
    const std::string expected = I32(0) + I32(5) + I32(0) + I32(2) +
                                 FontHex(-16, 0, u"Times New Roman") +
                                 FontHex(-16, 1, u"Times New Roman") + "20408000" +
                                 formulatest::Row(*formula->GetRootRow(), true) + " " + I32(50);
    EXPECT_EQ(ToHex(bytes), ToHex(HexBytes(expected)));

    // The reader takes the sizes without measuring.
    auto read = LoadFormula(bytes, 1);
    ASSERT_EQ(read.answer, 1);
    EXPECT_EQ(read.rest, 0);
    // No device context is passed to the reader, so these values can only come from the record:
    // the wrap width is the stored 50, and the indent is 3 as after a measurement instead of the
    // initial 5.
    EXPECT_EQ(read.formula->GetWrapWidth(), 50);
    EXPECT_EQ(read.formula->GetWrapIndent(), 3);
    EXPECT_EQ(read.formula->GetExtraLines(), formula->GetExtraLines());
    EXPECT_EQ(read.formula->GetWidth(), formula->GetWidth());
    EXPECT_EQ(read.formula->GetAscent(), formula->GetAscent());
    EXPECT_EQ(read.formula->GetDescent(), formula->GetDescent());
    EXPECT_EQ(read.formula->GetHeight(), formula->GetHeight());
    EXPECT_EQ(ToHex(SavedObject(*read.formula, 1)), ToHex(bytes));

    // The same record without metrics is the one above less the layout parts.
    EXPECT_EQ(LoadFormula(SavedObject(*formula, 0), 0).answer, 1);
    EXPECT_LT(SavedObject(*formula, 0).size(), bytes.size());
}

TEST(FormulaObjectRecordTest, RecordsOfEveryKindOfFormulaReadBackToTheSameBytes) {
    const char* formulas[] = {"",
                              "x",
                              "<I:12:0:2:3>a<R>b",
                              "<I:33:8F>k<R>n<R>a",
                              "<I:16>2<R>x",
                              "sin<REC>x+<I:8:30>a",
                              "<I:10>p<NL>q",
                              "<I:37:1>v"};
    for (const char* keys : formulas) {
        // Both forms are tried after measuring, so a record without metrics must leave the layout
        // out even when the formula has one.
        for (int withMetrics : {0, 1}) {
            auto formula = TypedFormula(keys);
            RecordingDeviceContext dc;
            formula->Recalc(&dc, 60, -1);
            const std::vector<uint8_t> bytes = SavedObject(*formula, withMetrics);
            ASSERT_FALSE(bytes.empty()) << keys;
            auto read = LoadFormula(bytes, withMetrics);
            ASSERT_EQ(read.answer, 1) << keys << " " << withMetrics;
            EXPECT_EQ(read.rest, 0) << keys;
            EXPECT_EQ(read.formula->IsEqualTo(formula.get()), 1) << keys;
            EXPECT_EQ(SavedObject(*read.formula, withMetrics), bytes) << keys;
        }
    }
}

// Takes the bytes by value and returns the patched copy, so one good record can serve many cases.
// The caller must keep at + 4 within the bytes.
std::vector<uint8_t> WithI32(std::vector<uint8_t> bytes, size_t at, int32_t value) {
    le::Put32(bytes.data() + at, static_cast<uint32_t>(value));
    return bytes;
}

std::vector<uint8_t> WithByte(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
    bytes[at] = value;
    return bytes;
}

TEST(FormulaObjectRecordTest, HostileRecordsFailCleanly) {
    auto formula = TypedFormula("ab");
    const std::vector<uint8_t> good = SavedObject(*formula, 0);
    ASSERT_EQ(good.size(), kFirstChildAt + 6);
    // Cuts out the second font and lowers the count to match: bytes 0 to 107 are followed by those
    // from 200 on, 123 of the 215. The record is consistent in itself, yet must be refused because
    // a formula needs two fonts.
    std::vector<uint8_t> oneFont(good.begin(), good.begin() + kFont0At + 92);
    oneFont.insert(oneFont.end(), good.begin() + kColourAt, good.end());
    oneFont = WithI32(oneFont, kFontCountAt, 1);

    // Each case but the one-font record changes a single field. A count of 3 fonts would need 292
    // bytes where 215 exist. INT_MIN has no positive counterpart in an int32, so a height must be
    // checked before its sign is turned.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"no fonts", WithI32(good, kFontCountAt, 0)},
        {"one font", oneFont},
        {"negative font count", WithI32(good, kFontCountAt, -1)},
        {"font count beyond the bytes", WithI32(good, kFontCountAt, 3)},
        {"font count beyond any set", WithI32(good, kFontCountAt, 65)},
        {"font count 2^31 - 1", WithI32(good, kFontCountAt, INT_MAX)},
        {"font height INT_MIN", WithI32(good, kFont0At, INT_MIN)},
        {"font height beyond any font", WithI32(good, kFont0At, Editor::kMaxFontHeight + 1)},
        {"row without its tag", WithByte(good, kRowTagAt, 'T')},
        {"child count -1", WithI32(good, kChildCountAt, -1)},
        {"child count beyond the bytes", WithI32(good, kChildCountAt, 1 << 20)},
        {"child tag of no class", WithByte(good, kFirstChildAt, 'C')},
        {"child tag above every class", WithByte(good, kFirstChildAt, 'z')},
    };
    for (const auto& c : cases) {
        // Read into a formula that holds something: a failure leaves it empty with its fonts.
        MemoryStream stream(c.bytes);
        RecordReader reader(stream);
        // The good record has fonts of height 16, so finding 30 after the failure proves that the
        // target kept its own.
        auto target = TypedFormula("xyz", -30);
        EXPECT_EQ(target->Load(reader, u"", documenttest::kFormulaRecordVersion, 0), 0) << c.name;
        EXPECT_EQ(target->IsEmpty(), 1) << c.name;
        EXPECT_EQ(target->GetFontSet().GetHeight(0), 30) << c.name;
        EXPECT_EQ(target->GetRootRow()->GetCaret(), 0) << c.name;
    }
    // Cuts the record at each length from 0 to 214, so the end of the data falls within and
    // between all its fields.
    for (size_t n = 0; n < good.size(); ++n) {
        const std::vector<uint8_t> prefix(good.begin(), good.begin() + static_cast<long>(n));
        auto read = LoadFormula(prefix, 0);
        EXPECT_EQ(read.answer, 0) << n;
        EXPECT_EQ(read.formula->IsEmpty(), 1) << n;
    }

    // The two constants are not looked at.
    std::vector<uint8_t> constants = WithI32(WithI32(good, 4, -1), 8, 77);
    EXPECT_EQ(LoadFormula(constants, 0).answer, 1);
}

TEST(FormulaObjectRecordTest, StoredFaceNamesEndAtTheirTerminatorOr31Units) {
    auto formula = TypedFormula("a");
    std::vector<uint8_t> bytes = SavedObject(*formula, 0);
    const size_t face = kFont0At + 28;
    // Fills all 32 units, leaving no terminator; the reader must keep 31 and end the name itself.
    for (size_t i = 0; i < 64; i += 2) {
        bytes[face + i] = 'F';
        bytes[face + i + 1] = 0;
    }
    // Second font: a name followed by left-overs behind its terminator.
    const size_t face1 = kFont0At + 92 + 28;
    std::memset(&bytes[face1], 0, 64);
    bytes[face1] = 'A';
    // Byte 6 is unit 3, so the name reads A, 0, 0, x. The x must be gone after loading, not just
    // hidden behind the terminator.
    bytes[face1 + 6] = 'x';
    auto read = LoadFormula(bytes, 0);
    ASSERT_EQ(read.answer, 1);
    LOGFONTW font;
    read.formula->GetFont(&font);
    EXPECT_EQ(FaceName(font), std::u16string(31, u'F'));
    read.formula->GetSecondFont(&font);
    EXPECT_EQ(FaceName(font), u"A");
    for (char16_t c : std::u16string_view(font.lfFaceName + 1, LF_FACESIZE - 1)) EXPECT_EQ(c, 0);
}

TEST(FormulaObjectRecordTest, StoredWrapWidthIsCheckedAndNeverMakesTheFoldSpin) {
    auto formula = TypedFormula("1234567890123456789012345678901234567890");
    RecordingDeviceContext dc;
    formula->Recalc(&dc, -1, -1);
    const std::vector<uint8_t> good = SavedObject(*formula, 1);
    // With metrics the wrap width is the final int32, hence 4 bytes from the end.
    const size_t wrapAt = good.size() - 4;
    const int rootWidth = formula->GetRootRow()->GetWidth();

    // A line is the wrap width less twice the indent of 3. Thus 5 leaves no room and gives no
    // fold, while 7 leaves 7 - 6 = 1 pixel and as many extra lines as the root is wide, up to the
    // limit. Negative widths and those beyond the coordinate range fail the load.
    const struct {
        const char* name;
        int32_t wrapWidth;
        int answer, extraLines;
    } cases[] = {
        {"as stored", formula->GetWrapWidth(), 1, 0},
        {"zero: no line width", 0, 1, 0},
        {"below twice the indent", 5, 1, 0},
        {"line width 1", 7, 1, std::min(rootWidth, Editor::kMaxFormulaExtraLines)},
        {"negative", -1, 0, 0},
        {"INT_MIN", INT_MIN, 0, 0},
        {"beyond any coordinate", MEObject::kMaxCoordinate + 1, 0, 0},
    };
    for (const auto& c : cases) {
        auto read = LoadFormula(WithI32(good, wrapAt, c.wrapWidth), 1);
        EXPECT_EQ(read.answer, c.answer) << c.name;
        if (!c.answer) continue;
        EXPECT_EQ(read.formula->GetExtraLines(), c.extraLines) << c.name;
        // Hit test, caret offset and drawing all work with the fold; the y far below the last line
        // and the caret at the end lead them through it up to its limit.
        read.formula->HitTest(&dc, 3, 1 << 30, 0, 0);
        int dx, dy, h;
        read.formula->CaretToEnd();
        read.formula->GetCaretOffset(&dc, &dx, &dy, &h, 0);
        read.formula->Draw(&dc, 0, 0, 1, 0, 0);
    }
}

TEST(FormulaObjectRecordTest, FailedWritesAreReported) {
    auto formula = TypedFormula("ab");
    const std::vector<uint8_t> full = SavedObject(*formula, 0);
    // Capacities lie on field borders and inside fields: 12 ends before the font count, 100 is
    // within the first font, 212 ends after the first of two children.
    for (int64_t capacity : {0, 4, 11, 12, 100, 200, 204, 205, 209, 212}) {
        formulatest::LimitedStream stream(capacity);
        RecordWriter writer(stream);
        EXPECT_EQ(formula->Save(writer, documenttest::kFormulaRecordVersion, 0), 0) << capacity;
    }
    // Room for exactly the full record is enough, so Save writes nothing beyond it.
    formulatest::LimitedStream roomy(static_cast<int64_t>(full.size()));
    RecordWriter writer(roomy);
    EXPECT_EQ(formula->Save(writer, documenttest::kFormulaRecordVersion, 0), 1);

    // With metrics the wrap width comes last.
    const std::vector<uint8_t> withMetrics = SavedObject(*formula, 1);
    formulatest::LimitedStream almost(static_cast<int64_t>(withMetrics.size()) - 1);
    RecordWriter almostWriter(almost);
    EXPECT_EQ(formula->Save(almostWriter, documenttest::kFormulaRecordVersion, 1), 0);
}

TEST(FormulaObjectRecordTest, CopyKeepsTheFoldOfTheOriginalUntilMeasured) {
    FormulaNotation notation;
    notation.divisionSign = u'\u00f7';
    FormulaObject original(&notation);
    original.SetFonts(documenttest::FormulaFont(-16), documenttest::LatinFont(-24));
    original.SetColor(kFormulaColor);
    formulatest::PlayKeys(*original.GetRootRow(), "1234567890+<I:1>x<D>y<R>", nullptr);
    RecordingDeviceContext dc;
    original.Recalc(&dc, 60, -1);
    original.Draw(&dc, 30, 40, 1, 0, 0);
    original.SetDistanceToNext(4);
    original.SetSelected(1);
    // Gives the original a follower, so that a null next in the copy shows the chain is not
    // cloned.
    original.SetNext(std::make_unique<documenttest::ProbeObject>());

    const std::unique_ptr<Editor::ExtObject> made = original.Clone(nullptr);
    auto& copy = static_cast<FormulaObject&>(*made);
    EXPECT_EQ(copy.GetNext(), nullptr);
    EXPECT_EQ(copy.GetDistanceToNext(), 4);
    EXPECT_EQ(copy.IsSelected(), 1);
    EXPECT_EQ(copy.GetX(), 30);
    EXPECT_EQ(copy.GetY(), 40);
    EXPECT_EQ(copy.IsEqualTo(&original), 1);
    // The children must be new elements that name the copy's row as parent; shared ones would tie
    // the two formulas together.
    EXPECT_NE(copy.GetRootRow()->GetAt(0), original.GetRootRow()->GetAt(0));
    EXPECT_EQ(copy.GetRootRow()->GetAt(0)->GetParent(), copy.GetRootRow());
    EXPECT_EQ(copy.GetNotation().divisionSign, u'\u00f7');
    EXPECT_EQ(copy.GetFontSet().GetHeight(1), 24);
    COLORREF color = 0;
    copy.GetColor(&color);
    EXPECT_EQ(color, kFormulaColor);

    // The fold of the original's line width; the width is the root's + 20 whatever the indent.
    const int rootWidth = original.GetRootRow()->GetWidth();
    EXPECT_EQ(copy.GetWrapWidth(), 60);
    EXPECT_EQ(copy.GetWrapIndent(), 3);
    // Folding uses the width less both indents, 60 - 6 = 54: a root 120 wide would give 120 / 54 =
    // 2 extra lines.
    EXPECT_EQ(copy.GetExtraLines(), rootWidth / (60 - 6));
    EXPECT_EQ(copy.GetWidth(), std::min(rootWidth + 20, 60));
    EXPECT_EQ(copy.GetAscent(), original.GetRootRow()->GetAscent());
    // Measuring without a width limit replaces the inherited fold and gives the copy a width of
    // its own.
    copy.Recalc(&dc, -1, -1);
    EXPECT_EQ(copy.GetWidth(), rootWidth + 12);

    // The copy is a copy: editing it leaves the original alone.
    copy.CaretToEnd();
    copy.TypeChar(u'z', 0, 0, nullptr, nullptr);
    EXPECT_EQ(copy.IsEqualTo(&original), 0);
    // Ten digits, the plus and the fraction make 12 elements; the typed z is not among them.
    EXPECT_EQ(original.GetRootRow()->GetCount(), 12);
}

}  // namespace
