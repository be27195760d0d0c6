#include "formula/elements/MEAbs.h"
#include "formula/elements/MEArrow.h"
#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEDefFunc.h"
#include "formula/elements/MEFraction.h"
#include "formula/elements/MEIndex.h"
#include "formula/elements/MEIntegral.h"
#include "formula/elements/MEInterUnion.h"
#include "formula/elements/MELimit.h"
#include "formula/elements/MELines.h"
#include "formula/elements/MELogarithm.h"
#include "formula/elements/MEMatrix.h"
#include "formula/elements/MENRoot.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MEPowerIndex.h"
#include "formula/elements/MERoot.h"
#include "formula/elements/MESeriesTable.h"
#include "formula/elements/MESpecialLogarithm.h"
#include "formula/elements/MESumma.h"
#include "formula/elements/MESystem.h"
#include "formula/elements/METrigFunc.h"
#include "formula/elements/MEUpDownSequence.h"
#include "formula/elements/MEVector.h"
#include "formula/record/ElementFactory.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"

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

// Classes whose constructor takes a kind or style word: a record starts with the given one (a
// big operator with all three rows), a request gives its sub-code.
template <class Element, uint16_t kind>
std::unique_ptr<MEObject> MakeWithKind(MEObject* parent) {
    return std::make_unique<Element>(parent, kind);
}

template <class Element>
std::unique_ptr<MEObject> MakeWithRequestKind(MEObject* parent, const MEObjectParameter& request) {
    return std::make_unique<Element>(parent, request.Kind);
}

std::unique_ptr<MEObject> MakeSystem(MEObject* parent, const MEObjectParameter& request) {
    auto system = std::make_unique<MESystem>(parent);
    system->SetForm(request.TypeCode == ElementType::kSystemBracket ? 1 : 0);
    return system;
}

std::unique_ptr<MEObject> MakeBracketedMatrix(MEObject* parent) {
    return std::make_unique<MEMatrix>(parent, 1);
}

// The request's first number is the rows, the second the columns.
std::unique_ptr<MEObject> MakeMatrix(MEObject* parent, const MEObjectParameter& request) {
    auto matrix = std::make_unique<MEMatrix>(parent, request.Flag);
    matrix->SetSize(request.Rows, request.Columns);
    return matrix;
}

std::unique_ptr<MEObject> MakeSeriesTable(MEObject* parent, const MEObjectParameter& request) {
    auto table = std::make_unique<MESeriesTable>(parent);
    table->Build(request.Columns);
    return table;
}

// Into the first header cell and down into the value below it, which takes the selection.
void EnterValueRow(MESequence& row, MEObject& table, const MEObjectParameter&, ElementList& cut) {
    row.MoveRight(false);
    row.MoveDown(false);
    table.Paste(cut);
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

// The caret goes to the end of the last row present; the operand, when there is one, takes the
// selection, else the caret leaves the element on its right and the selection is dropped.
void EnterOperator(MESequence& row, MEObject& element, const MEObjectParameter&, ElementList& cut) {
    auto& op = static_cast<MEBigOperator&>(element);
    op.CaretToEnd();
    if (op.GetStyle() & MEBigOperator::kBody) {
        op.Body().Paste(cut);
    } else {
        row.MoveRight(false);
    }
}

std::unique_ptr<MEObject> MakeLimit(MEObject* parent, const MEObjectParameter&) {
    return std::make_unique<MELimit>(parent);
}

// The limit is entered at the end of its body, which takes the selection.
void EnterLimitBody(MESequence&, MEObject& element, const MEObjectParameter&, ElementList& cut) {
    auto& limit = static_cast<MELimit&>(element);
    limit.CaretToEnd();
    limit.Body().Paste(cut);
}

std::unique_ptr<MEObject> MakeLoadedLogarithm(MEObject* parent) {
    return std::make_unique<MELogarithm>(parent, 0);
}

std::unique_ptr<MEObject> MakeLogarithm(MEObject* parent, const MEObjectParameter& request) {
    return std::make_unique<MELogarithm>(parent, request.BaseFlag);
}

std::unique_ptr<MEObject> MakeLoadedSpecLogarithm(MEObject* parent) {
    return std::make_unique<MESpecLogarithm>(parent, ElementType::kLog, u"log");
}

std::unique_ptr<MEObject> MakeSpecLogarithm(MEObject* parent, const MEObjectParameter& request) {
    return std::make_unique<MESpecLogarithm>(parent, request.TypeCode, request.FunctionName);
}

std::unique_ptr<MEObject> MakeLoadedTrigFunc(MEObject* parent) {
    return std::make_unique<METrigFunc>(parent, ElementType::kSin, u"");
}

std::unique_ptr<MEObject> MakeTrigFunc(MEObject* parent, const MEObjectParameter& request) {
    return std::make_unique<METrigFunc>(parent, request.TypeCode, request.FunctionName);
}

// A named function is entered at the end of its argument, which takes the selection.
void EnterArgument(MESequence&, MEObject& element, const MEObjectParameter&, ElementList& cut) {
    auto& function = static_cast<MENamedFunction&>(element);
    function.CaretToEnd();
    function.GetArgument().Paste(cut);
}

std::unique_ptr<MEObject> MakeLoadedDefFunc(MEObject* parent) {
    return std::make_unique<MEDefFunc>(parent, false);
}

std::unique_ptr<MEObject> MakeDefFunc(MEObject* parent, const MEObjectParameter&) {
    return std::make_unique<MEDefFunc>(parent, false);
}

// The request's name is typed into the name row; a selection ends the name, and the caret then
// stands after the element.
void EnterDefFuncName(MESequence& row, MEObject& function, const MEObjectParameter& request,
                      ElementList& cut) {
    row.MoveRight(false);
    for (char16_t c : request.FunctionName) row.TypeChar(c, 0, nullptr);
    if (cut.empty()) return;
    row.MoveRight(false);
    function.Paste(cut);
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
    factory.AddKey(u'^', ElementType::kPower);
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
    factory.AddKey(u'(', ElementType::kBrackets, MEBrackets::kRoundPair);
    factory.AddKey(u')', ElementType::kBrackets, MEBrackets::kRoundPair);
    factory.AddRecordTag(MEAbs::kRecordTag, &MakeEmpty<MEAbs>);
    factory.AddTypeCode(ElementType::kAbs, &MakeForRequest<MEAbs>);

    factory.AddRecordTag(MELogarithm::kRecordTag, &MakeLoadedLogarithm);
    factory.AddTypeCode(ElementType::kLogarithm, &MakeLogarithm, &EnterArgument);
    factory.AddRecordTag(MESpecLogarithm::kRecordTag, &MakeLoadedSpecLogarithm);
    factory.AddTypeCode(ElementType::kLog, &MakeSpecLogarithm, &EnterArgument);
    factory.AddTypeCode(ElementType::kLn, &MakeSpecLogarithm, &EnterArgument);
    factory.AddRecordTag(METrigFunc::kRecordTag, &MakeLoadedTrigFunc);
    for (int type = ElementType::kSin; type <= ElementType::kArccsc; ++type) {
        factory.AddTypeCode(type, &MakeTrigFunc, &EnterArgument);
    }
    factory.AddRecordTag(MEDefFunc::kRecordTag, &MakeLoadedDefFunc);
    factory.AddTypeCode(ElementType::kDefFunc, &MakeDefFunc, &EnterDefFuncName);
    factory.AddRecordTag(MELimit::kRecordTag, &MakeEmpty<MELimit>);
    factory.AddTypeCode(ElementType::kLimit, &MakeLimit, &EnterLimitBody);

    factory.AddRecordTag(MESumma::kRecordTag, &MakeWithKind<MESumma, MEBigOperator::kLoadedStyle>);
    factory.AddTypeCode(ElementType::kSumma, &MakeWithRequestKind<MESumma>, &EnterOperator);
    factory.AddRecordTag(MEInterUnion::kRecordTag,
                         &MakeWithKind<MEInterUnion, MEBigOperator::kLoadedStyle>);
    factory.AddTypeCode(ElementType::kInterUnion, &MakeWithRequestKind<MEInterUnion>,
                        &EnterOperator);
    factory.AddRecordTag(MEIntegral::kRecordTag,
                         &MakeWithKind<MEIntegral, MEBigOperator::kLoadedStyle>);
    factory.AddTypeCode(ElementType::kIntegral, &MakeWithRequestKind<MEIntegral>, &EnterOperator);

    factory.AddRecordTag(MEVector::kRecordTag, &MakeWithKind<MEVector, 0>);
    factory.AddTypeCode(ElementType::kVector, &MakeWithRequestKind<MEVector>);

    factory.AddRecordTag(MEMatrix::kRecordTag, &MakeBracketedMatrix);
    factory.AddTypeCode(ElementType::kMatrix, &MakeMatrix);
    factory.AddRecordTag(MESeriesTable::kRecordTag, &MakeEmpty<MESeriesTable>);
    factory.AddTypeCode(ElementType::kSeriesTable, &MakeSeriesTable, &EnterValueRow);
    factory.AddRecordTag(MESystem::kRecordTag, &MakeEmpty<MESystem>);
    factory.AddTypeCode(ElementType::kSystem, &MakeSystem);
    factory.AddTypeCode(ElementType::kSystemBracket, &MakeSystem);
    factory.AddRecordTag(MELines::kRecordTag, &MakeEmpty<MELines>);
    factory.AddTypeCode(ElementType::kLines, &MakeForRequest<MELines>);

    factory.AddRecordTag(MEArrow::kRecordTag, &MakeWithKind<MEArrow, MEArrow::kHeadRight>);
    factory.AddTypeCode(ElementType::kArrow, &MakeWithRequestKind<MEArrow>);
    factory.AddRecordTag(
        MEUpDownSequence::kRecordTag,
        &MakeWithKind<MEUpDownSequence, MEUpDownSequence::kUpper | MEUpDownSequence::kLower>);
    factory.AddTypeCode(ElementType::kUpDownSequence, &MakeWithRequestKind<MEUpDownSequence>);
}
