#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MEBrackets.h"
#include "formula/elements/MELogarithm.h"
#include "formula/elements/MEPower.h"
#include "formula/elements/MESpecialLogarithm.h"
#include "formula/elements/METrigFunc.h"
#include "formula/interface/ElementType.h"
#include "formula/interface/FormulaNotation.h"
#include "formula/record/ElementRecord.h"
#include "formula/row/MESequence.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "support/Bytes.h"
#include "support/CaretWalk.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/ProbeElement.h"
#include "support/RecordBytes.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::Box;
using formulatest::Built;
using formulatest::CaretPath;
using formulatest::PlayKeys;
using formulatest::PrintElement;
using formulatest::WalkPaths;
using Paths = std::vector<std::string>;

// a, a logarithm with the exponent 2, the base b and the argument x, c.
std::unique_ptr<MESequence> LogarithmBetween(int dutch) {
    auto root = Built("ac<L>");
    auto& log = static_cast<MELogarithm&>(
        *root->InsertAt(1, std::make_unique<MELogarithm>(nullptr, dutch)));
    PlayKeys(log.GetPower().Exponent(), "2", nullptr);
    PlayKeys(log.GetBase(), "b", nullptr);
    PlayKeys(log.GetArgument().GetContent(), "x", nullptr);
    root->SetCaretToEnd();
    root->SetAnchorToEnd();
    return root;
}

// The keys typed, and the caret put at the end of the root row.
std::unique_ptr<MESequence> AtEnd(std::string_view keys) {
    auto root = Built(keys);
    root->SetCaretToEnd();
    root->SetAnchorToEnd();
    return root;
}

// Walks from the start by Right and from the end by Left, one path after each key.
struct Walk {
    const char* name;
    std::unique_ptr<MESequence> root;
    const char* tree;
    Paths right;
    Paths left;
};

void ExpectWalk(const Walk& w) {
    EXPECT_EQ(PrintElement(*w.root), w.tree) << w.name;
    std::string right = "<H>";
    for (size_t i = 0; i < w.right.size(); ++i) right += "<R>";
    Paths walked = WalkPaths(*w.root, right);
    walked.erase(walked.begin());
    EXPECT_EQ(walked, w.right) << w.name << " to the right";
    std::string left = "<E>";
    for (size_t i = 0; i < w.left.size(); ++i) left += "<L>";
    walked = WalkPaths(*w.root, left);
    walked.erase(walked.begin());
    EXPECT_EQ(walked, w.left) << w.name << " to the left";
}

// The power and the brackets are elements: a path through them names their part as well,
// "1/1/1/0" is the exponent's start. Left moves one place inside them as in a row; Right that
// leaves the exponent lands at the end of the base, and Right into the brackets goes on into
// their content; Left out of the content lands at the end of the part before.
TEST(NamedFunctionTest, CaretWalks) {
    Walk walks[] = {
        {"logarithm",
         LogarithmBetween(0),
         "S[a,L(P(S[2]),S[b],B30(S[x])),c|]",
         {"1", "1/1/1/0", "1/1/1/1", "1/2/1", "1/3/1/0", "1/3/1/1", "2", "3"},
         {"2", "1/3/1/1", "1/3/1/0", "1/2/1", "1/2/0", "1/1/1/1", "1/1/1/0", "1", "0"}},
        // The base before the name: it is part 1, entered where its caret stands (the start,
        // once drawn); Right from its end goes on to the start of the exponent.
        {"logarithm with the base first",
         LogarithmBetween(1),
         "S[a,Ld(P(S[2]),S[b],B30(S[x])),c|]",
         {"1", "1/1/0", "1/1/1", "1/2/1/0", "1/2/1/1", "1/3/1/0", "1/3/1/1", "2", "3"},
         {"2", "1/3/1/1", "1/3/1/0", "1/2/1/1", "1/2/1/0", "1/1/1", "1/1/0", "1", "0"}},
        {"natural logarithm",
         AtEnd("a<I:18>x<R>c<H><R><R>2"),
         "S[a,l\"ln\"(P(S[2]),B30(S[x])),c|]",
         {"1", "1/1/1/0", "1/1/1/1", "1/2/1/0", "1/2/1/1", "2", "3"},
         {"2", "1/2/1/1", "1/2/1/0", "1/1/1/1", "1/1/1/0", "1", "0"}},
        // The argument of a sine is a row: Left in it is the row's own move.
        {"sine",
         AtEnd("a<I:19>x<R>c<H><R><R>2"),
         "S[a,T\"sin\"(P(S[2]),S[x]),c|]",
         {"1", "1/1/1/0", "1/1/1/1", "1/2/0", "1/2/1", "2", "3"},
         {"2", "1/2/1", "1/2/0", "1/1/1/1", "1/1/1/0", "1", "0"}},
    };
    for (const Walk& w : walks) ExpectWalk(w);

    // Without the Dutch flag Up in the base reaches the end of the exponent and Down in the
    // exponent the end of the base; with it, and in the other functions, Up and Down leave.
    auto root = LogarithmBetween(0);
    EXPECT_EQ(WalkPaths(*root, "<H><R><R><R><R><D><U><U>"),
              (Paths{"0", "1", "1/1/1/0", "1/1/1/1", "1/2/1", "1/2/1", "1/1/1/1", "1/1/1/1"}));
    root = LogarithmBetween(1);
    EXPECT_EQ(WalkPaths(*root, "<H><R><R><U><R><R><R><D>"),
              (Paths{"0", "1", "1/1/0", "1/1/0", "1/1/1", "1/2/1/0", "1/2/1/1", "1/2/1/1"}));

    // End goes to the end of the exponent, then to the argument where its caret stands (here
    // before the brackets' content, where drawing left it), then on to the end of the row.
    root = LogarithmBetween(0);
    EXPECT_EQ(WalkPaths(*root, "<H><R><R><E><E><E>"),
              (Paths{"0", "1", "1/1/1/0", "1/1/1/1", "1/3/0", "3"}));
}

// Exits from each part as the tables give them; the parent is a probe that answers every exit
// with true.
TEST(NamedFunctionTest, ChildExits) {
    using Exit = bool (MEObject::*)(bool);
    using Make = std::unique_ptr<MECompound> (*)(MEObject*);
    const Make log = [](MEObject* p) -> std::unique_ptr<MECompound> {
        return std::make_unique<MELogarithm>(p, 0);
    };
    const Make dutch = [](MEObject* p) -> std::unique_ptr<MECompound> {
        return std::make_unique<MELogarithm>(p, 1);
    };
    const Make sine = [](MEObject* p) -> std::unique_ptr<MECompound> {
        return std::make_unique<METrigFunc>(p, ElementType::kSin, u"sin");
    };
    struct Case {
        const char* name;
        Make make;
        Exit exit;
        int from;
        int caret;  // after
        std::vector<std::string> parent;
        bool answer;
    };
    const Exit left = &MEObject::ChildExitLeft;
    const Exit right = &MEObject::ChildExitRight;
    const Exit up = &MEObject::ChildExitUp;
    const Exit down = &MEObject::ChildExitDown;
    const Exit end = &MEObject::ChildExitEnd;
    const std::vector<Case> cases = {
        {"log", log, left, 1, 0, {}, false},
        {"log", log, left, 3, 2, {}, false},
        {"log", log, right, 0, 1, {}, false},
        {"log", log, right, 1, 2, {}, false},
        {"log", log, right, 2, 3, {}, false},
        {"log", log, right, 3, 3, {"ChildExitRight(0)"}, true},
        {"log", log, up, 2, 1, {}, false},
        {"log", log, up, 1, 1, {"ChildExitUp(0)"}, true},
        {"log", log, up, 3, 3, {"ChildExitUp(0)"}, true},
        {"log", log, down, 1, 2, {}, false},
        {"log", log, down, 2, 2, {"ChildExitDown(0)"}, true},
        {"log", log, end, 1, 3, {"ResetSelection"}, false},
        {"log", log, end, 3, 3, {"ChildExitEnd(0)"}, false},
        {"dutch log", dutch, up, 1, 1, {"ChildExitUp(0)"}, true},
        {"dutch log", dutch, down, 2, 2, {"ChildExitDown(0)"}, true},
        {"sine", sine, left, 1, 0, {}, false},
        {"sine", sine, left, 2, 1, {}, false},
        {"sine", sine, right, 0, 1, {}, false},
        {"sine", sine, right, 1, 2, {}, false},
        {"sine", sine, right, 2, 2, {"ChildExitRight(0)"}, true},
        // Up and Down never move between the exponent and the argument.
        {"sine", sine, up, 2, 2, {"ChildExitUp(0)"}, true},
        {"sine", sine, down, 1, 1, {"ChildExitDown(0)"}, true},
        {"sine", sine, down, 0, 0, {"ChildExitDown(0)"}, true},
        {"sine", sine, end, 1, 2, {"ResetSelection"}, false},
    };
    for (const Case& c : cases) {
        formulatest::ProbeElement parent;
        parent.exitAnswer = true;
        std::unique_ptr<MECompound> element = c.make(&parent);
        element->SetCaret(c.from);
        const bool answer = ((*element).*c.exit)(false);
        const std::string name = std::string(c.name) + " from " + std::to_string(c.from);
        EXPECT_EQ(element->GetCaret(), c.caret) << name;
        EXPECT_EQ(parent.calls, c.parent) << name;
        EXPECT_EQ(answer, c.answer) << name;
    }
}

TEST(NamedFunctionTest, PartsAndGetters) {
    MELogarithm log(nullptr, 0);
    EXPECT_TRUE(log.IsFunctionName());
    EXPECT_EQ(log.GetType(), ElementType::kLogarithm);
    EXPECT_EQ(log.GetName(), u"log");
    EXPECT_EQ(log.FirstPart(), &log.GetPower());
    EXPECT_EQ(log.SecondPart(), &log.GetBase());
    EXPECT_EQ(log.ThirdPart(), &log.GetArgument());
    EXPECT_EQ(log.GetArgument().GetKind(), 0x30);
    EXPECT_EQ(log.GetPowerPart(), 1);
    EXPECT_EQ(log.GetBasePart(), 2);
    EXPECT_EQ(log.EnterBase(), 2);
    EXPECT_EQ(log.GetCaret(), 2);
    EXPECT_EQ(log.GetPart(1), &log.GetPower());

    // Any flag other than 0 writes the base first.
    MELogarithm dutch(nullptr, 7);
    EXPECT_EQ(dutch.GetDutchFlag(), 1);
    EXPECT_EQ(dutch.GetPowerPart(), 2);
    EXPECT_EQ(dutch.GetBasePart(), 1);
    EXPECT_EQ(dutch.EnterPower(), 2);
    EXPECT_EQ(dutch.GetPart(1), &dutch.GetBase());

    MESpecLogarithm ln(nullptr, ElementType::kLn, u"ln");
    EXPECT_TRUE(ln.IsFunctionName());
    EXPECT_EQ(ln.GetType(), ElementType::kLn);
    EXPECT_EQ(ln.GetArgument().GetType(), ElementType::kBrackets);
    METrigFunc arcsin(nullptr, ElementType::kArcsin, u"arcsin");
    EXPECT_EQ(arcsin.GetType(), ElementType::kArcsin);
    EXPECT_EQ(arcsin.GetArgument().GetType(), ElementType::kSequence);
    EXPECT_EQ(arcsin.GetPart(2), &arcsin.GetArgument());

    // The power takes room only when its exponent holds something.
    formulatest::SymbolFixture f;
    ln.Measure(f.dc, f.fonts, nullptr);
    EXPECT_EQ(ln.GetPowerWidth(), 0);
    PlayKeys(ln.GetPower().Exponent(), "2", nullptr);
    ln.Measure(f.dc, f.fonts, nullptr);
    EXPECT_EQ(ln.GetPowerWidth(), ln.GetPower().GetWidth());
    EXPECT_GT(ln.GetPowerWidth(), 0);

    // A logarithm answers for its type whatever part the caret is in, after asking them all.
    auto root = Built("<I:16>(");
    MEObject& logarithm = *root->GetAt(0);
    logarithm.SetCaret(0);
    EXPECT_EQ(root->GetActiveOfType(ElementType::kLogarithm), &logarithm);
    EXPECT_EQ(root->GetActiveOfType(ElementType::kBrackets)->GetParent()->GetParent(),
              &static_cast<MELogarithm&>(logarithm).GetArgument());
}

// A function laid out at (0, 0) with the symbol fixture's fonts (entry 0 -16: 8 wide per
// character, 16 + 4 high; entry 1 -20: 10 wide, 20 + 5 high).
struct Laid : formulatest::SymbolFixture {
    explicit Laid(std::unique_ptr<MEObject> element) {
        function = static_cast<MENamedFunction*>(root.InsertAt(0, std::move(element)));
        root.Measure(dc, fonts, nullptr);
        root.SetPosition(0, 0);
    }
    explicit Laid(std::string_view keys) {
        PlayKeys(root, keys, nullptr);
        function = static_cast<MENamedFunction*>(root.GetAt(0));
        root.Measure(dc, fonts, nullptr);
        root.SetPosition(0, 0);
    }
    MESequence root{nullptr};
    MENamedFunction* function;
};

std::unique_ptr<MEObject> LogOfBase(int dutch) {
    auto log = std::make_unique<MELogarithm>(nullptr, dutch);
    PlayKeys(log->GetBase(), "b", nullptr);
    PlayKeys(log->GetArgument().GetContent(), "x", nullptr);
    return log;
}

TEST(NamedFunctionTest, Layout) {
    // sin x: the name in entry 0 (3 x 8 wide, 20 high, descent 4) stands on the argument's
    // baseline; an empty exponent takes no room, so the argument starts 6 after the name.
    {
        Laid laid("<I:19>x");
        auto& sin = static_cast<METrigFunc&>(*laid.function);
        EXPECT_EQ(Box(sin), "0,0 44x21+6");
        EXPECT_EQ(sin.GetHitWidth(), 42);
        EXPECT_EQ(Box(sin.GetArgument()), "30,1 10x20+5");
        EXPECT_EQ(sin.GetPower().GetX(), 26);
        const MENamedFunction::NameInfo name = sin.GetNameInfo();
        EXPECT_EQ((std::vector<int>{name.width, name.height, name.descent, name.top}),
                  (std::vector<int>{24, 20, 4, 5}));
    }
    // ln(x): the name upright in entry 1 (2 x 10 wide, 25 high, descent 5); the brackets are
    // 46 wide, 21 + 6 high.
    {
        Laid laid("<I:18>x");
        auto& ln = static_cast<MESpecLogarithm&>(*laid.function);
        EXPECT_EQ(Box(ln), "0,0 68x23+8");
        EXPECT_EQ(ln.GetHitWidth(), 68);
        EXPECT_EQ(Box(ln.GetArgument()), "22,2 46x21+6");
        EXPECT_EQ(ln.GetNameInfo().top, 4);
    }
    // log with the base b (7 wide, 13 + 4 high at 0.72 of the fonts), lowered by 0.2 of 0.72
    // of the name's height (25): 3.
    {
        Laid laid(LogOfBase(0));
        auto& log = static_cast<MELogarithm&>(*laid.function);
        EXPECT_EQ(log.GetBaseShift(), 3);
        EXPECT_EQ(Box(log), "0,0 93x27+20");
        EXPECT_EQ(log.GetNameX(), 5);
        EXPECT_EQ(log.GetNameInfo().top, 10);
        EXPECT_EQ(Box(log.GetBase()), "35,24 7x13+4");
        EXPECT_EQ(Box(log.GetArgument()), "42,6 46x21+6");
        EXPECT_EQ(log.GetScriptFontSet().GetHeight(1), 14);
    }
    // With the base first it is raised by 0.8 of 0.72 of the name's height (14), and all is
    // lowered by 1 so that the base's top keeps clear of the element's top margin.
    {
        Laid laid(LogOfBase(1));
        auto& log = static_cast<MELogarithm&>(*laid.function);
        EXPECT_EQ(log.GetBaseShift(), 14);
        EXPECT_EQ(Box(log), "0,0 93x28+6");
        EXPECT_EQ(Box(log.GetBase()), "5,1 7x13+4");
        EXPECT_EQ(log.GetNameX(), 12);
        EXPECT_EQ(log.GetNameInfo().top, 11);
        EXPECT_EQ(Box(log.GetArgument()), "42,7 46x21+6");
    }
    // An exponent: the argument starts after the power; the exponent of a sine sits on the
    // argument's baseline next to the name.
    {
        auto function = std::make_unique<METrigFunc>(nullptr, ElementType::kSin, u"sin");
        PlayKeys(function->GetPower().Exponent(), "2", nullptr);
        PlayKeys(function->GetArgument(), "x", nullptr);
        Laid laid(std::move(function));
        auto& sin = static_cast<METrigFunc&>(*laid.function);
        const MEPower& power = sin.GetPower();
        EXPECT_GT(sin.GetPowerWidth(), 0);
        EXPECT_EQ(sin.GetArgument().GetX(), 24 + sin.GetPowerWidth() + 6);
        EXPECT_EQ(sin.GetWidth(), 10 + sin.GetPowerWidth() + 24 + 10);
        EXPECT_EQ(power.GetY() + power.GetAscent(), sin.GetY() + sin.GetAscent());
    }
}

TEST(NamedFunctionTest, Drawing) {
    // The name is text in the name fonts, in the device context's colour; the argument of a
    // sine holding the caret is framed, whether or not the element is active.
    Laid sine("<I:19>x");
    sine.dc.ClearLog();
    sine.function->Draw(sine.dc, sine.fonts, false, false);
    const std::vector<std::string> log = sine.dc.Log();
    const auto text = std::find(log.begin(), log.end(), "TextOut(2,5,\"sin\")");
    ASSERT_NE(text, log.end());
    EXPECT_EQ(*(text - 1), formulatest::SelectLine("Times New Roman", -16, 0, 1));
    EXPECT_EQ(sine.dc.Calls("Rectangle"), (std::vector<std::string>{"Rectangle(27,-2,44,29)"}));

    // An empty argument gets no frame; the caret elsewhere neither.
    Laid empty("<I:19>");
    empty.dc.ClearLog();
    empty.function->Draw(empty.dc, empty.fonts, true, false);
    EXPECT_EQ(empty.dc.Calls("SelectPen(0,1,808080)").size(), 0u);
    sine.function->SetCaret(1);
    sine.dc.ClearLog();
    sine.function->Draw(sine.dc, sine.fonts, true, false);
    EXPECT_EQ(sine.dc.Calls("SelectPen(0,1,808080)").size(), 0u);

    // The logarithm's name is drawn in the upright Latin entry, the base in the reduced fonts.
    Laid logarithm(LogOfBase(0));
    logarithm.dc.ClearLog();
    logarithm.function->Draw(logarithm.dc, logarithm.fonts, false, false);
    EXPECT_EQ(logarithm.dc.Calls("TextOut").front(), "TextOut(5,10,\"log\")");
    EXPECT_EQ(logarithm.dc.Log().front(), formulatest::SelectLine("Times New Roman", -16, 0, 1));
    EXPECT_EQ(logarithm.dc.Log()[1], formulatest::SelectLine("Times New Roman", -20, 0, 0));
}

TEST(NamedFunctionTest, HitTest) {
    struct Case {
        const char* name;
        const char* keys;
        int x, y;
        const char* path;
    };
    const std::vector<Case> cases = {
        // sin x: name 0..24, argument from 30, width 44.
        {"left half of the name", "<I:19>x", 12, 10, "0"},
        // Up to the power's end the exponent takes the point, even an empty one.
        {"right half of the name", "<I:19>x", 13, 10, "0/1/1/0"},
        {"gap before the argument", "<I:19>x", 26, 10, "0/2/0"},
        {"argument", "<I:19>x", 36, 10, "0/2/1"},
        {"last columns", "<I:19>x", 42, 10, "1"},
        // ln(x): the argument is taken into the brackets' content.
        {"into the brackets", "<I:18>x", 22, 10, "0/2/1/0"},
        {"after the logarithm", "<I:18>x", 65, 10, "1"},
    };
    for (const Case& c : cases) {
        Laid laid(c.keys);
        EXPECT_EQ(formulatest::HitPath(laid.root, c.x, c.y), c.path) << c.name;
    }
    // The logarithm: above the middle between the exponent's bottom and the base's top the
    // exponent, below it the base.
    Laid log(LogOfBase(0));
    EXPECT_EQ(formulatest::HitPath(log.root, 36, 40), "0/2/0");
    EXPECT_EQ(formulatest::HitPath(log.root, 36, 0), "0/1/1/0");
    EXPECT_EQ(formulatest::HitPath(log.root, 16, 20), "0");
}

// The notation renames the common and natural logarithms and the trigonometric functions; the
// logarithm with a base keeps "log".
TEST(NamedFunctionTest, NamesFromTheNotation) {
    auto root = Built("<I:16><E><I:17><E><I:18><E><I:19><E><I:24><E><I:30>");
    FormulaNotation notation;
    for (int type = ElementType::kLog; type <= ElementType::kArccsc; ++type) {
        notation.functionNames[static_cast<size_t>(type - FormulaNotation::kFirstFunction)] =
            u"f" + std::u16string(1, static_cast<char16_t>(u'a' + type - ElementType::kLog));
    }
    root->ApplyDivisionSign(&notation);
    std::vector<std::u16string> names;
    for (int i = 0; i < root->GetCount(); ++i) {
        names.push_back(static_cast<MENamedFunction&>(*root->GetAt(i)).GetName());
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"log", u"fa", u"fb", u"fc", u"fh", u"fn"}));
    // The division sign reaches the parts as well.
    notation.divisionSign = u'\u00F7';
    root = Built("<I:19>a:b");
    root->ApplyDivisionSign(&notation);
    EXPECT_EQ(PrintElement(*root), "S[T\"fc\"(P(S[]),S[a,\u00F7,b|])]");
    // Without a notation the names stay.
    root->ApplyDivisionSign(nullptr);
    EXPECT_EQ(static_cast<MENamedFunction&>(*root->GetAt(0)).GetName(), u"fc");
}

TEST(NamedFunctionTest, EqualityAndSearch) {
    auto sin = Built("<I:19>x");
    auto cos = Built("<I:20>x");
    EXPECT_FALSE(sin->GetAt(0)->IsEqual(*cos->GetAt(0)));
    EXPECT_TRUE(sin->GetAt(0)->IsEqual(*Built("<I:19>x<H>")->GetAt(0)));
    EXPECT_FALSE(sin->FindNext(*cos->GetAt(0), true, false, false, false));
    EXPECT_EQ(sin->FindNext(*Built("<I:19>x")->GetAt(0), true, false, false, false), sin->GetAt(0));
    // The base-first flag is not compared.
    EXPECT_TRUE(LogOfBase(0)->IsEqual(*LogOfBase(1)));
    EXPECT_FALSE(Built("<I:17>x")->GetAt(0)->IsEqual(*Built("<I:18>x")->GetAt(0)));

    // A search from before a logarithm finds a match in its argument.
    auto root = Built("a<I:16>2<H>");
    MESequence two(nullptr);
    PlayKeys(two, "2", nullptr);
    EXPECT_NE(root->FindNext(two, true, false, true, true), nullptr);
    EXPECT_EQ(PrintElement(*root), "S[a,L(P(S[]),S[],B30(S[^2|]))]");

    // Copies are deep and keep the name, the code and the flag.
    std::unique_ptr<MEObject> copy = LogOfBase(1)->Clone();
    const auto& log = static_cast<const MELogarithm&>(*copy);
    EXPECT_EQ(log.GetDutchFlag(), 1);
    EXPECT_EQ(log.GetPower().GetParent(), &log);
    EXPECT_EQ(log.GetArgument().GetContent().GetCount(), 1);
    auto arctan = Built("<I:27>x")->GetAt(0)->Clone();
    EXPECT_EQ(arctan->GetType(), ElementType::kArctan);
    EXPECT_EQ(static_cast<METrigFunc&>(*arctan).GetName(), u"arctan");
}

// --- Records.

using formulatest::Base;
using formulatest::Bytes;
using formulatest::Fonts;
using formulatest::HexBytes;
using formulatest::I32;
using formulatest::Loaded;
using formulatest::Row;
using formulatest::Saved;
using formulatest::ToHex;

const std::string kPower = "50 53 00000000";  // an empty exponent
const std::string kBaseB = "53 01000000 73 6200";
const std::string kRowX = "53 01000000 73 7800";
const std::string kBracketsX = "42 30 " + kRowX;

TEST(NamedFunctionTest, GoldenRecordsWithoutLayout) {
    struct Case {
        const char* name;
        std::unique_ptr<MEObject> element;
        int version;
        std::string hex;
    };
    auto sin = std::make_unique<METrigFunc>(nullptr, ElementType::kSin, u"sin");
    PlayKeys(sin->GetArgument(), "x", nullptr);
    auto ln = std::make_unique<MESpecLogarithm>(nullptr, ElementType::kLn, u"ln");
    PlayKeys(static_cast<MEBrackets&>(ln->GetArgument()).GetContent(), "x", nullptr);
    Case cases[] = {
        // The flag byte from version 14 on, then the power, the base and the brackets.
        {"logarithm", LogOfBase(0), 14, "4C 00 " + kPower + " " + kBaseB + " " + kBracketsX},
        {"base first", LogOfBase(1), 14, "4C 01 " + kPower + " " + kBaseB + " " + kBracketsX},
        {"logarithm of version 13", LogOfBase(1), 13,
         "4C " + kPower + " " + kBaseB + " " + kBracketsX},
        // A marker and the code, then the power and the brackets.
        {"natural logarithm", std::move(ln), 14, "6C 74 12000000 " + kPower + " " + kBracketsX},
        // The code, then the power and the argument row.
        {"sine", std::move(sin), 14, "54 13000000 " + kPower + " " + kRowX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToHex(Saved(*c.element, false, c.version)), ToHex(HexBytes(c.hex))) << c.name;
    }
}

std::string Record(const MEObject& element) {
    return " " + ToHex(Saved(element, true));
}

std::string NameNumbers(const MENamedFunction& f) {
    const MENamedFunction::NameInfo i = f.GetNameInfo();
    std::string hex;
    formulatest::AppendI32(hex, {i.top, i.width, i.height, i.descent});
    return hex;
}

TEST(NamedFunctionTest, GoldenRecordsWithLayout) {
    {
        Laid laid(LogOfBase(0));
        const auto& log = static_cast<const MELogarithm&>(*laid.function);
        const MENamedFunction::NameInfo i = log.GetNameInfo();
        std::string numbers;
        formulatest::AppendI32(numbers, {log.GetNameX(), i.top, i.width, i.height, i.descent});
        EXPECT_EQ(ToHex(Saved(log, true)),
                  ToHex(HexBytes("4C" + Base(log) + " " + I32(3) + " 03 6C6F67" + numbers +
                                 Fonts(log.GetScriptFontSet()) + Fonts(log.GetNameFontSet()) +
                                 " 00" + Record(log.GetPower()) + Row(log.GetBase(), true) +
                                 Record(log.GetArgument()))));
    }
    {
        Laid laid("<I:18>x");
        const auto& ln = static_cast<const MESpecLogarithm&>(*laid.function);
        EXPECT_EQ(ToHex(Saved(ln, true)),
                  ToHex(HexBytes("6C" + Base(ln) + " " + I32(0) + " 02 6C6E" + NameNumbers(ln) +
                                 Fonts(ln.GetNameFontSet()) + " 74 " + I32(18) +
                                 Record(ln.GetPower()) + Record(ln.GetArgument()))));
    }
    {
        Laid laid("<I:19>x");
        const auto& sin = static_cast<const METrigFunc&>(*laid.function);
        EXPECT_EQ(ToHex(Saved(sin, true)),
                  ToHex(HexBytes("54" + Base(sin) + " " + I32(0) + " 03 73696E" + NameNumbers(sin) +
                                 Fonts(sin.GetNameFontSet()) + " " + I32(19) +
                                 Record(sin.GetPower()) + Row(sin.GetArgument(), true))));
    }
}

TEST(NamedFunctionTest, RoundTrips) {
    const char* formulas[] = {
        "<I:16>x",
        "log<I:4>2<R>x<REC>",
        "log<I:5>2<D>b<R>(x+1<R><REC>",
        "<I:17>x",
        "<I:18><I:1>a<D>b",
        "sin^2<R>x<REC>",
        "<I:30>y<I:19>z",
        "<I:24>",
        "a<I:28>b<R>c",
    };
    for (const char* keys : formulas) {
        for (int version : {13, 14}) {
            for (bool layout : {false, true}) {
                formulatest::Typed t(keys);
                const std::string name = std::string(keys) + " version " + std::to_string(version) +
                                         (layout ? " with layout" : "");
                const Bytes bytes = Saved(t.root, layout, version);
                MESequence again(nullptr);
                MemoryStream stream(bytes);
                RecordReader reader(stream);
                ASSERT_TRUE(ElementRecord::ReadRow(reader, again, version, layout)) << name;
                EXPECT_EQ(reader.Remaining(), 0) << name;
                EXPECT_EQ(Saved(again, layout, version), bytes) << name;
                EXPECT_TRUE(again.IsEqual(t.root)) << name;
                if (layout) {
                    EXPECT_EQ(PrintElement(again), PrintElement(t.root)) << name;
                }
                for (int i = 0; i < again.GetCount(); ++i) {
                    const auto* f = dynamic_cast<const MENamedFunction*>(again.GetAt(i));
                    if (!f) continue;
                    EXPECT_EQ(f->GetName(),
                              static_cast<const MENamedFunction&>(*t.root.GetAt(i)).GetName())
                        << name;
                    EXPECT_EQ(f->GetPower().GetParent(), f) << name;
                }
            }
        }
    }

    // The base-first flag survives from version 14 on; older records have none.
    for (int version : {13, 14}) {
        MESequence parent(nullptr);
        formulatest::LoadResult read =
            Loaded(Saved(*LogOfBase(1), false, version), false, parent, version);
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(static_cast<MELogarithm&>(*read.element).GetDutchFlag(), version >= 14 ? 1 : 0);
    }
}

TEST(NamedFunctionTest, LoadedNamesAndCodes) {
    struct Case {
        const char* name;
        std::string hex;
        bool ok;
        int type;
        std::u16string functionName;
        int dutch;
    };
    const std::string argument = kPower + " 42 30 53 00000000";
    const std::string trig = kPower + " 53 00000000";
    const std::vector<Case> cases = {
        // Without layout the built-in name of the code.
        {"common logarithm", "6C 74 11000000 " + argument, true, 17, u"log", 0},
        {"natural logarithm", "6C 74 12000000 " + argument, true, 18, u"ln", 0},
        // A record without the marker is a common logarithm.
        {"no marker", "6C " + argument, true, 17, u"log", 0},
        {"cosecant", "54 18000000 " + trig, true, 24, u"cosec", 0},
        {"arc cosecant", "54 1E000000 " + trig, true, 30, u"arccsc", 0},
        // Only their own codes: any other would make the element another element's type.
        {"sine code in a logarithm", "6C 74 13000000 " + argument, false, 0, u"", 0},
        {"logarithm code in a logarithm", "6C 74 10000000 " + argument, false, 0, u"", 0},
        {"logarithm code in a sine", "54 12000000 " + trig, false, 0, u"", 0},
        {"user function code in a sine", "54 1F000000 " + trig, false, 0, u"", 0},
        {"negative code", "54 FFFFFFFF " + trig, false, 0, u"", 0},
        // The flag is set exactly by a byte 1.
        {"flag 1", "4C 01 " + kPower + " 53 00000000 42 30 53 00000000", true, 16, u"log", 1},
        {"flag 2", "4C 02 " + kPower + " 53 00000000 42 30 53 00000000", true, 16, u"log", 0},
        // Each part opens with its own tag.
        {"base where the power belongs", "4C 00 53 00000000 53 00000000 42 30 53 00000000", false,
         0, u"", 0},
        {"row where the brackets belong", "4C 00 " + kPower + " 53 00000000 53 00000000", false, 0,
         u"", 0},
        {"row where the brackets belong", "6C 74 11000000 " + kPower + " 53 00000000", false, 0,
         u"", 0},
        {"brackets where the row belongs", "54 13000000 " + kPower + " 42 30 53 00000000", false, 0,
         u"", 0},
        {"no marker nor power", "6C 53 00000000 42 30 53 00000000", false, 0, u"", 0},
    };
    for (const Case& c : cases) {
        MESequence parent(nullptr);
        formulatest::LoadResult read = Loaded(HexBytes(c.hex), false, parent);
        EXPECT_EQ(read.ok, c.ok) << c.name;
        if (!read.ok) continue;
        const auto& f = static_cast<const MENamedFunction&>(*read.element);
        EXPECT_EQ(f.GetType(), c.type) << c.name;
        EXPECT_EQ(f.GetName(), c.functionName) << c.name;
        if (const auto* log = dynamic_cast<const MELogarithm*>(&f)) {
            EXPECT_EQ(log->GetDutchFlag(), c.dutch) << c.name;
        }
    }

    // The notation step renames a loaded cosecant after its eighth name.
    MESequence parent(nullptr);
    formulatest::LoadResult read = Loaded(HexBytes("54 18000000 " + trig), false, parent);
    ASSERT_TRUE(read.ok);
    FormulaNotation notation;
    notation.functionNames[7] = u"csc";
    read.element->ApplyDivisionSign(&notation);
    EXPECT_EQ(static_cast<METrigFunc&>(*read.element).GetName(), u"csc");
}

// Names are stored as the low byte of each unit; a logarithm's bytes come back widened with
// their sign, a trigonometric function's as they are.
TEST(NamedFunctionTest, NameBytes) {
    struct Case {
        std::unique_ptr<MEObject> element;
        std::u16string loaded;
    };
    Case cases[] = {
        {std::make_unique<MESpecLogarithm>(nullptr, ElementType::kLog, u"l\u00F6g"), u"l\uFFF6g"},
        {std::make_unique<METrigFunc>(nullptr, ElementType::kSin, u"s\u00E9n"), u"s\u00E9n"},
        {std::make_unique<METrigFunc>(nullptr, ElementType::kSin, u"\u0441\u0438\u043D"), u"A8="},
    };
    for (Case& c : cases) {
        MESequence root(nullptr);
        MEObject& element = *root.InsertAt(0, std::move(c.element));
        formulatest::SymbolFixture f;
        root.Measure(f.dc, f.fonts, nullptr);
        const Bytes bytes = Saved(element, true);
        MESequence parent(nullptr);
        formulatest::LoadResult read = Loaded(bytes, true, parent);
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(static_cast<MENamedFunction&>(*read.element).GetName(), c.loaded);
        EXPECT_EQ(Saved(*read.element, true), bytes);
    }
    // Every shorter prefix of a record fails.
    for (const char* keys : {"log<I:4>2<R>x<REC>", "<I:18>x", "<I:21>x^2"}) {
        for (bool layout : {false, true}) {
            formulatest::Typed t(keys);
            EXPECT_FALSE(formulatest::AnyPrefixLoads(Saved(t.First(), layout), layout)) << keys;
        }
    }
}

}  // namespace
