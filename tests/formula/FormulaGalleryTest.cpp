#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <set>
#include <string>
#include <vector>

#include "formula/frame/MECompound.h"
#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementFactory.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordReader.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/RecordBytes.h"
#include "support/TestOutput.h"

namespace {

// One example of each element type, typed at the end of the gallery row; each leaves the caret
// at the row's end again. Types 14 and 15 are the rows and symbols everything stands in. A class
// that joins the factory adds its line here: the test names every type that a request builds
// and the gallery lacks.
struct Example {
    int type;
    const char* keys;
};

const std::vector<Example>& Examples() {
    static const std::vector<Example> examples = {
        {ElementType::kFraction, "<I:1>a<D>b<R>"},
        {ElementType::kFractionAtDenominator, "<I:2>c<U>1<R>"},
        {ElementType::kPower, "x^2<R>"},
        {ElementType::kIndex, "x<I:4>i<R>"},
        {ElementType::kPowerIndex, "x<I:5>2<D>j<R>"},
        {ElementType::kRoot, "<I:6>x<R>"},
        {ElementType::kNRoot, "<I:7>t<L><L>3<R><R><R>"},
        {ElementType::kBrackets, "(a+b<R>"},
        {ElementType::kAbs, "<I:9>z<R>"},
        {ElementType::kSystem, "<I:10>a<D>b<R>"},
        {ElementType::kSystemBracket, "<I:11>c<R>"},
        {ElementType::kMatrix, "<I:12:0:2:2>1<R>2<R>3<R>4<R>"},
        {ElementType::kSeriesTable, "<I:13:0:0:2>x<R>y<R>"},
        {ElementType::kSequence, ""},
        {ElementType::kSymbol, "\r"},
        {ElementType::kLogarithm, "<I:16>x<L><L>2<U>n<E><E>"},
        {ElementType::kLog, "<I:17>y<R>"},
        {ElementType::kLn, "<I:18>z<R>"},
        {ElementType::kSin, "<I:19>x<R>^2<E><E><E>"},
        {ElementType::kCos, "<I:20>x<R>"},
        {ElementType::kTan, "<I:21>x<R>"},
        {ElementType::kCot, "<I:22>x<R>"},
        {ElementType::kSec, "<I:23>x<R>"},
        {ElementType::kCosec, "<I:24>x<R>\r"},
        {ElementType::kArcsin, "<I:25>x<R>"},
        {ElementType::kArccos, "<I:26>x<R>"},
        {ElementType::kArctan, "<I:27>x<R>"},
        {ElementType::kArccot, "<I:28>x<R>"},
        {ElementType::kArcsec, "<I:29>x<R>"},
        {ElementType::kArccsc, "<I:30>x<R>\r"},
        {ElementType::kDefFunc, "<I:31>f<R>"},
        {ElementType::kLimit, "<I:32>y<R>"},
        {ElementType::kSumma, "<I:33:8F>a<R>"},
        {ElementType::kInterUnion, "<I:34:8F>b<R><I:34:9F>A<R>"},
        {ElementType::kIntegral, "<I:35:87>f<R><I:35:84>g<R>"},
        {ElementType::kVector, "<I:36:0>v<R>"},
        {ElementType::kArrow, "<I:37:2>f<R>"},
        {ElementType::kUpDownSequence, "<I:38:3>x<U>n<D><D>k<R>"},
        {ElementType::kLines, "<I:39>p<R>"},
    };
    return examples;
}

// The types that appear in the gallery: every type a request builds, and the rows and symbols.
std::set<int> Present(const MEObject& element) {
    std::set<int> types{element.GetType()};
    if (const auto* row = dynamic_cast<const MESequence*>(&element)) {
        for (int i = 0; i < row->GetCount(); ++i) types.merge(Present(*row->GetAt(i)));
    } else if (const auto* compound = dynamic_cast<const MECompound*>(&element)) {
        for (const MEObject* part :
             {compound->FirstPart(), compound->SecondPart(), compound->ThirdPart()}) {
            if (part) types.merge(Present(*part));
        }
    }
    return types;
}

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kStrokes = RGB(0, 0, 170);
constexpr int kMargin = 12;

TEST(FormulaGalleryTest, EveryElementTypeDrawnAndRecorded) {
    MESequence root(nullptr);
    for (const Example& example : Examples()) formulatest::PlayKeys(root, example.keys, nullptr);
    root.SetColor(kStrokes);

    // Every type that a request can build has its example; the two types no request builds
    // are there as well.
    const std::set<int> present = Present(root);
    for (int type = ElementType::kFirst; type <= ElementType::kLast; ++type) {
        const bool built = ElementFactory::Instance().CanBuild(type);
        const bool expected = (built && type != ElementType::kFractionAtDenominator) ||
                              type == ElementType::kSequence || type == ElementType::kSymbol;
        EXPECT_EQ(present.count(type) == 1, expected)
            << "type " << type << (expected ? " has no example in the gallery" : " is unexpected");
    }

    // Laid out and painted as the editor paints it: black text on white, the formula's strokes
    // in its colour.
    FormulaFontSet fonts;
    fonts.SetPair(MakeLogFont(u"Times New Roman", -24),
                  MakeLogFont(u"Times New Roman", -24, FW_NORMAL, true));
    RasterDeviceContext measure;
    fonts.SelectInto(measure);
    root.Measure(measure, fonts, nullptr);
    fonts.Restore();
    root.SetPosition(kMargin, kMargin);
    auto bitmap = std::make_shared<Bitmap>(root.GetWidth() + 2 * kMargin,
                                           root.GetHeight() + 2 * kMargin, kPaper);
    RasterDeviceContext dc(bitmap);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kInk);
    fonts.SelectInto(dc);
    root.CaretToStart();
    root.Draw(dc, fonts, false, false);
    fonts.Restore();
    QImage(bitmap->Data(), bitmap->Width(), bitmap->Height(), bitmap->BytesPerLine(),
           QImage::Format_RGB32)
        .save(QString::fromStdString(testsupport::TestOutputPath("formula-gallery.png")));

    // Every element left ink or strokes inside its box.
    int blank = 0;
    for (int i = 0; i < root.GetCount(); ++i) {
        const MEObject& e = *root.GetAt(i);
        if (e.GetWidth() == 0) continue;
        int marked = 0;
        for (int y = e.GetY(); y < e.GetY() + e.GetHeight(); ++y) {
            for (int x = e.GetX(); x < e.GetX() + e.GetWidth(); ++x) {
                marked += bitmap->GetPixel(x, y) != kPaper;
            }
        }
        blank += marked == 0;
    }
    EXPECT_EQ(blank, 0);

    // The whole formula goes through its record and back to the same bytes, with and without
    // layout.
    for (bool layout : {false, true}) {
        const formulatest::Bytes bytes = formulatest::Saved(root, layout);
        MemoryStream stream(bytes);
        RecordReader reader(stream);
        MESequence again(nullptr);
        ASSERT_TRUE(ElementRecord::ReadRow(reader, again, formulatest::kRecordVersion, layout));
        EXPECT_EQ(reader.Remaining(), 0);
        EXPECT_EQ(formulatest::Saved(again, layout), bytes) << layout;
        EXPECT_TRUE(again.IsEqual(root));
        EXPECT_EQ(formulatest::PrintElement(again), formulatest::PrintElement(root));
    }
}

}  // namespace
