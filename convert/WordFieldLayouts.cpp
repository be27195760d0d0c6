// EQ fields of the Word export whose code carries computed displacements: scripts, logarithms,
// the glyph forms of big operators and integrals, accents, arrows and stacked rows. Element
// sizes are pixels and font sizes points; the amounts typed are whole numbers.
#include <algorithm>
#include <cmath>
#include <string>

#include "convert/WordExport.h"
#include "formula/elements/MEArrow.h"
#include "formula/elements/MEBigOperator.h"
#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEIndex.h"
#include "formula/elements/MEInterUnion.h"
#include "formula/elements/MELogarithm.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MEPowerIndex.h"
#include "formula/elements/MEUpDownSequence.h"
#include "formula/elements/MEVector.h"
#include "formula/glyphs/FormulaFontSet.h"
#include "formula/row/MESequence.h"

namespace {

// Set for operator signs, diagonal arrows and the accents from kTilde to kBrace. Horizontal and
// vertical arrows are typed in whatever face is current.
constexpr char16_t kGlyphFace[] = u"Lucida Sans Unicode";
constexpr double kPointsPerPixel = 0.75;
// A raise by 0.75 of a size, turned into points.
constexpr double kRaise = 0.5625;
// A script starts this share of the size after its base.
constexpr double kScriptGap = 0.075;
// The most pieces a stretched accent glyph is drawn with.
constexpr int kMostGlyphPieces = 1000;
// Amounts beyond this are not displacements Word could show.
constexpr double kLargestAmount = 1.0e6;

double PointsOf(const FormulaFontSet& fonts, int entry) {
    return fonts.GetHeight(entry) * kPointsPerPixel;
}

// Truncated toward zero.
std::u16string Amount(double value) {
    // NaN would pass through clamp unchanged, and converting it to an integer is undefined, so it
    // is replaced first; infinities become 0 as well.
    if (!std::isfinite(value)) value = 0;
    // The clamp keeps the conversion in range. Fractions are dropped: 6.75 gives "6" and -2.9
    // gives "-2", so a chain of displacements can be off by up to a point per step.
    const long long whole =
        static_cast<long long>(std::clamp(value, -kLargestAmount, kLargestAmount));
    const std::string text = std::to_string(whole);
    return std::u16string(text.begin(), text.end());
}

// Whole points of a size, never 0: sizes below one point would divide by zero.
int WholeSize(double points) {
    // The upper bound is applied before the cast so a huge size cannot overflow int. 10.5 gives
    // 10, and 0.4 gives 1.
    return std::max(1, static_cast<int>(std::min(points, kLargestAmount)));
}

// A negative count gives an empty string, and a count above the limit is cut. Code that computes a
// width from the number of pieces has to apply the same limit.
std::u16string Repeated(char16_t c, int count) {
    return std::u16string(static_cast<size_t>(std::clamp(count, 0, kMostGlyphPieces)), c);
}

}  // namespace

// Moves the writing position right by this many points and draws nothing; the empty parentheses
// complete the switch. The builders below treat the line as a pen: they type a part, step back
// over it, and type the next one at a computed offset. Amounts may be negative.
void WordExport::TypeForward(WordSelection& selection, double amount) {
    selection.TypeText(u"\\d\\fo" + Amount(amount) + u"()");
}

// Moves the position left, so that what follows is drawn over or under what was already typed.
void WordExport::TypeBack(WordSelection& selection, double amount) {
    selection.TypeText(u"\\d\\ba" + Amount(amount) + u"()");
}

// Leaves its parenthesis open. The caller writes the raised content and then types the closing
// one; TypeDown has the same contract.
void WordExport::TypeUp(WordSelection& selection, double amount) {
    selection.TypeText(u"\\s\\up" + Amount(amount) + u"(");
}

void WordExport::TypeDown(WordSelection& selection, double amount) {
    selection.TypeText(u"\\s\\do" + Amount(amount) + u"(");
}

// Writes a gap and a raised exponent, with no base: the base is whatever precedes it in the line.
// That lets the named functions reuse it between their name and argument.
void WordExport::WritePowerField(WordSelection& selection, const MEObject& element) {
    const auto* power = dynamic_cast<const MEPower*>(&element);
    if (!power) return;
    WordFont& font = selection.Font();
    // Read before the size changes, because the gap and the raise depend on the size of the base,
    // and the same value is put back at the end.
    const double S = font.GetSize();
    font.SetSize(static_cast<float>(PointsOf(power->GetScriptFontSet(), 0)));
    TypeForward(selection, S * kScriptGap);
    TypeUp(selection, (power->GetAscent() - S + 3.0) * kPointsPerPixel);
    WriteFieldCode(selection, &power->Exponent());
    selection.TypeText(u")");
    font.SetSize(static_cast<float>(S));
}

void WordExport::WriteIndexField(WordSelection& selection, const MEObject& element) {
    const auto* index = dynamic_cast<const MEIndex*>(&element);
    if (!index) return;
    WordFont& font = selection.Font();
    const double S = font.GetSize();
    font.SetSize(static_cast<float>(PointsOf(index->GetScriptFontSet(), 0)));
    TypeForward(selection, S * kScriptGap);
    // The drop is a fixed 8 points, whatever the size of the base.
    selection.TypeText(u"\\s\\do8(");
    WriteFieldCode(selection, &index->Index());
    selection.TypeText(u")");
    font.SetSize(static_cast<float>(S));
}

// Both scripts in one stacked switch.
void WordExport::WritePowerIndexField(WordSelection& selection, const MEObject& element) {
    const auto* scripts = dynamic_cast<const MEPowerIndex*>(&element);
    if (!scripts) return;
    WordFont& font = selection.Font();
    const double S = font.GetSize();
    font.SetSize(static_cast<float>(PointsOf(scripts->GetScriptFontSet(), 0)));
    TypeForward(selection, S * kScriptGap);
    TypeUp(selection, (scripts->GetAscent() - S + 3.0) * kPointsPerPixel);
    WriteFieldCode(selection, &scripts->Exponent());
    // Makes the index a second element of the same \s switch. Word stacks the elements from top to
    // bottom, so the exponent has to come first.
    selection.TypeText(settings_.listSeparator);
    WriteFieldCode(selection, &scripts->Index());
    selection.TypeText(u")");
    font.SetSize(static_cast<float>(S));
}

// Writes "log", then the scripts, then the argument at full size. Each branch below opens exactly
// one \s parenthesis, which the shared code closes after the base.
void WordExport::WriteLogarithmField(WordSelection& selection, const MEObject& element) {
    const auto* logarithm = dynamic_cast<const MELogarithm*>(&element);
    if (!logarithm) return;
    WordFont& font = selection.Font();
    const double S = font.GetSize();
    selection.TypeText(u"log");
    const MEPower& power = logarithm->GetPower();
    if (power.Exponent().GetCount() > 0) {
        // Exponent and base stacked in one raised switch.
        font.SetSize(static_cast<float>(PointsOf(power.GetScriptFontSet(), 0)));
        TypeForward(selection, S * kScriptGap);
        TypeUp(selection, (power.GetAscent() - S) * kPointsPerPixel);
        WriteFieldCode(selection, &power.Exponent());
        // With exponent 2 and base 3 the switch holds (2;3), so the two scripts share one
        // horizontal position instead of following each other.
        selection.TypeText(settings_.listSeparator);
    } else {
        selection.TypeText(u"\\s\\do8(");
    }
    // Set again in both cases: the exponent used the power's font set, while the base takes its
    // size from the logarithm's own.
    font.SetSize(static_cast<float>(PointsOf(logarithm->GetScriptFontSet(), 0)));
    WriteFieldCode(selection, &logarithm->GetBase());
    selection.TypeText(u")");
    font.SetSize(static_cast<float>(S));
    WriteFieldCode(selection, &logarithm->GetArgument());
}

void WordExport::WriteInterUnionField(WordSelection& selection, const MEObject& element) {
    if (const auto* op = dynamic_cast<const MEBigOperator*>(&element)) {
        WriteGlyphOperator(selection, *op, false);
    }
}

void WordExport::WriteIntegralGlyphField(WordSelection& selection, const MEObject& element) {
    if (const auto* op = dynamic_cast<const MEBigOperator*>(&element)) {
        WriteGlyphOperator(selection, *op, true);
    }
}

// Builds an operator from a large glyph and limits moved into place. Centred limits are typed
// first and the sign last; otherwise the sign comes first and the limits follow on its right. In
// both cases the position ends past the widest part, where the operand starts. Widths and offsets
// are in pixels and are converted as they are typed.
void WordExport::WriteGlyphOperator(WordSelection& selection, const MEBigOperator& op,
                                    bool integral) {
    WordFont& font = selection.Font();
    const double S = font.GetSize();
    const uint16_t style = op.GetStyle();
    const bool lower = style & MEBigOperator::kLowerLimit;
    const bool upper = style & MEBigOperator::kUpperLimit;
    const bool centred = style & MEBigOperator::kCentredLimits;
    const MEBigOperator::SignInfo sign = op.GetSignInfo();
    const double W = sign.width;
    // A missing limit counts as width 0, so the step back over it further down is 0 too and the
    // position stays right.
    const double wl = lower ? op.LowerLimit().GetWidth() : 0;
    const double wu = upper ? op.UpperLimit().GetWidth() : 0;

    // Types the sign at an enlarged size: twice S for integrals, 1.5 times and bold for a union,
    // 1.2 times for the rest. Face and size are reset afterwards, so it can be called before or
    // after the limits. Bold is read and restored for the non-integral signs, as integrals leave
    // it alone.
    const auto typeSign = [&] {
        const std::u16string keptName = font.GetName();
        const int32_t keptBold = integral ? 0 : font.GetBold();
        font.SetName(kGlyphFace);
        if (integral) {
            font.SetSize(static_cast<float>(S * 2.0));
        } else if (style & MEInterUnion::kUnionSign) {
            font.SetSize(static_cast<float>(S * 1.5));
            font.SetBold(1);
        } else {
            font.SetSize(static_cast<float>(S * 1.2));
        }
        TypeFieldText(selection, sign.sign);
        font.SetName(keptName);
        font.SetSize(static_cast<float>(S));
        if (!integral) font.SetBold(keptBold);
    };

    double d0 = 0, dU = 0, dS = 0, T = 0;
    if (centred) {
        // d0, dU and dS are the left edges of lower limit, upper limit and sign, chosen so that
        // all three share one centre. With W = 30, wl = 10 and wu = 20, d0 is max(0, 5, 10) = 10,
        // dU is 5 and dS is 0: the parts span 10 to 20, 5 to 25 and 0 to 30, all centred on 15. T
        // is the full width, 30.
        d0 = std::max({0.0, (wu - wl) * 0.5, (W - wl) * 0.5});
        dU = d0 + (wl - wu) * 0.5;
        dS = d0 + (wl - W) * 0.5;
        T = std::max({W, wl, wu});
    } else {
        // The sign has to be typed first here, since the limits start at its right edge; the three
        // offsets stay 0.
        typeSign();
        T = std::max(wl, wu) + W;
    }
    if (lower || upper) {
        TypeForward(selection, d0 * kPointsPerPixel);
        // A sign height of 48 gives hS = 32 and k = 24 points. Centred limits go down 24 and up
        // 36; limits at the side use half, down 12 and up 18.
        const int hS = static_cast<int>(op.GetSignFontSet().GetHeight(1) / 1.5);
        font.SetSize(static_cast<float>(PointsOf(op.GetLimitFontSet(), 1)));
        int k = static_cast<int>(hS * kPointsPerPixel);
        if (!centred) k = static_cast<int>(k * 0.5);
        if (lower) {
            TypeDown(selection, k);
            WriteFieldCode(selection, &op.LowerLimit());
            selection.TypeText(u")");
        }
        // Returns to the left edge of the lower limit. The next step moves from d0 to dU, which is
        // a negative amount when the upper limit is the wider one.
        TypeBack(selection, wl * kPointsPerPixel);
        TypeForward(selection, (dU - d0) * kPointsPerPixel);
        if (upper) {
            TypeUp(selection, k * 1.5);
            WriteFieldCode(selection, &op.UpperLimit());
            selection.TypeText(u")");
        }
        // Returns to the left edge of the upper limit, which is the starting point the remaining
        // steps count from.
        TypeBack(selection, wu * kPointsPerPixel);
    }
    if (centred) {
        // Goes from the upper limit's edge to the sign's. With no limits at all the widths are 0,
        // both offsets are W / 2 less what centring takes away, and the sign is moved by dS - dU.
        TypeForward(selection, (dS - dU) * kPointsPerPixel);
        font.SetSize(static_cast<float>(S));
        typeSign();
    }
    // Moves from the end of the sign to the end of the whole operator. Beside the sign, dS is 0
    // and T - W is the width of the wider limit: for limits of 10 and 20 pixels that is 20, or 15
    // points.
    TypeForward(selection, (T - (W + dS)) * kPointsPerPixel);
    font.SetSize(static_cast<float>(S));
    if (style & MEBigOperator::kBody) WriteFieldCode(selection, &op.Body());
}

namespace {

// Heads on both sides win over any vertical head. One side combined with top or bottom gives a
// diagonal, where top is tested before bottom. Without heads the result is empty, and
// WriteArrowField then writes nothing, not even the rows.
std::u16string ArrowGlyph(uint16_t style) {
    const bool left = style & MEArrow::kHeadLeft;
    const bool right = style & MEArrow::kHeadRight;
    const bool up = style & MEArrow::kHeadTop;
    const bool down = style & MEArrow::kHeadBottom;
    if (left && right) return u"\u2194";
    if (left) return up ? u"\u2196" : down ? u"\u2199" : u"\u2190";
    if (right) return up ? u"\u2197" : down ? u"\u2198" : u"\u2192";
    if (up && down) return u"\u2195";
    if (up) return u"\u2191";
    if (down) return u"\u2193";
    return u"";
}

}  // namespace

// Scales one arrow character until it is as wide as the arrow, then hands over by direction.
// Horizontal and diagonal arrows place their rows with displacements; the remaining ones just type
// rows and glyph side by side.
void WordExport::WriteArrowField(WordSelection& selection, const MEObject& element) {
    const auto* arrow = dynamic_cast<const MEArrow*>(&element);
    if (!arrow) return;
    const uint16_t style = arrow->GetStyle();
    const std::u16string glyph = ArrowGlyph(style);
    if (glyph.empty()) return;
    WordFont& font = selection.Font();
    const double S = font.GetSize();
    const double sz = PointsOf(arrow->GetScriptFontSet(), 0);
    const int wt = std::max(arrow->FirstRow().GetWidth(), arrow->SecondRow().GetWidth());
    int length = 0, span = 0;
    arrow->GetArrowSize(length, span);
    const int n = WholeSize(S);
    // The glyph has to span the arrow's own length plus the wider row. With S = 12, a length of 40
    // and a row of 20, r is 5, so gw is 60 pixels and the font size gs is 60 points. For a
    // fractional S, n is the truncated size, while gs still scales the exact one.
    const double r = (static_cast<double>(length) + wt) / n;
    const int gw = static_cast<int>(std::clamp(n * r, -kLargestAmount, kLargestAmount));
    const double gs = r * S;

    if (arrow->IsRisingDiagonal() || arrow->IsFallingDiagonal()) {
        // A diagonal is drawn at twice the size, and gw is doubled with it so that the row offsets
        // still match the glyph.
        WriteDiagonalArrow(selection, *arrow, S, sz, glyph, gw * 2, gs * 2);
    } else if (arrow->IsHorizontal()) {
        WriteHorizontalArrow(selection, *arrow, S, sz, glyph, gw, gs);
    } else {
        // Changes the size to gs and leaves it there, so each row typed after the glyph has to set
        // sz again.
        const auto typeGlyph = [&] {
            font.SetSize(static_cast<float>(gs));
            selection.TypeText(glyph);
        };
        // Two rows stand on either side of the glyph, the first before it. A single row follows
        // the glyph with kFarSide set and precedes it otherwise.
        if (style & MEArrow::kTwoRows) {
            font.SetSize(static_cast<float>(sz));
            WriteFieldCode(selection, &arrow->FirstRow());
            typeGlyph();
            font.SetSize(static_cast<float>(sz));
            WriteFieldCode(selection, &arrow->SecondRow());
        } else if (style & MEArrow::kFarSide) {
            typeGlyph();
            font.SetSize(static_cast<float>(sz));
            WriteFieldCode(selection, &arrow->FirstRow());
        } else {
            font.SetSize(static_cast<float>(sz));
            WriteFieldCode(selection, &arrow->FirstRow());
            typeGlyph();
        }
        font.SetSize(static_cast<float>(S));
    }
}

// Types the glyph, then steps back over it to place each row above or below the shaft, and finally
// moves right by what is left, e. Width gw is in pixels and the size gs in points.
void WordExport::WriteDiagonalArrow(WordSelection& selection, const MEArrow& arrow, double S,
                                    double sz, std::u16string_view glyph, int gw, double gs) {
    WordFont& font = selection.Font();
    const uint16_t style = arrow.GetStyle();
    const std::u16string keptName = font.GetName();
    font.SetSize(static_cast<float>(gs));
    font.SetName(kGlyphFace);
    selection.TypeText(glyph);
    font.SetName(keptName);
    font.SetSize(static_cast<float>(sz));
    const double w1 = arrow.FirstRow().GetWidth(), h1 = arrow.FirstRow().GetHeight();
    const double w2 = arrow.SecondRow().GetWidth(), h2 = arrow.SecondRow().GetHeight();
    const int hw = gw / 2;
    // The free space on each side when the first row is centred in one half of the glyph. With gw
    // = 120 and w1 = 20, hw is 60 and off is 20.
    const double off = (hw - w1) * 0.5;
    const bool rising = arrow.IsRisingDiagonal();
    // One row placed back from the glyph's end and raised.
    const auto row = [&](const MESequence& text, double back, double raise) {
        TypeBack(selection, back * kPointsPerPixel);
        TypeUp(selection, raise);
        WriteFieldCode(selection, &text);
        selection.TypeText(u")");
    };
    // Already in points, since kRaise includes the conversion; a size of 120 gives 67.5.
    const double high = gs * kRaise;
    double e = 0;
    if (style & MEArrow::kTwoRows) {
        if (rising) {
            row(arrow.FirstRow(), hw + w1 + off, high);
            row(arrow.SecondRow(), w1 + off, (gs * 0.75 - h1) * kPointsPerPixel);
            e = off;
        } else {
            row(arrow.FirstRow(), w1 + off, high);
            row(arrow.SecondRow(), w2 + hw + off, (gs * 0.75 - h2) * kPointsPerPixel);
            e = hw + off;
        }
    } else if (style & MEArrow::kFarSide) {
        // The far side lies below the shaft: to the right under a rising arrow, to the left under
        // a falling one. The raise is reduced by the row's height, so a taller row sits lower.
        if (rising) {
            row(arrow.FirstRow(), w1 + off, (gs * 0.75 - h1) * kPointsPerPixel);
            e = off;
        } else {
            row(arrow.FirstRow(), w1 + hw + off, (gs * 0.75 - h1) * kPointsPerPixel);
            e = hw + off;
        }
    } else if (rising) {
        // Above a rising arrow the free space is at the left. With gw = 120 and w1 = 20, stepping
        // back 100 puts the row at 20 to 40, the middle of the left half, and e = 80 returns to
        // the glyph's end at 120.
        row(arrow.FirstRow(), w1 + hw + off, high);
        e = hw + off;
    } else {
        // Above a falling arrow the row belongs to the right half: back 40 puts it at 80 to 100,
        // and e = 20 leads to 120.
        row(arrow.FirstRow(), w1 + off, high);
        e = off;
    }
    font.SetSize(static_cast<float>(S));
    TypeForward(selection, e * kPointsPerPixel);
}

// Types the glyph and steps back to centre the rows over or under it. The glyph keeps the current
// face, unlike a diagonal one.
void WordExport::WriteHorizontalArrow(WordSelection& selection, const MEArrow& arrow, double S,
                                      double sz, std::u16string_view glyph, int gw, double gs) {
    WordFont& font = selection.Font();
    const uint16_t style = arrow.GetStyle();
    font.SetSize(static_cast<float>(gs));
    selection.TypeText(glyph);
    font.SetSize(static_cast<float>(sz));
    const double w1 = arrow.FirstRow().GetWidth(), h1 = arrow.FirstRow().GetHeight();
    const double w2 = arrow.SecondRow().GetWidth(), h2 = arrow.SecondRow().GetHeight();
    double e = 0;
    if (style & MEArrow::kTwoRows) {
        const double a = (gw - w1) * 0.5;
        const double b = (gw - w2) * 0.5;
        // Starts the first row at a. The next step back, w2 + b - a, is counted from that row's
        // end and arrives at b: with gw = 60, w1 = 20 and w2 = 40, a is 20 and b is 10, so the
        // position goes from 40 back by 30 to 10.
        TypeBack(selection, (w1 + a) * kPointsPerPixel);
        TypeUp(selection, gs * kRaise);
        WriteFieldCode(selection, &arrow.FirstRow());
        selection.TypeText(u")");
        TypeBack(selection, (w2 + b - a) * kPointsPerPixel);
        TypeDown(selection, (h2 - gs * 0.25) * kPointsPerPixel);
        WriteFieldCode(selection, &arrow.SecondRow());
        selection.TypeText(u")");
        e = a + b;
    } else {
        // With gw = 60 and w1 = 20, c is 20: the row starts at 20, ends at 40, and the closing
        // move of c returns to the glyph's end at 60.
        const double c = (gw - w1) * 0.5;
        TypeBack(selection, (w1 + c) * kPointsPerPixel);
        if (style & MEArrow::kFarSide) {
            // Lowers the row by its own height less a quarter of the glyph size: for h1 = 20 and
            // gs = 60 that is 5 pixels, typed as 3 points.
            TypeDown(selection, (h1 - gs * 0.25) * kPointsPerPixel);
        } else {
            TypeUp(selection, gs * kRaise);
        }
        WriteFieldCode(selection, &arrow.FirstRow());
        selection.TypeText(u")");
        e = c;
    }
    font.SetSize(static_cast<float>(S));
    TypeForward(selection, e * kPointsPerPixel);
}

// Types the accent first and the row after it, stepping back in between so that both share a
// centre. The code depends on the order of the MEVector constants: it compares kinds with
// kThreeDots, kTilde and kBrace and counts dots from kOneDot.
void WordExport::WriteVectorField(WordSelection& selection, const MEObject& element) {
    const auto* vector = dynamic_cast<const MEVector*>(&element);
    if (!vector) return;
    const int m = vector->GetKind() & ~MEVector::kBelow;
    const bool below = vector->GetKind() & MEVector::kBelow;
    const MESequence& row = vector->Content();
    if (m > MEVector::kThreeDots) {
        // No accent to place: the row alone.
        WriteFieldCode(selection, &row);
        return;
    }
    WordFont& font = selection.Font();
    const double S = font.GetSize();
    const std::u16string keptName = font.GetName();
    const int w = row.GetWidth();
    const double h = row.GetHeight();
    // Never 0: sizes below 1.34 points would divide by zero.
    const int u = std::max(1, static_cast<int>(std::min(S * 0.75, kLargestAmount)));

    // A holds an accent made of one string; B and C are the left and right halves of a brace. gw
    // is the accent's width in pixels and gs its font size, both preset for kinds that need no
    // scaling.
    std::u16string A, B, C;
    int gw = w;
    double gs = S;
    switch (m) {
        case MEVector::kRightArrow:
        case MEVector::kLeftArrow:
        case MEVector::kLeftRightArrow:
        case MEVector::kDoubleBar:
        case MEVector::kTilde:
        case MEVector::kHat: {
            A = m == MEVector::kRightArrow       ? u"\u2192"
                : m == MEVector::kLeftArrow      ? u"\u2190"
                : m == MEVector::kLeftRightArrow ? u"\u2194"
                : m == MEVector::kDoubleBar      ? u"\u2550"
                : m == MEVector::kTilde          ? u"\u223D"
                : below                          ? u"\u22C1"
                                                 : u"\u22C0";
            // One character is scaled to the row's width: for w = 60 and S = 12, r is 5 and the
            // font size becomes 60.
            const int n = WholeSize(S);
            const double r = static_cast<double>(w) / n;
            gw = static_cast<int>(n * r);
            gs = r * S;
            break;
        }
        case MEVector::kOneDot:
        case MEVector::kTwoDots:
        case MEVector::kThreeDots:
            A = Repeated(u'\u00B7', m - MEVector::kOneDot + 1);
            // Dots are not stretched, so their width comes from the element and not from the row.
            gw = vector->GetGlyphSize().first;
            break;
        case MEVector::kBracket: {
            // Counts the line pieces between the two corners. With u = 9 and w = 100, n is 5 and
            // gw is 2 * (18 + 45) = 126. The width uses the same limit as Repeated, so it matches
            // the pieces really typed.
            const int n = w / (2 * u);
            A = below ? u"\u2570" + Repeated(u'\u2500', n) + u"\u256F"
                      : u"\u256D" + Repeated(u'\u2500', n) + u"\u256E";
            gw = 2 * (2 * u + std::min(n, kMostGlyphPieces) * u);
            break;
        }
        case MEVector::kBrace: {
            const int n = w / (4 * u);
            // Each half gets half the pieces, rounded up, so that both are equally long. With u =
            // 9 and w = 100, n is 2, j is 1 and gw is (36 + 18) * 1.5 = 81.
            const int j = std::min((n + 1) / 2, kMostGlyphPieces);
            const std::u16string line = Repeated(u'\u2500', j);
            B = below ? u"\u2570" + line + u"\u256E" : u"\u256D" + line + u"\u256F";
            C = below ? u"\u256D" + line + u"\u256F" : u"\u2570" + line + u"\u256E";
            gw = static_cast<int>((4.0 * u + 2.0 * j * u) * 1.5);
            break;
        }
        default:
            break;
    }
    const int d = (gw - w) / 2;
    // An accent narrower than the row is moved right by half the difference: for gw = 81 and w =
    // 100, d is -9 and the move is 6 points.
    if (d < 0) TypeForward(selection, -d * kPointsPerPixel);
    // Word's \x switch draws the bar at the row's own width, so nothing needs scaling. This return
    // comes before size and face are changed and has nothing to restore.
    if (m == MEVector::kBar) {
        selection.TypeText(below ? u"\\x\\bo(" : u"\\x\\to(");
        WriteFieldCode(selection, &row);
        selection.TypeText(u")");
        return;
    }
    font.SetSize(static_cast<float>(gs));
    if (m >= MEVector::kTilde && m <= MEVector::kBrace) font.SetName(kGlyphFace);
    // Opens the raised or lowered switch; the parenthesis is closed by the one appended to the
    // accent's text.
    const auto shifted = [&](double amount) {
        if (below) {
            TypeDown(selection, amount);
        } else {
            TypeUp(selection, amount);
        }
    };
    if (m == MEVector::kBrace) {
        // Used for both halves, so they lie at the same height. Above the row the shift follows
        // the row's height: 40 pixels give 22.5 points.
        const double q = below ? gs * 2 * kRaise : h * kRaise;
        shifted(q);
        selection.TypeText(B + u")");
        TypeBack(selection, u * 1.3333333333333333);
        shifted(q);
        selection.TypeText(C + u")");
    } else {
        shifted(below ? gs * (m == MEVector::kBracket ? 2 : 1) * kRaise : h * kRaise);
        selection.TypeText(A + u")");
    }
    font.SetSize(static_cast<float>(S));
    font.SetName(keptName);
    // Steps back from the accent's end to where the row starts. With gw = 126 and w = 100, d is
    // 13: back 113 leads to 13, the row fills 13 to 113, and the last move of d ends at 126.
    TypeBack(selection, (w + d) * kPointsPerPixel);
    WriteFieldCode(selection, &row);
    TypeForward(selection, d * kPointsPerPixel);
}

// Types the upper row, the lower row and the main row in that order, stepping back between them so
// that all three share a centre. The full size returns before the main row.
void WordExport::WriteUpDownSequenceField(WordSelection& selection, const MEObject& element) {
    const auto* stacked = dynamic_cast<const MEUpDownSequence*>(&element);
    if (!stacked) return;
    WordFont& font = selection.Font();
    const double S = font.GetSize();
    const uint16_t style = stacked->GetStyle();
    const double wm = stacked->MainRow().GetWidth();
    const double hm = stacked->MainRow().GetHeight();
    const double wa = stacked->UpperRow().GetWidth();
    const double wb = stacked->LowerRow().GetWidth();
    // Negative when the main row is the widest, and the scripts then start further in. With wm =
    // 60, wa = 20 and wb = 40, e1 and e2 are both -10, so the upper row starts at 20 and ends at
    // 40.
    const double e1 = (std::max(wa, wb) - wm) * 0.5;
    if (e1 < 0) TypeForward(selection, -e1 * kPointsPerPixel);
    const double e2 = (wa - wb) * 0.5;
    if (e2 < 0) TypeForward(selection, -e2 * kPointsPerPixel);
    font.SetSize(static_cast<float>(PointsOf(*stacked->GetLimitFontSet(), 1)));
    // The main row's height in points is used both for raising and for lowering; it is bounded
    // before the cast to int.
    const int k = static_cast<int>(std::min(hm * kPointsPerPixel, kLargestAmount));
    if (style & MEUpDownSequence::kUpper) {
        TypeUp(selection, k);
        WriteFieldCode(selection, &stacked->UpperRow());
        selection.TypeText(u")");
    }
    // Leads from the upper row's end to the lower row's start. In the example that is back 30,
    // from 40 to 10, and the lower row then fills 10 to 50.
    TypeBack(selection, (wb + e2) * kPointsPerPixel);
    if (style & MEUpDownSequence::kLower) {
        TypeDown(selection, k);
        WriteFieldCode(selection, &stacked->LowerRow());
        selection.TypeText(u")");
    }
    font.SetSize(static_cast<float>(S));
    // Half of wb plus half of wm, counted from the lower row's end. In the example it is 50, which
    // brings the main row to 0.
    TypeBack(selection, ((wb - wm) * 0.5 + wm) * kPointsPerPixel);
    WriteFieldCode(selection, &stacked->MainRow());
    // Leaves room for scripts that stick out past the main row. Each term is at least 3 pixels, so
    // some space follows even when nothing sticks out.
    TypeForward(selection, (std::max(e1, 3.0) + std::max(e2, 3.0)) * kPointsPerPixel);
}
