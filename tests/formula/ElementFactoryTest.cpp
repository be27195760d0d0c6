#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "formula/elements/MEArrow.h"
#include "formula/elements/MEBigOperator.h"
#include "formula/elements/MEBrackets.h"
#include "formula/elements/MEDefFunc.h"
#include "formula/elements/MELogarithm.h"
#include "formula/elements/MEMatrix.h"
#include "formula/elements/MESpecialLogarithm.h"
#include "formula/elements/METrigFunc.h"
#include "formula/elements/MEUpDownSequence.h"
#include "formula/elements/MEVector.h"
#include "formula/interface/ElementLimits.h"
#include "formula/interface/ElementType.h"
#include "formula/record/ElementFactory.h"
#include "formula/row/MESequence.h"
#include "formula/row/MESymbol.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"

namespace {

using formulatest::PlayKeys;
using formulatest::PrintElement;

TEST(ElementFactoryTest, RecordTagsOfTheClassesPresent) {
    const ElementFactory& factory = ElementFactory::Instance();
    MESequence parent(nullptr);
    const std::map<int, int> types = {
        {'S', ElementType::kSequence},
        {'s', ElementType::kSymbol},
        {'F', ElementType::kFraction},
        {'P', ElementType::kPower},
        {'I', ElementType::kIndex},
        {'p', ElementType::kPowerIndex},
        {'r', ElementType::kRoot},
        {'R', ElementType::kNRoot},
        {'B', ElementType::kBrackets},
        {'A', ElementType::kAbs},
        {'L', ElementType::kLogarithm},
        {'l', ElementType::kLog},
        {'T', ElementType::kSin},
        {'D', ElementType::kDefFunc},
        {'m', ElementType::kLimit},
        {'u', ElementType::kSumma},
        {'U', ElementType::kInterUnion},
        {'i', ElementType::kIntegral},
        {'v', ElementType::kVector},
        {'M', ElementType::kMatrix},
        {'t', ElementType::kSeriesTable},
        {'E', ElementType::kSystem},
        {'e', ElementType::kLines},
        {'a', ElementType::kArrow},
        {'d', ElementType::kUpDownSequence},
    };
    for (int tag = 0; tag < 256; ++tag) {
        auto element = factory.MakeByTag(static_cast<uint8_t>(tag), &parent);
        const auto type = types.find(tag);
        if (type == types.end()) {
            EXPECT_EQ(element, nullptr) << tag;
            continue;
        }
        ASSERT_NE(element, nullptr) << tag;
        EXPECT_EQ(element->GetParent(), &parent);
        EXPECT_EQ(element->GetType(), type->second);
    }
    // What a record's element starts as before its fields are read: round brackets on both
    // sides, a matrix with brackets, a right arrow, both stacked rows, a vector of kind 0, a big
    // operator with all three rows, a logarithm with its base after the name, a common
    // logarithm named "log", a sine without a name, a user function without an argument.
    auto brackets = factory.MakeByTag('B', &parent);
    EXPECT_EQ(static_cast<MEBrackets&>(*brackets).GetKind(), 0x30);
    EXPECT_TRUE(static_cast<MEMatrix&>(*factory.MakeByTag('M', &parent)).HasBrackets());
    EXPECT_EQ(static_cast<MEArrow&>(*factory.MakeByTag('a', &parent)).GetStyle(), 0x02);
    EXPECT_EQ(static_cast<MEUpDownSequence&>(*factory.MakeByTag('d', &parent)).GetStyle(), 3);
    EXPECT_EQ(static_cast<MEVector&>(*factory.MakeByTag('v', &parent)).GetKind(), 0);
    for (uint8_t tag : {'u', 'U', 'i'}) {
        EXPECT_EQ(static_cast<MEBigOperator&>(*factory.MakeByTag(tag, &parent)).GetStyle(), 7);
    }
    EXPECT_EQ(static_cast<MELogarithm&>(*factory.MakeByTag('L', &parent)).GetDutchFlag(), 0);
    EXPECT_EQ(static_cast<MESpecLogarithm&>(*factory.MakeByTag('l', &parent)).GetName(), u"log");
    EXPECT_EQ(static_cast<METrigFunc&>(*factory.MakeByTag('T', &parent)).GetName(), u"");
    EXPECT_FALSE(static_cast<MEDefFunc&>(*factory.MakeByTag('D', &parent)).HasArgument());

    // Rows and symbols are never built from a request; every other type is.
    for (int type = -1; type <= ElementType::kLast + 1; ++type) {
        const bool built = type >= ElementType::kFirst && type <= ElementType::kLast &&
                           type != ElementType::kSequence && type != ElementType::kSymbol;
        EXPECT_EQ(factory.CanBuild(type), built) << type;
    }
}

// Where each request of this family puts the caret, and the selection cut into it.
TEST(ElementFactoryTest, ArraysAccentsAndArrows) {
    struct Case {
        const char* keys;
        const char* tree;
    };
    const Case cases[] = {
        {"ab<S-L><S-L><I:12:0:2:2>", "S[M(S[^a,b|],S[];S[],S[])]"},
        {"ab<S-L><S-L><I:13:0:0:3>", "S[t(S[1],S[2],S[3];S[^a,b|],S[],S[])]"},
        {"ab<S-L><S-L><I:10>", "S[E0(S[^a,b|],S[])]"},
        {"ab<S-L><S-L><I:11>", "S[E1(S[^a,b|],S[])]"},
        {"ab<S-L><S-L><I:39>", "S[e(S[^a,b|])]"},
        {"ab<S-L><S-L><I:36:42>", "S[v42(S[^a,b|])]"},
        {"ab<S-L><S-L><I:37:22>", "S[a22(S[^a,b|],S[])]"},
        {"ab<S-L><S-L><I:38:2>", "S[d2(S[^a,b|],S[],S[])]"},
    };
    for (const Case& c : cases) {
        MESequence root(nullptr);
        PlayKeys(root, c.keys, nullptr);
        EXPECT_EQ(PrintElement(root), c.tree) << c.keys;
        EXPECT_EQ(root.GetCount(), 1) << c.keys;
    }
    MEObjectParameter request(ElementType::kMatrix);
    request.Flag = 0;
    request.Rows = 3;
    request.Columns = 2;
    MESequence root(nullptr);
    root.SetColor(RGB(9, 8, 7));
    root.Insert(request);
    const auto& matrix = static_cast<const MEMatrix&>(*root.GetAt(0));
    EXPECT_FALSE(matrix.HasBrackets());
    EXPECT_EQ(matrix.GetRowCount(), 3);
    EXPECT_EQ(matrix.GetColumnCount(), 2);
    EXPECT_EQ(matrix.GetColor(), RGB(9, 8, 7));
}

// A class joining the type-code table: made by its maker, inserted at the caret and entered.
std::unique_ptr<MEObject> MakeRow(MEObject* parent, const MEObjectParameter&) {
    auto row = std::make_unique<MESequence>(parent);
    PlayKeys(*row, "n<H>", nullptr);
    return row;
}

TEST(ElementFactoryTest, BuildsWhatJoinedTheTable) {
    ElementFactory factory;
    factory.AddTypeCode(ElementType::kFraction, &MakeRow);
    factory.AddTypeCode(0, &MakeRow);
    factory.AddTypeCode(ElementType::kLast + 1, &MakeRow);
    EXPECT_TRUE(factory.CanBuild(ElementType::kFraction));
    EXPECT_FALSE(factory.CanBuild(0));
    EXPECT_FALSE(factory.CanBuild(ElementType::kLast + 1));

    MESequence root(nullptr);
    PlayKeys(root, "ab<L>", nullptr);
    ElementList cut;
    auto x = std::make_unique<MESymbol>(nullptr);
    x->SetCode(u'x');
    cut.push_back(std::move(x));
    MEObject* made = factory.Build(root, MEObjectParameter(ElementType::kFraction), cut);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), &root);
    // The common entry: the row moves into the new element, which takes the cut elements and
    // leaves them selected.
    EXPECT_EQ(PrintElement(root), "S[a,S[n^x|],b]");
    EXPECT_TRUE(cut.empty());
    EXPECT_EQ(factory.Build(root, MEObjectParameter(ElementType::kPower), cut), nullptr);
}

TEST(ElementFactoryTest, BuildsNothingTooDeep) {
    ElementFactory factory;
    factory.AddTypeCode(ElementType::kFraction, &MakeRow);
    // A chain of rows down to where a new element's parts could hold nothing.
    std::vector<std::unique_ptr<MESequence>> chain;
    chain.push_back(std::make_unique<MESequence>(nullptr));
    while (ElementLimits::MayNestElements(*chain.back())) {
        chain.push_back(std::make_unique<MESequence>(chain.back().get()));
    }
    ElementList cut;
    EXPECT_EQ(factory.Build(*chain.back(), MEObjectParameter(ElementType::kFraction), cut),
              nullptr);
    EXPECT_NE(
        factory.Build(*chain[chain.size() - 2], MEObjectParameter(ElementType::kFraction), cut),
        nullptr);
    EXPECT_EQ(ElementLimits::NestingDepth(*chain.back()),
              ElementLimits::kMaxNestingDepth - ElementLimits::kDeepestPartLevel);
}

}  // namespace
