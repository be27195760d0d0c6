/*
 * Turns text into a formula by replaying it as keystrokes and caret moves on a FormulaObject.
 * ConvertRangeToFormula walks the symbols of a Text, sending embedded formulas to ReplayFormula
 * and ordinary characters to CharToFormulaKeys, which looks them up in kConversions and has
 * Perform carry out the action found. Each step works from wherever the previous one left the
 * target's caret, so the order of the calls is part of the result. The count of bars is carried
 * through a whole range in the same way.
 */
#include "document/objects/TextToFormula.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/MEObjectParameter.h"
#include "formula/row/MESymbol.h"
#include "platform/LogFont.h"

namespace Editor {

namespace {

enum class Step {
    kNothing,
    // Types `code`, or with `self` the character converted.
    kType,
    kMoveRight,
    // Opens an absolute value on an even count of bars, leaves it on an odd one.
    kBar,
    // Types the letters of `word`, which the formula recognises as an element name.
    kWord,
    // A power holding `code`, the caret after it.
    kSuperscript,
    // A fraction of the digits `code` over `second`, the caret after it.
    kFraction,
};

// The step decides which fields count: kType reads code or self, style and withNotation,
// kSuperscript reads code, kFraction code and second, kWord only word. The helpers below fill the
// fields by position, so a new field belongs at the end.
struct Action {
    Step step = Step::kNothing;
    char16_t code = 0;
    int style = MESymbol::kStylePlain;
    bool self = false;
    bool withNotation = false;
    char16_t second = 0;
    std::u16string_view word;
};

// One row serves each character in codes. The literal action applies when the caller asks for
// literal text, the converted one otherwise; an empty action drops the character, as happens to a
// converted tab or space.
struct Conversion {
    std::u16string_view codes;
    Action literal;
    Action converted;
};

constexpr int kPlain = MESymbol::kStylePlain;
constexpr int kByCode = MESymbol::kStyleFaceByCode;

// With self set, Perform types the source character and ignores the zero code.
constexpr Action TypeSelf(int style) {
    return {Step::kType, 0, style, true};
}
constexpr Action Type(char16_t code, int style = kPlain, bool withNotation = false) {
    return {Step::kType, code, style, false, withNotation};
}
constexpr Action Both(Step step, char16_t code = 0, char16_t second = 0) {
    return {step, code, kPlain, false, false, second};
}
constexpr Action Word(std::u16string_view word) {
    return {Step::kWord, 0, kPlain, false, false, 0, word};
}

// Characters not listed here are typed as they are.
constexpr Conversion kConversions[] = {
    {u"\t ", TypeSelf(kPlain), {}},
    {u"([{", TypeSelf(kByCode), Type(u'(')},
    {u")]}", TypeSelf(kByCode), Both(Step::kMoveRight)},
    {u"*\u2217", Type(u'\u2217', kByCode), Type(u'*')},
    {u"\u05BC\u2219", TypeSelf(kPlain), Type(u'*')},
    // The formula shows its own division sign for the colon typed with the notation.
    {u"/:\u05C3\u2215", TypeSelf(kPlain), Type(u':', kPlain, true)},
    {u"|\u05C0", TypeSelf(kByCode), Both(Step::kBar)},
    {u"\u2013\u2014\u2015\u2500\uE83A", TypeSelf(kPlain), Type(u'-')},
    {u"\u2260\u2264\u2265", TypeSelf(kPlain), TypeSelf(kPlain)},
    {u"\u2020\u2113\u2135", TypeSelf(kByCode), TypeSelf(kByCode)},
    {u"^", Word(u"POWER"), Word(u"POWER")},
    {u"_", Word(u"INDEX"), Word(u"INDEX")},
    {u"\u00B2", Both(Step::kSuperscript, u'2'), Both(Step::kSuperscript, u'2')},
    {u"\u00B3", Both(Step::kSuperscript, u'3'), Both(Step::kSuperscript, u'3')},
    {u"\u00AA", Both(Step::kSuperscript, u'a'), Both(Step::kSuperscript, u'a')},
    {u"\u207F", Both(Step::kSuperscript, u'n'), Both(Step::kSuperscript, u'n')},
    {u"\u00BC", Both(Step::kFraction, u'1', u'4'), Both(Step::kFraction, u'1', u'4')},
    {u"\u00BD", Both(Step::kFraction, u'1', u'2'), Both(Step::kFraction, u'1', u'2')},
    {u"\u00BE", Both(Step::kFraction, u'3', u'4'), Both(Step::kFraction, u'3', u'4')},
    {u"\u2153", Both(Step::kFraction, u'1', u'3'), Both(Step::kFraction, u'1', u'3')},
    {u"\u2154", Both(Step::kFraction, u'2', u'3'), Both(Step::kFraction, u'2', u'3')},
    {u"\u215B", Both(Step::kFraction, u'1', u'8'), Both(Step::kFraction, u'1', u'8')},
    {u"\u215C", Both(Step::kFraction, u'3', u'8'), Both(Step::kFraction, u'3', u'8')},
    {u"\u215D", Both(Step::kFraction, u'5', u'8'), Both(Step::kFraction, u'5', u'8')},
    {u"\u215E", Both(Step::kFraction, u'7', u'8'), Both(Step::kFraction, u'7', u'8')},
    // Cyrillic letters that look like Latin ones; pe is the constant pi.
    {u"\u0430", TypeSelf(kPlain), Type(u'a', kPlain, true)},
    {u"\u0431\u042C\u044C", TypeSelf(kPlain), Type(u'b', kPlain, true)},
    {u"\u0441", TypeSelf(kPlain), Type(u'c', kPlain, true)},
    {u"\u0443", TypeSelf(kPlain), Type(u'y', kPlain, true)},
    {u"\u0445", TypeSelf(kPlain), Type(u'x', kPlain, true)},
    {u"\u043F", TypeSelf(kPlain), Type(0, MESymbol::kStylePi, true)},
};

// Characters from the arrows on are drawn in the face their code asks for.
constexpr char16_t kFirstCodeByFace = 0x2190;

// The first row holding the character wins, so a character repeated in a later row would have no
// effect there. Null means that it has no row and is typed by the default rule of
// CharToFormulaKeys.
const Conversion* FindConversion(char16_t code) {
    for (const Conversion& c : kConversions) {
        if (c.codes.find(code) != std::u16string_view::npos) return &c;
    }
    return nullptr;
}

void TypeInto(FormulaObject* target, char16_t code, int style,
              const FormulaNotation* notation = nullptr) {
    target->TypeChar(code, 0, style, notation, nullptr);
}

void InsertElement(FormulaObject* target, int type) {
    target->InsertMEObject(MEObjectParameter(type));
}

// Runs one action at the target's caret. The notation reaches the formula only for actions that
// ask for it, and only kBar touches the counter, so a bar typed literally doesn't upset the
// pairing.
void Perform(const Action& action, char16_t code, FormulaObject* target,
             const FormulaNotation* notation, int* barCount) {
    switch (action.step) {
        case Step::kNothing:
            break;
        case Step::kType:
            TypeInto(target, action.self ? code : action.code, action.style,
                     action.withNotation ? notation : nullptr);
            break;
        // A converted closing bracket types nothing: "(x)" becomes the keys "(" and "x" and then
        // one move to the right.
        case Step::kMoveRight:
            target->MoveRight(0);
            break;
        case Step::kBar:
            // For "|x|" the first bar finds 0 and inserts the absolute value, x is typed, and the
            // second finds 1 and moves right, leaving the count at 2. Nested bars are therefore
            // read as pairs in sequence.
            if (*barCount % 2 == 0) {
                InsertElement(target, ElementType::kAbs);
            } else {
                target->MoveRight(0);
            }
            ++*barCount;
            break;
        case Step::kWord:
            for (const char16_t letter : action.word) TypeInto(target, letter, kPlain);
            break;
        // A superscript two is replayed as "^", "2" and a move right, so that the next character
        // doesn't land in the power.
        case Step::kSuperscript:
            TypeInto(target, u'^', kPlain);
            TypeInto(target, action.code, kPlain);
            target->MoveRight(0);
            break;
        // Three quarters is replayed as a new fraction, "3", a move down, "4" and a move right;
        // the digits depend on that order of moves.
        case Step::kFraction:
            InsertElement(target, ElementType::kFraction);
            TypeInto(target, action.code, kPlain);
            target->MoveDown(0);
            TypeInto(target, action.second, kPlain);
            target->MoveRight(0);
            break;
    }
}

// A position whose style index is outside the style table counts as an ordinary face. The names
// are compared exactly, case included.
bool IsSymbolFace(const Text& source, int pos) {
    const int style = source.StyleOfPositionFromStart(pos);
    if (style < 0 || style >= source.GetStyleCount()) return false;
    const std::u16string face = FaceName(source.GetStyle(style)->font);
    return face == u"Symbol" || face == u"Formula";
}

// An embedded formula in the pasted text: a script marker opens or closes a script; any other
// formula merges into the target whole.
void ReplayFormula(const FormulaObject& formula, FormulaObject* target) {
    int isPowerMarker = 0;
    int opens = 0;
    // A closing marker only moves the caret right, out of the script; an opening one inserts an
    // empty power or index for the characters that follow.
    if (formula.GetSingleSymbolStyle(&isPowerMarker, &opens)) {
        if (!opens) {
            target->MoveRight(0);
            return;
        }
        MEObjectParameter script(isPowerMarker ? ElementType::kPower : ElementType::kIndex);
        script.FunctionName.clear();
        target->InsertMEObject(std::move(script));
        return;
    }
    // The source formula is const while InsertElement takes a modifiable one, so a clone is merged
    // and the pasted text stays as it was.
    std::unique_ptr<ExtObject> clone = formula.Clone(nullptr);
    auto* copy = dynamic_cast<FormulaObject*>(clone.get());
    if (!copy) return;
    target->InsertElement(copy, 0);
    // Later characters continue from the end of the merged part.
    target->CaretToSelectionEnd();
}

}  // namespace

void CharToFormulaKeys(char16_t code, FormulaObject* target, const FormulaNotation* notation,
                       int literal, int* barCount, int symbolFont) {
    if (!target) return;
    // Without a caller's counter each call starts at zero, so a converted bar then opens an
    // absolute value.
    int unusedBars = 0;
    if (!barCount) barCount = &unusedBars;
    // The table goes before the font: symbolFont has no effect on a character that has a row.
    if (const Conversion* c = FindConversion(code)) {
        Perform(literal ? c->literal : c->converted, code, target, notation, barCount);
        return;
    }
    // The symbol font outranks the code. Otherwise U+221E, being past U+2190, takes its face by
    // code, while U+03B1 is typed plain.
    const int style = symbolFont                 ? MESymbol::kStyleGreek
                      : code >= kFirstCodeByFace ? kByCode
                                                 : kPlain;
    TypeInto(target, code, style);
}

// Both ends are inclusive. A negative or too large last means the final symbol, so -1 in a text of
// 5 gives 4, and a negative first means 0. An empty range types nothing and returns 1. The result
// is 0 for a null target or a placeholder without its object; in the latter case what was already
// typed stays in the target.
int ConvertRangeToFormula(const Text& source, FormulaObject* target,
                          const FormulaNotation* notation, int literal, int first, int last) {
    if (!target) return 0;
    const int count = source.GetSymbolCount();
    if (last < 0 || last >= count) last = count - 1;
    first = std::max(first, 0);
    int barCount = 0;
    char16_t previous = 0;
    for (int i = first; i <= last; ++i) {
        const char16_t code = source.GetSymbolCode(i);
        // A quote types a prime; the first other character ends the group of primes.
        const bool quote = code == u'\'' || code == u'"';
        // In f''(x) both quotes are typed in a row and the bracket then causes a single move right
        // before it is handled. Paragraph ends and embedded objects end the group too, as previous
        // is updated for them as well.
        if ((previous == u'\'' || previous == u'"') && !quote) target->MoveRight(0);
        if (code == kObjectPlaceholder) {
            const ExtObject* object = source.GetExtObjAt(i);
            if (!object) return 0;
            // Embedded objects of other types are passed over without stopping the conversion.
            if (object->GetType() == kFormulaObject) {
                if (const auto* formula = dynamic_cast<const FormulaObject*>(object)) {
                    ReplayFormula(*formula, target);
                }
            }
        } else if (code != kParagraphEnd && code != u'\n') {
            CharToFormulaKeys(code, target, notation, literal, &barCount,
                              IsSymbolFace(source, i) ? 1 : 0);
        }
        previous = code;
    }
    return 1;
}

}  // namespace Editor
