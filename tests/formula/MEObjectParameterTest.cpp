/*
 * Pins down what an MEObjectParameter holds straight after construction, with and without a type
 * code, and checks that a copy stands on its own. A table drives the type-code checks. The tests
 * share no state: each builds the objects it inspects.
 */
#include <gtest/gtest.h>

#include "formula/interface/MEObjectParameter.h"

namespace {

TEST(MEObjectParameterTest, TypeCodeConstructorSetsTheTypesStartingValues) {
    struct Case {
        int type;
        uint16_t kind;
        const char16_t* name;
    };
    // Among these rows Kind is nonzero only for 8, 33 and 35, and the name is set only from 16 to
    // 30: 16 and 17 both give log, while 31 has an empty name again.
    const Case cases[] = {
        {1, 0, u""},        {8, 0x30, u""}, {12, 0, u""},    {16, 0, u"log"},
        {17, 0, u"log"},    {18, 0, u"ln"}, {19, 0, u"sin"}, {24, 0, u"cosec"},
        {30, 0, u"arccsc"}, {31, 0, u""},   {33, 7, u""},    {34, 0, u""},
        {35, 7, u""},       {36, 0, u""},   {0, 0, u""},     {40, 0, u""},
    };
    for (const Case& c : cases) {
        const MEObjectParameter p(c.type);
        EXPECT_EQ(p.TypeCode, c.type);
        EXPECT_EQ(p.Kind, c.kind) << c.type;
        EXPECT_EQ(p.FunctionName, c.name) << c.type;
        EXPECT_EQ(p.Flag, 1) << c.type;
        EXPECT_EQ(p.BaseFlag, 0) << c.type;
        // The fields the constructors leave to the producer still have a value.
        EXPECT_EQ(p.Rows, 0);
        EXPECT_EQ(p.Columns, 0);
        EXPECT_EQ(p.WChar, 0);
        EXPECT_EQ(p.SpecChar, 0);
        EXPECT_EQ(p.Inv, 0);
    }
}

TEST(MEObjectParameterTest, DefaultRequestHasEveryFieldSet) {
    const MEObjectParameter p;
    EXPECT_EQ(p.TypeCode, 0);
    EXPECT_EQ(p.Kind, 0);
    EXPECT_EQ(p.Flag, 1);
    EXPECT_TRUE(p.FunctionName.empty());
    EXPECT_EQ(p.BaseFlag, 0);
}

TEST(MEObjectParameterTest, CopyKeepsItsNameWhenTheSourceGoes) {
    // The source lives on the heap so that reset() can end it before the checks; the copy must
    // hold its own name by then.
    auto source = std::make_unique<MEObjectParameter>(31);
    source->FunctionName.assign(1, u'f');
    source->Rows = 2;
    source->Columns = 3;
    source->WChar = u'x';
    source->SpecChar = 5;
    const MEObjectParameter copy = *source;
    source.reset();
    EXPECT_EQ(copy.TypeCode, 31);
    EXPECT_EQ(copy.FunctionName, u"f");
    EXPECT_EQ(copy.Rows, 2);
    EXPECT_EQ(copy.Columns, 3);
    EXPECT_EQ(copy.WChar, u'x');
    EXPECT_EQ(copy.SpecChar, 5);
}

}  // namespace
