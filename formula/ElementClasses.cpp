#include "formula/ElementFactory.h"
#include "formula/MEAbs.h"
#include "formula/MEBrackets.h"
#include "formula/MEFraction.h"
#include "formula/MEIndex.h"
#include "formula/MENRoot.h"
#include "formula/MEPower.h"
#include "formula/MEPowerIndex.h"
#include "formula/MERoot.h"
#include "formula/MESequence.h"
#include "formula/MESymbol.h"

namespace {

template <class Element>
std::unique_ptr<MEObject> MakeEmpty(MEObject* parent) {
    return std::make_unique<Element>(parent);
}

template <class Element>
std::unique_ptr<MEObject> MakeForRequest(MEObject* parent, const MEObjectParameter&) {
    return std::make_unique<Element>(parent);
}

std::unique_ptr<MEObject> MakeRoundBrackets(MEObject* parent) {
    return std::make_unique<MEBrackets>(parent, MEBrackets::kRoundPair);
}

std::unique_ptr<MEObject> MakeBrackets(MEObject* parent, const MEObjectParameter& request) {
    return std::make_unique<MEBrackets>(parent, request.Kind);
}

// A fraction takes the selection into the numerator and then waits in the empty denominator;
// with nothing selected the caret stays in the numerator.
void EnterNumerator(MESequence& row, MEObject& fraction, const MEObjectParameter&,
                    ElementList& cut) {
    const bool anyCut = !cut.empty();
    row.MoveRight(false);
    fraction.Paste(cut);
    fraction.SetCaret(anyCut ? 2 : 1);
}

// The same the other way up.
void EnterDenominator(MESequence& row, MEObject& fraction, const MEObjectParameter&,
                      ElementList& cut) {
    const bool anyCut = !cut.empty();
    row.MoveRight(false);
    row.MoveDown(false);
    fraction.Paste(cut);
    fraction.SetCaret(anyCut ? 1 : 2);
}

// Into the index, then up into the exponent, which takes the selection.
void EnterExponent(MESequence& row, MEObject& scripts, const MEObjectParameter&, ElementList& cut) {
    row.MoveRight(false);
    row.MoveUp(false);
    scripts.Paste(cut);
}

// Into the empty degree and out of it into the radicand, which takes the selection.
void EnterRadicand(MESequence& row, MEObject& root, const MEObjectParameter&, ElementList& cut) {
    row.MoveRight(false);
    row.MoveRight(false);
    root.Paste(cut);
}

}  // namespace

// One line per element class and way of making it. Rows and symbols are never built from an
// insert request: the row inserts symbols itself, and types 14 and 15 make nothing.
void RegisterElementClasses(ElementFactory& factory) {
    factory.AddRecordTag(MESequence::kRecordTag, &MakeEmpty<MESequence>);
    factory.AddRecordTag(MESymbol::kRecordTag, &MakeEmpty<MESymbol>);

    factory.AddRecordTag(MEFraction::kRecordTag, &MakeEmpty<MEFraction>);
    factory.AddTypeCode(ElementType::kFraction, &MakeForRequest<MEFraction>, &EnterNumerator);
    factory.AddTypeCode(ElementType::kFractionAtDenominator, &MakeForRequest<MEFraction>,
                        &EnterDenominator);

    factory.AddRecordTag(MEPower::kRecordTag, &MakeEmpty<MEPower>);
    factory.AddTypeCode(ElementType::kPower, &MakeForRequest<MEPower>);
    factory.AddRecordTag(MEIndex::kRecordTag, &MakeEmpty<MEIndex>);
    factory.AddTypeCode(ElementType::kIndex, &MakeForRequest<MEIndex>);
    factory.AddRecordTag(MEPowerIndex::kRecordTag, &MakeEmpty<MEPowerIndex>);
    factory.AddTypeCode(ElementType::kPowerIndex, &MakeForRequest<MEPowerIndex>, &EnterExponent);

    factory.AddRecordTag(MERoot::kRecordTag, &MakeEmpty<MERoot>);
    factory.AddTypeCode(ElementType::kRoot, &MakeForRequest<MERoot>);
    factory.AddRecordTag(MENRoot::kRecordTag, &MakeEmpty<MENRoot>);
    factory.AddTypeCode(ElementType::kNRoot, &MakeForRequest<MENRoot>, &EnterRadicand);

    factory.AddRecordTag(MEBrackets::kRecordTag, &MakeRoundBrackets);
    factory.AddTypeCode(ElementType::kBrackets, &MakeBrackets);
    factory.AddRecordTag(MEAbs::kRecordTag, &MakeEmpty<MEAbs>);
    factory.AddTypeCode(ElementType::kAbs, &MakeForRequest<MEAbs>);
}
