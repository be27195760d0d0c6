// A formula as a screen without antialiasing shows it at 12 points: every "=" keeps both bars,
// also in the limits drawn smaller, and every symbol leaves ink.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <vector>

#include "formula/frame/MECompound.h"
#include "formula/row/MESymbol.h"
#include "platform/RasterDeviceContext.h"
#include "support/InkPieces.h"
#include "support/SampleFormula.h"
#include "support/TestOutput.h"

namespace {

using platformtest::InkIn;

// Added on each side of the bitmap and used as the drawing origin, so the bitmap is 24 px wider
// and higher than the formula.
constexpr int kMargin = 12;
// The enlarged copy shows each pixel as a square.
constexpr int kEnlarged = 4;

// Walks the tree depth first and appends each symbol in the order met. The pointers are borrowed
// from the tree, so it must outlive the vector; an element of any other kind is passed over.
void CollectSymbols(const MEObject& element, std::vector<const MESymbol*>& symbols) {
    if (const auto* symbol = dynamic_cast<const MESymbol*>(&element)) {
        symbols.push_back(symbol);
    } else if (const auto* row = dynamic_cast<const MESequence*>(&element)) {
        for (int i = 0; i < row->GetCount(); ++i) CollectSymbols(*row->GetAt(i), symbols);
    } else if (const auto* compound = dynamic_cast<const MECompound*>(&element)) {
        for (const MEObject* part :
             {compound->FirstPart(), compound->SecondPart(), compound->ThirdPart()}) {
            // A compound need not have all three parts; an absent one is null.
            if (part) CollectSymbols(*part, symbols);
        }
    }
}

TEST(FormulaScreenTest, ScriptsAndLimitsKeepTheirStrokesAt12Points) {
    platformtest::SampleFormula formula;
    auto bitmap = std::make_shared<Bitmap>(formula.root->GetWidth() + 2 * kMargin,
                                           formula.root->GetHeight() + 2 * kMargin);
    RasterDeviceContext dc(bitmap);
    formula.Draw(dc, kMargin, kMargin);

    // QImage wraps the bitmap's memory without copying it, so the bitmap has to stay alive as long
    // as the image is used.
    const QImage image(bitmap->Data(), bitmap->Width(), bitmap->Height(), bitmap->BytesPerLine(),
                       QImage::Format_RGB32);
    EXPECT_TRUE(
        image.save(QString::fromStdString(testsupport::TestOutputPath("formula-12pt.png"))));
    EXPECT_TRUE(image.scaled(image.size() * kEnlarged)
                    .save(QString::fromStdString(
                        testsupport::TestOutputPath("formula-12pt-enlarged.png"))));

    std::vector<const MESymbol*> symbols;
    CollectSymbols(*formula.root, symbols);
    int equals = 0;
    for (const MESymbol* symbol : symbols) {
        // The positions serve as bitmap pixels with no margin added, so they must already include
        // the origin given to Draw.
        const RECT box{symbol->GetX(), symbol->GetY(), symbol->GetX() + symbol->GetWidth(),
                       symbol->GetY() + symbol->GetHeight()};
        // A symbol without width or height has no area in which ink could be expected.
        if (box.IsEmpty()) continue;
        platformtest::Ink ink = InkIn(*bitmap, box);
        EXPECT_FALSE(ink.pieces.empty()) << "no ink for code " << int(symbol->GetCode());
        if (symbol->GetCode() == u'=') {
            ++equals;
            // Pieces cut by the box's sides belong to the neighbours.
            std::erase_if(ink.pieces, [&](const platformtest::Piece& p) {
                // Piece coordinates count from the box's left side and the right edge is
                // exclusive: in a box 9 px wide, a piece ending at its last column has right == 9.
                return p.left == 0 || p.right == ink.width;
            });
            EXPECT_TRUE(platformtest::TwoSeparateBars(ink))
                << "'=' " << box.Height() << " px high has " << ink.pieces.size() << " pieces";
        }
    }
    // Without this count the test would also pass if the walk found no "=" at all.
    EXPECT_EQ(equals, 2) << "the formula's own '=' and the one in the sum's lower limit";
}

}  // namespace
