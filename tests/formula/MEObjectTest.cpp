/*
 * Checks the behaviour elements get from MEObject: passing the caret outwards, empty layout,
 * comparison, copying and storing the base fields. Probe elements stand in for the element and its
 * parent and log calls that reach them, so tests compare those logs as well as return values. The
 * storage tests send the fields through a RecordWriter into a memory stream and back through a
 * RecordReader, and also feed the reader short and out-of-range records.
 */
#include <gtest/gtest.h>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/MEObject.h"
#include "formula/row/MESymbol.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/RecordingDeviceContext.h"
#include "support/Bytes.h"
#include "support/ProbeElement.h"

namespace {

using formulatest::ProbeElement;
using formulatest::ToHex;
using Calls = std::vector<std::string>;

// An element that answers the exits with the bodies every element starts with.
class BaseExits : public ProbeElement {
public:
    // The qualified call runs the MEObject body directly; an unqualified one would dispatch back
    // to this override and never end.
    bool ChildExitUp(bool s) override { return MEObject::ChildExitUp(s); }
    bool ChildExitDown(bool s) override { return MEObject::ChildExitDown(s); }
    bool ChildExitHome(bool s) override { return MEObject::ChildExitHome(s); }
    bool ChildExitEnd(bool s) override { return MEObject::ChildExitEnd(s); }
};

TEST(MEObjectTest, UpAndDownExitsAskTheParentThenClearTheSelection) {
    for (bool select : {false, true}) {
        for (bool parentAnswer : {false, true}) {
            ProbeElement parent;
            parent.exitAnswer = parentAnswer;
            BaseExits element;
            element.SetParent(&parent);
            EXPECT_EQ(element.ChildExitUp(select), parentAnswer);
            EXPECT_EQ(element.ChildExitDown(select), parentAnswer);
            const std::string flag = select ? "(1)" : "(0)";
            EXPECT_EQ(parent.calls, (Calls{"ChildExitUp" + flag, "ChildExitDown" + flag}));
            // Each exit clears the element's own selection unless select is on, so the two exits
            // log two resets for false and none for true.
            EXPECT_EQ(element.calls,
                      select ? Calls{} : (Calls{"ResetSelection", "ResetSelection"}));
        }
    }
    BaseExits root;  // no parent: the caret leaves the formula
    EXPECT_TRUE(root.ChildExitUp(true));
    EXPECT_TRUE(root.ChildExitDown(true));
}

TEST(MEObjectTest, HomeAndEndExitsMoveTheCaretOrPassItOn) {
    struct Case {
        const char* name;
        bool end;
        int caret;
        bool select;
        bool hasParent;
        int caretAfter;
        Calls elementCalls;
        Calls parentCalls;
        bool result;
    };
    // Home goes to caret 0 and End to caret 1, the last position here. From caret 2, Home moves to
    // 0, resets the selection unless selecting, leaves the parent alone and answers false. Already
    // at the edge, the request goes to the parent with the same select flag; without a parent the
    // answer is true and nothing is logged.
    const Case cases[] = {
        {"home inside", false, 2, false, true, 0, {"ResetSelection"}, {}, false},
        {"home inside, selecting", false, 2, true, true, 0, {}, {}, false},
        {"home at start", false, 0, false, true, 0, {}, {"ChildExitHome(0)"}, false},
        {"home at start of root", false, 0, false, false, 0, {}, {}, true},
        {"end inside", true, 0, false, true, 1, {"ResetSelection"}, {}, false},
        {"end at end", true, 1, true, true, 1, {}, {"ChildExitEnd(1)"}, false},
        {"end at end of root", true, 1, false, false, 1, {}, {}, true},
    };
    for (const Case& c : cases) {
        ProbeElement parent;
        parent.exitAnswer = true;  // ignored: the element answers 0 once a parent exists
        BaseExits element;
        if (c.hasParent) element.SetParent(&parent);
        element.SetCaret(c.caret);
        const bool result =
            c.end ? element.ChildExitEnd(c.select) : element.ChildExitHome(c.select);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(element.GetCaret(), c.caretAfter) << c.name;
        EXPECT_EQ(element.calls, c.elementCalls) << c.name;
        EXPECT_EQ(parent.calls, c.parentCalls) << c.name;
    }
}

TEST(MEObjectTest, BaseLayoutBodies) {
    ProbeElement element;
    RecordingDeviceContext dc;
    FormulaFontSet fonts;
    element.AddAscent(5);
    EXPECT_EQ(element.AddDescent(3), 3);
    EXPECT_EQ(element.GetHeight(), 8);
    // The height is ascent plus descent, 5 + 3 = 8. Measure sets it back to 0, so the ascent of 7
    // added next is the whole height when the caret rectangle is read.
    element.Measure(dc, fonts, nullptr);
    EXPECT_EQ(element.GetWidth(), 0);
    EXPECT_EQ(element.GetHeight(), 0);
    element.AddAscent(7);
    element.SetPosition(11, 12);
    int x = 0, y = 0, h = 0;
    element.GetCaretRect(x, y, h);
    EXPECT_EQ((std::vector<int>{x, y, h}), (std::vector<int>{11, 12, 7}));

    // Drawing resets an element the caret has left.
    element.Draw(dc, fonts, false, false);
    EXPECT_EQ(element.calls, Calls{"CaretToStart"});
    element.calls.clear();
    element.SetCaret(1);
    element.Draw(dc, fonts, false, false);
    EXPECT_TRUE(element.calls.empty());
    EXPECT_TRUE(dc.Log().empty());
    EXPECT_EQ(element.Clone(), nullptr);
    EXPECT_FALSE(element.IsFunctionName());
}

TEST(MEObjectTest, IsDifferentAsksTheOtherElement) {
    ProbeElement probe;  // equal to everything
    MESymbol symbol(nullptr);
    // The same pair gives opposite answers because the receiver passes the question to its
    // argument, so IsDifferent is not symmetric when the two IsEqual bodies disagree.
    EXPECT_FALSE(symbol.IsDifferent(probe));  // probe.IsEqual(symbol)
    EXPECT_TRUE(probe.IsDifferent(symbol));   // symbol.IsEqual(probe)
}

TEST(MEObjectTest, CopiesTakeBaseFieldsThroughGetters) {
    ProbeElement parent;
    MESymbol source(&parent);
    source.SetPosition(3, 4);
    source.AddAscent(10);
    source.AddDescent(2);
    source.SetCaret(1);
    source.SetColor(RGB(1, 2, 3));

    ProbeElement other;
    // The parent comes from the second argument, not from the source; CopyBaseFrom further down
    // likewise leaves the target without a parent.
    MESymbol copy(source, &other);
    EXPECT_EQ(copy.GetParent(), &other);
    EXPECT_EQ(copy.GetX(), 3);
    EXPECT_EQ(copy.GetY(), 4);
    EXPECT_EQ(copy.GetAscent(), 10);
    EXPECT_EQ(copy.GetDescent(), 2);
    EXPECT_EQ(copy.GetCaret(), 1);
    EXPECT_EQ(copy.GetColor(), RGB(1, 2, 3));

    ProbeElement target;
    target.CopyBaseFrom(source);
    EXPECT_EQ(target.GetY(), 4);
    EXPECT_EQ(target.GetHeight(), 12);
    EXPECT_EQ(target.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(target.GetParent(), nullptr);
}

TEST(MEObjectTest, BaseFieldsAreStoredOnlyWithLayout) {
    ProbeElement element;
    element.SetPosition(1, -2);
    element.AddAscent(3);
    element.AddDescent(4);
    element.SetCaret(5);
    element.SetColor(RGB(0x11, 0x22, 0x33));

    MemoryStream without;
    RecordWriter w0(without);
    // Leaving the fields out is no failure: SaveBase answers true and writes nothing.
    EXPECT_TRUE(element.SaveBase(w0, 14, false));
    EXPECT_TRUE(without.Data().empty());

    MemoryStream with;
    RecordWriter w1(with);
    EXPECT_TRUE(element.SaveBase(w1, 14, true));
    // Eight 32-bit values, low byte first, make 32 bytes: x 1, y -2 as FE FF FF FF, width 0,
    // ascent 3, descent 4, caret 5, hit width 0, then the colour with red in the lowest byte.
    EXPECT_EQ(ToHex(with.Data()),
              "01 00 00 00 FE FF FF FF 00 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 "
              "00 00 00 00 11 22 33 00");

    ProbeElement loaded;
    with.SeekTo(0);
    RecordReader reader(with);
    ASSERT_TRUE(loaded.LoadBase(reader, 14, true));
    EXPECT_EQ(loaded.GetY(), -2);
    EXPECT_EQ(loaded.GetDescent(), 4);
    EXPECT_EQ(loaded.GetCaret(), 5);
    EXPECT_EQ(loaded.GetColor(), RGB(0x11, 0x22, 0x33));
}

TEST(MEObjectTest, LoadBaseRejectsShortRecordsAndOutlandishGeometry) {
    // Writes eight fields of 7 with one replaced by value, then keeps at most cut bytes; the min
    // stops resize from padding with zeros. A cut of 31 loses only the last byte of the last
    // field.
    auto record = [](int field, int32_t value, size_t cut) {
        MemoryStream stream;
        RecordWriter writer(stream);
        for (int i = 0; i < 8; ++i) writer.I32(i == field ? value : 7);
        std::vector<uint8_t> bytes = stream.TakeData();
        bytes.resize(std::min(bytes.size(), cut));
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
    };
    const Case cases[] = {
        {"whole", record(0, 7, 32), true},
        {"short", record(0, 7, 31), false},
        {"largest width", record(2, MEObject::kMaxCoordinate, 32), true},
        {"width too large", record(2, MEObject::kMaxCoordinate + 1, 32), false},
        {"y too small", record(1, INT32_MIN, 32), false},
        {"hit width too large", record(6, INT32_MAX, 32), false},
        {"any caret and colour", record(5, -9, 32), true},
    };
    for (const Case& c : cases) {
        ProbeElement element;
        // The starting x of 100 differs from the 7 in the records, which shows that a rejected
        // record leaves x alone even when its own bytes were all there, as in the 31-byte case.
        element.SetPosition(100, 100);
        MemoryStream stream(c.bytes);
        RecordReader reader(stream);
        EXPECT_EQ(element.LoadBase(reader, 14, true), c.ok) << c.name;
        EXPECT_EQ(element.GetX(), c.ok ? 7 : 100) << c.name;
    }
}

}  // namespace
