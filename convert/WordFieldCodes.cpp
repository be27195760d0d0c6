// EQ fields of the Word export: inserting the field, the dispatch by element type, and the
// field codes of the element kinds whose code is plain text.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "convert/WordExport.h"
#include "convert/WordSymbolFaces.h"
#include "document/objects/FormulaObject.h"
#include "formula/elements/MEAbs.h"
#include "formula/elements/MEBigOperator.h"
#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEDefFunc.h"
#include "formula/elements/MEFraction.h"
#include "formula/elements/MEIntegral.h"
#include "formula/elements/MEInterUnion.h"
#include "formula/elements/MELimit.h"
#include "formula/elements/MELines.h"
#include "formula/elements/MEMatrix.h"
#include "formula/elements/MENRoot.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MERoot.h"
#include "formula/elements/MESpecialLogarithm.h"
#include "formula/elements/MESystem.h"
#include "formula/elements/METrigFunc.h"
#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"

namespace {

constexpr char16_t kTimes[] = u"Times New Roman";
constexpr const char16_t* kSymbolFace = WordSymbolFaces::kSymbol;
// A pixel is 72/96 of a point, so a font height of 16 pixels becomes 12 points.
constexpr float kPointsPerPixel = 0.75f;
// With this style bit clear, WriteLimitsAndOperand adds the \in switch, which makes Word set the
// limits beside the sign instead of above and below it.
constexpr uint16_t kCentredLimits = MEBigOperator::kCentredLimits;

using Builder = void (WordExport::*)(WordSelection&, const MEObject&);

// Maps a run of type codes, both ends included, to the method that writes them; a single code has
// first equal to last. WriteFieldCode takes the first entry that matches, so the runs must not
// overlap, and a new type code placed inside an existing run goes to that run's builder without
// any change here.
struct BuilderEntry {
    int first;
    int last;
    Builder build;
};

namespace T = ElementType;
using W = WordExport;

// The builder of every type code that writes something; the codes not listed write nothing.
constexpr BuilderEntry kBuilders[] = {
    {T::kFraction, T::kFraction, &W::WriteFractionField},
    {T::kPower, T::kPower, &W::WritePowerField},
    {T::kIndex, T::kIndex, &W::WriteIndexField},
    {T::kPowerIndex, T::kPowerIndex, &W::WritePowerIndexField},
    {T::kRoot, T::kRoot, &W::WriteRootField},
    {T::kNRoot, T::kNRoot, &W::WriteNRootField},
    {T::kBrackets, T::kBrackets, &W::WriteBracketsField},
    {T::kAbs, T::kAbs, &W::WriteAbsField},
    {T::kSystem, T::kSystemBracket, &W::WriteSystemField},
    {T::kMatrix, T::kMatrix, &W::WriteMatrixField},
    {T::kSequence, T::kSequence, &W::WriteSequenceField},
    {T::kSymbol, T::kSymbol, &W::WriteSymbolField},
    {T::kLogarithm, T::kLogarithm, &W::WriteLogarithmField},
    {T::kLog, T::kLn, &W::WriteSpecLogarithmField},
    {T::kSin, T::kArccsc, &W::WriteTrigFunctionField},
    {T::kDefFunc, T::kDefFunc, &W::WriteUserFunctionField},
    {T::kLimit, T::kLimit, &W::WriteLimitField},
    {T::kSumma, T::kSumma, &W::WriteSumField},
    {T::kInterUnion, T::kInterUnion, &W::WriteBigOperatorField},
    {T::kIntegral, T::kIntegral, &W::WriteIntegralField},
    {T::kVector, T::kVector, &W::WriteVectorField},
    {T::kArrow, T::kArrow, &W::WriteArrowField},
    {T::kUpDownSequence, T::kUpDownSequence, &W::WriteUpDownSequenceField},
    {T::kLines, T::kLines, &W::WriteLinesField},
};

// Font sets measure in pixels while Word's font size is in points, so each size taken from a set
// passes through here before SetSize. A height of 20 gives 15 points.
float PointsOf(const FormulaFontSet& fonts, int entry) {
    return static_cast<float>(fonts.GetHeight(entry)) * kPointsPerPixel;
}

// Letters outside A-Z and a-z, such as Greek or accented ones, fail this test and so get no italic
// toggle in the plain style.
bool IsAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A symbol as typed: its text, the face it is shown in, and whether italic is toggled for it.
struct TypedSymbol {
    // Already escaped for the field, so it must go to TypeText directly; TypeFieldText would
    // double the backslashes.
    std::u16string text;
    std::u16string face;
    bool toggleItalic = false;
};

// Works in two steps: the symbol's code is first recoded where a recoding table has an entry, then
// the style picks the face and, for some styles, a fixed character. The separator is needed
// because the resulting character is escaped here, after both steps.
TypedSymbol SymbolAsTyped(char16_t code, int style, std::u16string_view separator) {
    TypedSymbol typed;
    // Decided from the code and style as passed in, before the steps below change them. A
    // face-by-code letter that is recoded and turned into the plain style therefore does not
    // become italic.
    typed.toggleItalic = (style == MESymbol::kStylePlain && IsAsciiLetter(code)) ||
                         style == MESymbol::kStyleImaginaryUnit || style == MESymbol::kStyleEuler;
    std::u16string face = kTimes;
    char16_t shown = code;
    // The square is handled as face-by-code U+220E. If the recoding table has that code, its face
    // is used; if not, the symbol ends in the Lucida Sans Unicode branch of the switch.
    if (style == MESymbol::kStyleSquare) {
        style = MESymbol::kStyleFaceByCode;
        shown = code = u'\u220E';
    }
    if (style == MESymbol::kStylePlain) {
        // The mathematical minus U+2212 is typed as an ASCII hyphen and stays in Times; this test
        // comes before the table, so a table entry for that code would have no effect.
        if (code == u'\u2212') {
            shown = u'-';
        } else if (const WordSymbolFaces::Recoding* r = WordSymbolFaces::PlainRecoding(code)) {
            shown = r->code;
            face = r->face;
        }
    } else if (style == MESymbol::kStyleFaceByCode) {
        if (const WordSymbolFaces::Recoding* r = WordSymbolFaces::FaceByCodeRecoding(code)) {
            shown = r->code;
            face = r->face;
            // Turning the style into plain makes the switch take the face just read from the
            // table. Left as face-by-code, the switch would choose a face by the new character and
            // ignore the table's.
            style = MESymbol::kStylePlain;
        }
    }
    switch (style) {
        case MESymbol::kStylePlain:
            typed.face = face;
            break;
        case MESymbol::kStylePlusMinus:
            shown = u'\u00B1';
            typed.face = kTimes;
            break;
        case MESymbol::kStyleImaginaryUnit:
            shown = u'i';
            typed.face = kTimes;
            break;
        case MESymbol::kStylePi:
            // The letter p belongs together with the symbol face, where it is drawn as pi; in a
            // text face it would stay a p.
            shown = u'p';
            typed.face = kSymbolFace;
            break;
        case MESymbol::kStyleEuler:
            shown = u'e';
            typed.face = kTimes;
            break;
        case MESymbol::kStyleGreek:
            // The code is typed unchanged, so the Greek shape comes from the face alone. The
            // Fraktur and double-struck styles below work the same way.
            typed.face = kSymbolFace;
            break;
        case MESymbol::kStyleFaceByCode:
            // Reached by codes the table did not recode. Parentheses and the multiplication sign
            // stay in Times, since face still holds its initial value here.
            if (shown == u'(' || shown == u')' || shown == u'\u00D7') {
                typed.face = face;
            } else if (shown == u'D' || shown == u'h') {
                typed.face = u"MT Extra";
            } else {
                typed.face = u"Lucida Sans Unicode";
            }
            break;
        case MESymbol::kStyleFraktur:
            typed.face = u"Euclid Fraktur";
            break;
        case MESymbol::kStyleDoubleStruck:
            typed.face = u"Euclid Math Two";
            break;
        case MESymbol::kStylePrime:
            shown = u'\'';
            typed.face = kTimes;
            break;
        // A style not listed above keeps its code as it is and is shown in Times.
        default:
            typed.face = kTimes;
            break;
    }
    // Escaping comes last so that a recoding or fixed character that yields a backslash, a
    // parenthesis or the separator is covered too. The length 1 is given because shown is a lone
    // character without a terminator.
    typed.text = EscapeFieldText(std::u16string_view(&shown, 1), separator);
    return typed;
}

}  // namespace

// Puts a backslash before the characters that the EQ syntax would otherwise read as its own: the
// backslash, both parentheses and the list separator. With ";" as separator, "f(a;b)" becomes
// "f\(a\;b\)". Use it for content, never for switches, whose backslashes and parentheses must stay
// bare.
std::u16string EscapeFieldText(std::u16string_view text, std::u16string_view separator) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // The empty check is needed because an empty separator would equal the empty substring at
        // every position and put a backslash before each character. Near the end substr returns
        // what is left, so a longer separator simply fails to match.
        const bool isSeparator =
            !separator.empty() && text.substr(i, separator.size()) == separator;
        if (c == u'\\' || c == u'(' || c == u')' || isSeparator) out += u'\\';
        out += c;
    }
    return out;
}

// For text that is content, such as function names. The builders send switches, their parentheses
// and the separators between arguments straight to TypeText, since those must reach Word
// unescaped.
void WordExport::TypeFieldText(WordSelection& selection, std::u16string_view text) {
    if (!text.empty()) selection.TypeText(EscapeFieldText(text, settings_.listSeparator));
}

// Inserts the formula either as a picture or as an EQ field. For a field, the order is fixed: set
// the format, create the field, type its code from the root row down, update it, then leave it and
// restore the language.
void WordExport::ExportFormulaObject(WordApplication& application, WordSelection& selection,
                                     Editor::FormulaObject& formula) {
    // This return comes before the keyboard is switched, so it has nothing to restore. A return
    // added further down would have to set the configured language back.
    if (settings_.mode != kFieldsMode) {
        InsertObjectPicture(selection, formula);
        return;
    }
    WordFields& fields = selection.Fields();
    application.Keyboard(kEnglishLanguage);
    // Both are zeroed first, so a value the formula does not fill in is zero and not
    // indeterminate.
    LOGFONTW font{};
    formula.GetFont(&font);
    COLORREF color = 0;
    formula.GetColor(&color);
    ApplyRunFont(selection, font, color);
    // Typed after ApplyRunFont and before the field is added, so the character in front of the
    // field already has the formula's font and colour.
    selection.TypeText(u" x");
    fields.Add();
    selection.TypeText(u"EQ ");
    WriteFieldCode(selection, formula.GetRootRow());
    // Word lays out the equation from the code as it stands now, so this must follow the last
    // character of the code.
    fields.Update();
    // Out of the field, over it, and the "x" that carried the formula's format is taken away.
    selection.MoveRight();
    selection.MoveLeft();
    selection.TypeBackspace();
    selection.MoveRight();
    application.Keyboard(settings_.languageId);
    selection.SetLanguageID(settings_.languageId);
    selection.TypeText(u" ");
}

// Every nested part comes back through here: a builder types its switch and calls this method for
// each operand, which finds the operand's own builder. A null element, an unlisted type or too
// deep a nesting writes nothing, and the caller still types its separators and closing
// parenthesis, so the surrounding switch stays well formed.
void WordExport::WriteFieldCode(WordSelection& selection, const MEObject* element) {
    if (!element || fieldDepth_ >= kMostFieldDepth) return;
    const int type = element->GetType();
    for (const BuilderEntry& entry : kBuilders) {
        if (type >= entry.first && type <= entry.last) {
            // Counts the builders now running. A row counts as a level just like the element
            // inside it, so nested structures use up kMostFieldDepth faster than their visible
            // nesting suggests.
            ++fieldDepth_;
            (this->*entry.build)(selection, *element);
            --fieldDepth_;
            return;
        }
    }
}

// Gives \f(numerator;denominator) when the separator is ";". The table selects by type code and
// the cast checks the class, so an element whose code and class disagree writes nothing. The other
// builders guard themselves in the same way.
void WordExport::WriteFractionField(WordSelection& selection, const MEObject& element) {
    const auto* fraction = dynamic_cast<const MEFraction*>(&element);
    if (!fraction) return;
    selection.TypeText(u"\\f(");
    WriteFieldCode(selection, &fraction->Numerator());
    // Typed even if the numerator wrote nothing; without it the denominator would become the first
    // argument.
    selection.TypeText(settings_.listSeparator);
    WriteFieldCode(selection, &fraction->Denominator());
    selection.TypeText(u")");
}

void WordExport::WriteRootField(WordSelection& selection, const MEObject& element) {
    const auto* root = dynamic_cast<const MERoot*>(&element);
    if (!root) return;
    selection.TypeText(u"\\r(");
    WriteFieldCode(selection, &root->Radicand());
    selection.TypeText(u")");
}

// The degree goes first: a cube root of x is \r(3;x). With a single argument, as WriteRootField
// types it, Word draws a square root.
void WordExport::WriteNRootField(WordSelection& selection, const MEObject& element) {
    const auto* root = dynamic_cast<const MENRoot*>(&element);
    if (!root) return;
    selection.TypeText(u"\\r(");
    WriteFieldCode(selection, &root->Degree());
    selection.TypeText(settings_.listSeparator);
    WriteFieldCode(selection, &root->Radicand());
    selection.TypeText(u")");
}

void WordExport::WriteBracketsField(WordSelection& selection, const MEObject& element) {
    const auto* brackets = dynamic_cast<const MEBrackets*>(&element);
    if (!brackets) return;
    // Bits 0x10 and 0x20 ask for the left and right bracket, and the low four bits choose the
    // shape for both sides. Kind 0x32 gives \b\lc\[\rc\](...), and kind 0x11 gives \b\lc\{(...)
    // with a left brace alone.
    const int kind = brackets->GetKind();
    // The switch's first four characters, then the bracket itself.
    const auto side = [&](std::u16string_view opening, std::array<char16_t, 5> signs) {
        // The order of the tests matters when several shape bits are set: 4 wins over 1, then 2,
        // then 8. With none of them the sign is a parenthesis.
        const char16_t sign = (kind & 4)   ? signs[0]
                              : (kind & 1) ? signs[1]
                              : (kind & 2) ? signs[2]
                              : (kind & 8) ? signs[3]
                                           : signs[4];
        selection.TypeText(opening);
        selection.TypeText(std::u16string(1, sign));
    };
    // Moves 4 points to the right first, which leaves a small gap before the bracket.
    selection.TypeText(u"\\d\\fo4()");
    selection.TypeText(u"\\b");
    if (kind & 0x10) side(u"\\lc\\", {u'|', u'{', u'[', u'<', u'('});
    if (kind & 0x20) side(u"\\rc\\", {u'|', u'}', u']', u'>', u')'});
    selection.TypeText(u"(");
    WriteFieldCode(selection, &brackets->GetContent());
    selection.TypeText(u")");
}

void WordExport::WriteAbsField(WordSelection& selection, const MEObject& element) {
    const auto* abs = dynamic_cast<const MEAbs*>(&element);
    if (!abs) return;
    // The same text WriteBracketsField builds for a bar on both sides, written out because the
    // shape is fixed.
    selection.TypeText(u"\\d\\fo4()\\b\\lc\\|\\rc\\|(");
    WriteFieldCode(selection, &abs->Content());
    selection.TypeText(u")");
}

void WordExport::WriteSystemField(WordSelection& selection, const MEObject& element) {
    const auto* system = dynamic_cast<const MESystem*>(&element);
    if (!system) return;
    // Two type codes share this builder, and the type decides between a brace and a square
    // bracket. Only the left side is named by \lc, so the right side stays open.
    selection.TypeText(element.GetType() == ElementType::kSystem ? u"\\b\\lc\\{(" : u"\\b\\lc\\[(");
    selection.TypeText(u"\\a\\al\\hs3\\vs3(");
    for (int i = 0; i < system->GetCount(); ++i) {
        // The separator precedes each row but the first, so three rows give a;b;c. A row that
        // writes nothing keeps its place.
        if (i > 0) selection.TypeText(settings_.listSeparator);
        WriteFieldCode(selection, system->GetAt(i));
    }
    // Closes the array and then the bracket around it.
    selection.TypeText(u"))");
}

void WordExport::WriteMatrixField(WordSelection& selection, const MEObject& element) {
    const auto* matrix = dynamic_cast<const MEMatrix*>(&element);
    if (!matrix) return;
    const bool brackets = matrix->HasBrackets();
    if (brackets) selection.TypeText(u"\\b(");
    selection.TypeText(u"\\a");
    const int alignment = matrix->GetAlignment();
    // 0 is left, 2 is right, and any other value is centred.
    selection.TypeText(alignment == 0 ? u"\\al" : alignment == 2 ? u"\\ar" : u"\\ac");
    selection.TypeText(u"\\co");
    // The column count is what lets Word split the flat list of cells into rows. The digits are
    // ASCII, so widening them one by one is exact.
    const std::string columns = std::to_string(matrix->GetColumnCount());
    selection.TypeText(std::u16string(columns.begin(), columns.end()));
    selection.TypeText(u"\\hs5\\vs5(");
    // Cells go out row by row with one separator between neighbours, also across a row's end. A
    // bracketed 2 by 2 matrix ends in \co2\hs5\vs5(a;b;c;d)). Empty cells need their separator as
    // well, or the later cells would move up.
    bool first = true;
    for (int row = 0; row < matrix->GetRowCount(); ++row) {
        for (int column = 0; column < matrix->GetColumnCount(); ++column) {
            if (!first) selection.TypeText(settings_.listSeparator);
            first = false;
            WriteFieldCode(selection, matrix->GetCell(row, column));
        }
    }
    selection.TypeText(u")");
    if (brackets) selection.TypeText(u")");
}

void WordExport::WriteSequenceField(WordSelection& selection, const MEObject& element) {
    const auto* row = dynamic_cast<const MESequence*>(&element);
    if (!row) return;
    // The elements follow each other without separators, because a row is one argument of the
    // switch around it.
    for (int i = 0; i < row->GetCount(); ++i) WriteFieldCode(selection, row->GetAt(i));
}

void WordExport::WriteSymbolField(WordSelection& selection, const MEObject& element) {
    const auto* symbol = dynamic_cast<const MESymbol*>(&element);
    if (!symbol) return;
    const TypedSymbol typed =
        SymbolAsTyped(symbol->GetCode(), symbol->GetStyle(), settings_.listSeparator);
    WordFont& font = selection.Font();
    font.SetName(typed.face);
    // ItalicRun toggles, so the two calls must stay paired under the same condition; the second
    // one returns the selection to the state it had before the symbol.
    if (typed.toggleItalic) selection.ItalicRun();
    selection.TypeText(typed.text);
    if (typed.toggleItalic) selection.ItalicRun();
    // Goes back to Times, not to the face found on entry. A caller that needs another face
    // afterwards has to set it again, as WriteUserFunctionField does.
    font.SetName(kTimes);
}

// The name, the exponent of the embedded power when it holds anything, then the argument.
void WordExport::WriteSpecLogarithmField(WordSelection& selection, const MEObject& element) {
    const auto* function = dynamic_cast<const MENamedFunction*>(&element);
    if (!function) return;
    TypeFieldText(selection, function->GetNameInfo().name);
    const MEPower& power = function->GetPower();
    // An empty exponent is skipped so that no gap and no empty raised switch appear between the
    // name and the argument.
    if (power.Exponent().GetCount() > 0) WriteFieldCode(selection, &power);
    WriteFieldCode(selection, &function->GetArgument());
}

void WordExport::WriteTrigFunctionField(WordSelection& selection, const MEObject& element) {
    // Both kinds are read through the common base MENamedFunction, so the same name, power and
    // argument steps fit.
    WriteSpecLogarithmField(selection, element);
}

void WordExport::WriteUserFunctionField(WordSelection& selection, const MEObject& element) {
    const auto* function = dynamic_cast<const MEDefFunc*>(&element);
    if (!function) return;
    WordFont& font = selection.Font();
    const std::u16string kept = font.GetName();
    font.SetName(kTimes);
    // Toggles italic around the whole name. Plain ASCII letters toggle it once more in
    // WriteSymbolField, so they end up in the state the selection had before: upright in upright
    // text, unlike variables elsewhere.
    selection.ItalicRun();
    WriteFieldCode(selection, &function->Name());
    // The symbols of the name leave the face at Times, so the face read on entry is put back
    // before the argument is written.
    font.SetName(kept);
    selection.ItalicRun();
    selection.TypeText(u"\\d\\fo3()");
    WriteFieldCode(selection, &function->Argument());
}

void WordExport::WriteLimitField(WordSelection& selection, const MEObject& element) {
    const auto* limit = dynamic_cast<const MELimit*>(&element);
    if (!limit) return;
    WordFont& font = selection.Font();
    selection.TypeText(u"\\a\\ac\\hs0(");
    // The array has three rows: a blank, "lim" and the lower row. The blank row balances the one
    // below, which keeps "lim" in the middle, level with the body.
    selection.TypeText(u" " + settings_.listSeparator + u"lim" + settings_.listSeparator);
    const float size = font.GetSize();
    font.SetSize(PointsOf(limit->GetLimitFontSet(), 1));
    WriteFieldCode(selection, &limit->LowerRow());
    // Restored before the body, which is written outside the array at full size.
    font.SetSize(size);
    selection.TypeText(u")");
    WriteFieldCode(selection, &limit->Body());
}

// Types the opening switch and its three arguments: lower limit, upper limit, operand. For a sum
// with centred limits this gives \i\su(a;b;c). With everyPart set, the style flags no longer
// decide which parts are written; without it, a part whose flag is clear is left empty.
void WordExport::WriteLimitsAndOperand(WordSelection& selection, const MEBigOperator& op,
                                       std::u16string_view opening, bool everyPart) {
    const uint16_t style = op.GetStyle();
    selection.TypeText(opening);
    if (!(style & kCentredLimits)) selection.TypeText(u"\\in");
    selection.TypeText(u"(");
    WordFont& font = selection.Font();
    const bool smaller = style & (MEBigOperator::kLowerLimit | MEBigOperator::kUpperLimit);
    const float size = font.GetSize();
    if (smaller) font.SetSize(PointsOf(op.GetLimitFontSet(), 0));
    if (everyPart || (style & MEBigOperator::kLowerLimit)) {
        WriteFieldCode(selection, &op.LowerLimit());
    }
    // Both separators are typed whichever parts are present. An integral with no limits becomes
    // \i\in(;;body), or \i(;;body) when the limits are centred; with fewer separators the operand
    // would land in a limit's place.
    selection.TypeText(settings_.listSeparator);
    if (everyPart || (style & MEBigOperator::kUpperLimit)) {
        WriteFieldCode(selection, &op.UpperLimit());
    }
    selection.TypeText(settings_.listSeparator);
    // The operand is written at the size found on entry, so the reset has to come before it.
    if (smaller) font.SetSize(size);
    if (everyPart || (style & MEBigOperator::kBody)) WriteFieldCode(selection, &op.Body());
    selection.TypeText(u")");
}

void WordExport::WriteSumField(WordSelection& selection, const MEObject& element) {
    if (const auto* sum = dynamic_cast<const MEBigOperator*>(&element)) {
        WriteLimitsAndOperand(selection, *sum, u"\\i\\su", true);
    }
}

void WordExport::WriteBigOperatorField(WordSelection& selection, const MEObject& element) {
    const auto* op = dynamic_cast<const MEBigOperator*>(&element);
    if (!op) return;
    // Union and coproduct are built as a large glyph with limits placed by displacements; what
    // remains is typed with Word's product switch.
    if (op->GetStyle() & (MEInterUnion::kUnionSign | MEInterUnion::kCoproductSign)) {
        WriteInterUnionField(selection, element);
        return;
    }
    WriteLimitsAndOperand(selection, *op, u"\\i\\pr", true);
}

void WordExport::WriteIntegralField(WordSelection& selection, const MEObject& element) {
    const auto* integral = dynamic_cast<const MEBigOperator*>(&element);
    if (!integral) return;
    // The bare \i switch draws a single integral sign, so double, triple and contour signs take
    // the glyph route.
    if (integral->GetStyle() &
        (MEIntegral::kDoubleSign | MEIntegral::kTripleSign | MEIntegral::kContourSign)) {
        WriteIntegralGlyphField(selection, element);
        return;
    }
    // Passing false leaves out limits and operand whose style flags are clear, whereas sums and
    // products write all three.
    WriteLimitsAndOperand(selection, *integral, u"\\i", false);
}

void WordExport::WriteLinesField(WordSelection& selection, const MEObject& element) {
    const auto* lines = dynamic_cast<const MELines*>(&element);
    if (!lines) return;
    // Without \co the array has one column, so each line becomes a row of its own.
    selection.TypeText(u"\\a\\hs3\\vs3(");
    for (int i = 0; i < lines->GetLineCount(); ++i) {
        if (i > 0) selection.TypeText(settings_.listSeparator);
        WriteFieldCode(selection, lines->GetLine(i));
    }
    selection.TypeText(u")");
}
