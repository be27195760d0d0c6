#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formula/elements/MEDefFunc.h"
#include "formula/interface/ElementType.h"
#include "formula/row/MESequence.h"
#include "support/Bytes.h"
#include "support/CaretWalk.h"
#include "support/ElementPrinter.h"
#include "support/KeyScript.h"
#include "support/ProbeElement.h"
#include "support/RecordBytes.h"
#include "support/SymbolFixture.h"

namespace {

using formulatest::Box;
using formulatest::CaretPath;
using formulatest::HexBytes;
using formulatest::Loaded;
using formulatest::PlayKeys;
using formulatest::PrintElement;
using formulatest::Saved;
using formulatest::ToHex;
using formulatest::WalkPaths;
using Paths = std::vector<std::string>;

// A user function inserted from a request that names it, after the keys.
std::unique_ptr<MESequence> Inserted(std::string_view keys, std::u16string_view name) {
    auto root = std::make_unique<MESequence>(nullptr);
    PlayKeys(*root, keys, nullptr);
    MEObjectParameter request(ElementType::kDefFunc);
    request.FunctionName = name;
    root->Insert(request);
    return root;
}

// a, a user function f with the argument x (only a record gives one), b.
std::unique_ptr<MESequence> WithArgument() {
    auto root = std::make_unique<MESequence>(nullptr);
    PlayKeys(*root, "ab<L>", nullptr);
    auto& f = static_cast<MEDefFunc&>(*root->InsertAt(1, std::make_unique<MEDefFunc>(nullptr, 1)));
    PlayKeys(f.Name(), "f", nullptr);
    PlayKeys(f.Argument(), "x", nullptr);
    root->SetCaretToEnd();
    root->SetAnchorToEnd();
    return root;
}

TEST(DefFuncTest, Insertion) {
    // The name typed into the name row, the caret after it.
    EXPECT_EQ(PrintElement(*Inserted("", u"f")), "S[D(S[f|],S[])]");
    // A selection ends the name, and the caret stands after the element.
    EXPECT_EQ(PrintElement(*Inserted("x<S-L>", u"f")), "S[D(S[f,x],S[])|]");
    // The name is typed with the key mapping of a row.
    EXPECT_EQ(PrintElement(*Inserted("", u"g-h")), "S[D(S[g,\u2212,h|],S[])]");
    auto root = Inserted("", u"rank");
    const auto& f = static_cast<const MEDefFunc&>(*root->GetAt(0));
    EXPECT_EQ(f.GetType(), ElementType::kDefFunc);
    EXPECT_FALSE(f.HasArgument());
    EXPECT_FALSE(f.IsFunctionName());
    EXPECT_EQ(f.GetPartCount(), 1);
    EXPECT_EQ(f.FirstPart(), &f.Name());
    EXPECT_EQ(f.SecondPart(), &f.Argument());

    // Its letters are the user's: no function name is recognised in them, no sole brackets
    // unwrapped.
    root = Inserted("", u"sin(x");
    root->RecognizeFunctionNames(nullptr);
    root->UnwrapSoleBrackets();
    EXPECT_EQ(PrintElement(*root), "S[D(S[s,i,n,B30(S[x|])],S[])]");
}

TEST(DefFuncTest, CaretWalks) {
    // Without an argument: Right from the end of the name leaves the element.
    auto root = Inserted("a", u"f");
    PlayKeys(*root, "<R>b", nullptr);
    EXPECT_EQ(WalkPaths(*root, "<H><R><R><R><R><R>"),
              (Paths{"0", "1", "1/1/0", "1/1/1", "2", "3"}));
    EXPECT_EQ(WalkPaths(*root, "<L><L><L><L><L>"), (Paths{"2", "1/1/1", "1/1/0", "1", "0"}));
    // With one: Right from the name's end enters the argument at its start, Left from its
    // start the name at its end.
    root = WithArgument();
    EXPECT_EQ(WalkPaths(*root, "<H><R><R><R><R><R><R><R>"),
              (Paths{"0", "1", "1/1/0", "1/1/1", "1/2/0", "1/2/1", "2", "3"}));
    EXPECT_EQ(WalkPaths(*root, "<L><L><L><L><L><L><L>"),
              (Paths{"2", "1/2/1", "1/2/0", "1/1/1", "1/1/0", "1", "0"}));

    using Exit = bool (MEObject::*)(bool);
    struct Case {
        bool argument;
        Exit exit;
        int from;
        int caret;
        std::vector<std::string> parent;
    };
    const Case cases[] = {
        {false, &MEObject::ChildExitLeft, 1, 0, {"ResetSelection"}},
        {true, &MEObject::ChildExitLeft, 1, 0, {}},
        {false, &MEObject::ChildExitRight, 1, 1, {"ChildExitRight(0)"}},
        {false, &MEObject::ChildExitRight, 0, 0, {}},
        {true, &MEObject::ChildExitRight, 0, 1, {}},
        {true, &MEObject::ChildExitRight, 1, 2, {}},
        {true, &MEObject::ChildExitRight, 2, 2, {"ChildExitRight(0)"}},
        // Down in the name goes to the parent's Down, never up.
        {false, &MEObject::ChildExitDown, 1, 1, {"ChildExitDown(0)"}},
        {true, &MEObject::ChildExitUp, 2, 2, {"ChildExitUp(0)"}},
        {true, &MEObject::ChildExitEnd, 1, 2, {"ResetSelection"}},
        {false, &MEObject::ChildExitEnd, 1, 1, {"ChildExitEnd(0)"}},
    };
    for (const Case& c : cases) {
        formulatest::ProbeElement parent;
        MEDefFunc f(&parent, c.argument);
        f.SetCaret(c.from);
        (f.*c.exit)(false);
        EXPECT_EQ(f.GetCaret(), c.caret) << c.argument << " from " << c.from;
        EXPECT_EQ(parent.calls, c.parent) << c.argument << " from " << c.from;
    }
}

TEST(DefFuncTest, Layout) {
    formulatest::SymbolFixture f;
    // f upright in Times New Roman (10 wide, 20 + 5 high): the name plus 6.
    auto root = Inserted("", u"f");
    root->Measure(f.dc, f.fonts, nullptr);
    root->SetPosition(0, 0);
    const auto& alone = static_cast<const MEDefFunc&>(*root->GetAt(0));
    EXPECT_EQ(Box(alone), "0,0 16x21+6");
    EXPECT_EQ(Box(alone.Name()), "2,1 10x20+5");
    LOGFONTW font;
    alone.GetNameFontSet().GetAt(1, font);
    EXPECT_EQ(font.lfItalic, 0);
    // The empty name shows three underscores' room.
    root = Inserted("", u"");
    root->Measure(f.dc, f.fonts, nullptr);
    EXPECT_EQ(static_cast<const MEDefFunc&>(*root->GetAt(0)).Name().GetWidth(), 24);

    // With an argument both stand on one baseline, 4 apart.
    root = WithArgument();
    auto& both = static_cast<MEDefFunc&>(*root->GetAt(1));
    PlayKeys(both.Argument(), "^2", nullptr);
    root->Measure(f.dc, f.fonts, nullptr);
    root->SetPosition(0, 0);
    const MESequence& argument = both.Argument();
    EXPECT_EQ(both.GetWidth(), 10 + argument.GetWidth() + 10);
    EXPECT_EQ(argument.GetX(), both.GetX() + 16);
    EXPECT_EQ(both.Name().GetY() + both.Name().GetAscent(), argument.GetY() + argument.GetAscent());
    EXPECT_EQ(both.GetAscent(), argument.GetAscent() + 1);

    // The grey frame surrounds the name holding the caret, never the argument.
    both.SetCaret(1);
    f.dc.ClearLog();
    both.Draw(f.dc, f.fonts, true, false);
    const MESequence& name = both.Name();
    EXPECT_EQ(f.dc.Calls("Rectangle").front(),
              "Rectangle(" + std::to_string(name.GetX() - 3) + "," +
                  std::to_string(name.GetY() - 3) + "," +
                  std::to_string(name.GetX() + name.GetWidth() + 4) + "," +
                  std::to_string(name.GetY() + name.GetHeight() + 3) + ")");
    both.SetCaret(2);
    f.dc.ClearLog();
    both.Draw(f.dc, f.fonts, true, false);
    EXPECT_TRUE(f.dc.Calls("SelectPen(0,1,808080)").empty());

    // Hits: the first column stands before the element, the name takes the points up to 4
    // past it, the argument the rest but the last 2 columns.
    struct Case {
        int x;
        const char* path;
    };
    const int x = both.GetX();
    for (const Case& c : {Case{x, "1"}, Case{x + 1, "1/1/0"}, Case{x + 13, "1/1/1"},
                          Case{x + 14, "1/2/0"}, Case{x + both.GetWidth() - 2, "2"}}) {
        EXPECT_EQ(formulatest::HitPath(*root, c.x, 10), c.path) << c.x - x;
    }
}

TEST(DefFuncTest, EqualitySearchAndHash) {
    auto withArgument = WithArgument();
    auto withoutArgument = Inserted("a", u"f");
    EXPECT_FALSE(withArgument->GetAt(1)->IsEqual(*withoutArgument->GetAt(1)));
    EXPECT_TRUE(withoutArgument->GetAt(1)->IsEqual(*Inserted("a", u"f")->GetAt(1)));
    // Without an argument the argument row does not count in the hash.
    auto& f = static_cast<MEDefFunc&>(*withoutArgument->GetAt(1));
    EXPECT_EQ(f.ComputeHash(), f.Name().ComputeHash());
    EXPECT_EQ(withArgument->GetAt(1)->ComputeHash(),
              static_cast<MEDefFunc&>(*withArgument->GetAt(1)).Name().ComputeHash() +
                  static_cast<MEDefFunc&>(*withArgument->GetAt(1)).Argument().ComputeHash());

    // A match in the argument leaves the caret in the argument, one in the name in the name.
    MESequence x(nullptr);
    PlayKeys(x, "x", nullptr);
    withArgument->CaretToStart();
    EXPECT_NE(withArgument->FindNext(x, true, false, true, true), nullptr);
    EXPECT_EQ(CaretPath(*withArgument), "1/2/1");
    MESequence name(nullptr);
    PlayKeys(name, "f", nullptr);
    withArgument->CaretToStart();
    EXPECT_NE(withArgument->FindNext(name, true, false, true, true), nullptr);
    EXPECT_EQ(CaretPath(*withArgument), "1/1/1");
    // The element itself is the first type 31 in either row's order of search.
    EXPECT_EQ(withArgument->FindFirstOfType(ElementType::kDefFunc), withArgument->GetAt(1));
}

TEST(DefFuncTest, Records) {
    struct Case {
        const char* name;
        const char* hex;
        bool ok;
        const char* tree;
    };
    const Case cases[] = {
        {"name only", "44 00 53 01000000 73 6600", true, "D(S[f],S[])"},
        {"with an argument", "44 01 53 01000000 73 6600 53 01000000 73 7800", true, "D(S[f],S[x])"},
        // Any byte but 0 means an argument.
        {"flag 2", "44 02 53 01000000 73 6600 53 00000000", true, "D(S[f],S[])"},
        {"argument missing", "44 01 53 01000000 73 6600", false, ""},
        {"no 'S' before the name", "44 00 73 6600", false, ""},
    };
    for (const Case& c : cases) {
        MESequence parent(nullptr);
        formulatest::LoadResult read = Loaded(HexBytes(c.hex), false, parent);
        EXPECT_EQ(read.ok, c.ok) << c.name;
        if (!read.ok) continue;
        EXPECT_EQ(PrintElement(*read.element), c.tree) << c.name;
    }
    MESequence parent(nullptr);
    formulatest::LoadResult two =
        Loaded(HexBytes("44 02 53 01000000 73 6600 53 00000000"), false, parent);
    ASSERT_TRUE(two.ok);
    EXPECT_TRUE(static_cast<MEDefFunc&>(*two.element).HasArgument());
    EXPECT_EQ(ToHex(Saved(*two.element, false)),
              ToHex(HexBytes("44 01 53 01000000 73 6600 53 00000000")));

    // With layout the name fonts follow the base fields; the loaded name row shows the wide
    // box as well.
    for (bool argument : {false, true}) {
        auto root = argument ? WithArgument() : Inserted("a", u"f");
        formulatest::SymbolFixture f;
        root->Measure(f.dc, f.fonts, nullptr);
        const auto& func = static_cast<const MEDefFunc&>(*root->GetAt(1));
        const formulatest::Bytes bytes = Saved(func, true);
        EXPECT_EQ(ToHex(bytes),
                  ToHex(HexBytes("44" + formulatest::Base(func) +
                                 formulatest::Fonts(func.GetNameFontSet()) +
                                 (argument ? " 01" : " 00") + formulatest::Row(func.Name(), true) +
                                 (argument ? formulatest::Row(func.Argument(), true) : ""))));
        formulatest::LoadResult read = Loaded(bytes, true, parent);
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(Saved(*read.element, true), bytes);
        EXPECT_FALSE(formulatest::AnyPrefixLoads(bytes, true));
        auto& loaded = static_cast<MEDefFunc&>(*read.element);
        loaded.Name().RemoveAll();
        loaded.Measure(f.dc, f.fonts, nullptr);
        EXPECT_EQ(loaded.Name().GetWidth(), 24);
    }
}

}  // namespace
