/*
 * Pins the default function names and signs of a formula notation, and shows that copying one
 * carries its values over without tying the copy to its source.
 */
#include <gtest/gtest.h>

#include "formula/interface/FormulaNotation.h"

namespace {

TEST(FormulaNotationTest, NotationWithoutSourceHoldsTheDefaults) {
    const FormulaNotation notation;
    const std::u16string expected[] = {u"log",    u"ln",     u"sin",    u"cos",    u"tan",
                                       u"cot",    u"sec",    u"cosec",  u"arcsin", u"arccos",
                                       u"arctan", u"arccot", u"arcsec", u"arccsc"};
    ASSERT_EQ(std::size(expected), notation.functionNames.size());
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(notation.functionNames[i], expected[i]) << i;
        // The lookup goes by element type while the array starts at zero, so index i belongs to
        // type 17 + i: "sin" at index 2 is type 19, and the last name, at index 13, is type 30.
        EXPECT_EQ(DefaultFunctionName(static_cast<int>(17 + i)), expected[i]) << i;
    }
    EXPECT_EQ(notation.divisionSign, u':');
    EXPECT_EQ(notation.decimalSeparator, u'.');
    EXPECT_EQ(notation.dutchLogarithm, 0);
    // Types 16 and 31 lie just outside that range and give an empty name.
    EXPECT_TRUE(DefaultFunctionName(16).empty());
    EXPECT_TRUE(DefaultFunctionName(31).empty());
}

TEST(FormulaNotationTest, CopyIsWholeAndIndependent) {
    FormulaNotation source;
    source.functionNames[2] = u"sen";
    source.divisionSign = 0x00F7;
    source.decimalSeparator = u',';
    source.dutchLogarithm = 1;

    FormulaNotation copy = source;
    EXPECT_EQ(copy.functionNames[2], u"sen");
    EXPECT_EQ(copy.divisionSign, 0x00F7);
    EXPECT_EQ(copy.decimalSeparator, u',');
    EXPECT_EQ(copy.dutchLogarithm, 1);

    copy.functionNames[2] = u"sinus";
    EXPECT_EQ(source.functionNames[2], u"sen");
}

}  // namespace
