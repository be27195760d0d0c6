#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "formula/ElementFactory.h"
#include "formula/ElementLimits.h"
#include "formula/ElementType.h"
#include "formula/MEBigOperator.h"
#include "formula/MEBrackets.h"
#include "formula/MEDefFunc.h"
#include "formula/MELogarithm.h"
#include "formula/MESequence.h"
#include "formula/MESpecLogarithm.h"
#include "formula/MESymbol.h"
#include "formula/METrigFunc.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"

namespace {

using formulatest::PlayKeys;
using formulatest::PrintElement;

TEST(ElementFactoryTest, RecordTagsOfTheClassesPresent) {
    const ElementFactory& factory = ElementFactory::Instance();
    MESequence parent(nullptr);
    const std::map<int, int> types = {
        {'S', ElementType::kSequence},   {'s', ElementType::kSymbol},
        {'F', ElementType::kFraction},   {'P', ElementType::kPower},
        {'I', ElementType::kIndex},      {'p', ElementType::kPowerIndex},
        {'r', ElementType::kRoot},       {'R', ElementType::kNRoot},
        {'B', ElementType::kBrackets},   {'A', ElementType::kAbs},
        {'L', ElementType::kLogarithm},  {'l', ElementType::kLog},
        {'T', ElementType::kSin},        {'D', ElementType::kDefFunc},
        {'m', ElementType::kLimit},      {'u', ElementType::kSumma},
        {'U', ElementType::kInterUnion}, {'i', ElementType::kIntegral},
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
    // A record's brackets start as round brackets on both sides.
    auto brackets = factory.MakeByTag('B', &parent);
    EXPECT_EQ(static_cast<MEBrackets&>(*brackets).GetKind(), 0x30);

    // What a record's element starts as before its fields are read: a big operator with all
    // three rows, a logarithm with its base after the name, a common logarithm named "log", a
    // sine without a name, a user function without an argument.
    for (uint8_t tag : {'u', 'U', 'i'}) {
        EXPECT_EQ(static_cast<MEBigOperator&>(*factory.MakeByTag(tag, &parent)).GetStyle(), 7);
    }
    EXPECT_EQ(static_cast<MELogarithm&>(*factory.MakeByTag('L', &parent)).GetDutchFlag(), 0);
    EXPECT_EQ(static_cast<MESpecLogarithm&>(*factory.MakeByTag('l', &parent)).GetName(), u"log");
    EXPECT_EQ(static_cast<METrigFunc&>(*factory.MakeByTag('T', &parent)).GetName(), u"");
    EXPECT_FALSE(static_cast<MEDefFunc&>(*factory.MakeByTag('D', &parent)).HasArgument());

    // Rows and symbols are never built from a request; types 1 to 9 and 16 to 35 are here.
    for (int type = -1; type <= ElementType::kLast + 1; ++type) {
        EXPECT_EQ(factory.CanBuild(type), (type >= 1 && type <= 9) || (type >= 16 && type <= 35))
            << type;
    }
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
