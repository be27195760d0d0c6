/*
 * Feeds characters, keys, mouse positions and focus changes straight to EditorInput and compares
 * the printed layout, the journalled operation kinds or the calls made to the host. One fake plays
 * the host that the input asks about its surroundings and the observer that hears of recorded
 * edits. Tests set the fake's state, such as replay or held keys, before they act, and read its
 * counters and lists afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "document/objects/FormulaObject.h"
#include "formula/row/MESequence.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/ScriptFakeEngine.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/RecordedEdits.h"
#include "shell/window/EditorInput.h"
#include "support/DocumentPrinter.h"
#include "support/KeyScript.h"

// Keys, clicks and drags of the editing window, on a document without a window around it.

namespace {

using documenttest::BuildStyledLayout;
using documenttest::PrintLayout;

// EditorInput gets it as its host and RecordedEdits as its observer, so one object gathers both
// sides of a key: what was asked of the window and what was journalled.
class FakeWindow : public InputHost, public EditObserver {
public:
    int GetReplayState() const override { return replayState; }
    int GetPauseAfterStep() const override { return pauseAfterStep; }
    void ResumeReplay() override { ++resumed; }
    DeviceContext* GetMemoryDC() override { return &dc; }
    int GetClientHeight() const override { return 600; }
    // Clicks are judged against this edge: x 900 lies to the right of the pages, x 0 on them.
    int GetPagesRightEdge() const override { return 800; }
    // Separate from the key passed to OnKeyDown, so a test that needs a key reported as held must
    // also put it in keysDown.
    bool IsKeyDown(int key) const override { return keysDown.count(key) != 0; }
    void RequestScrollToCaret() override { ++scrolls; }
    void Invalidate() override { ++repaints; }
    void CaptureMouse(bool capture) override { captured = capture; }
    void SetPointerShape(int mode) override { pointer = mode; }
    void ShowTextCaret(int, int, int height, bool) override { caretHeight = height; }
    // -1 can't be mistaken for a caret height, so it tells a destroyed caret from one that is
    // shown.
    void DestroyTextCaret() override { caretHeight = -1; }
    // Only notes the element; the document stays as it was, so tests look at this list and not at
    // the printed layout.
    void InsertFormulaElement(const MEObjectParameter& element) override {
        inserted.push_back(element);
    }
    void JournalOperation(EditorOperation& operation) override {
        journal.push_back(operation.GetKind());
    }
    // The parameter hides the member of the same name, hence "this->".
    void SetModified(bool modified) override { this->modified = modified; }

    RecordingDeviceContext dc;
    int replayState = 0;
    int pauseAfterStep = 0;
    int resumed = 0;
    std::set<int> keysDown;
    int scrolls = 0;
    int repaints = 0;
    bool captured = false;
    int pointer = -1;
    int caretHeight = 0;
    std::vector<MEObjectParameter> inserted;
    std::vector<int> journal;
    bool modified = false;
};

struct Window {
    explicit Window(std::string_view document)
        : layout(BuildStyledLayout(document)),
          edits(*layout, history, fake),
          input(*layout, edits, fake) {
        // Clicks and keys such as End work on placed lines, so the layout gets its width and is
        // measured on the recording device before any input arrives.
        layout->SetWidth(16000, 1);
        layout->Recalc(&fake.dc, 0, 0, 0);
    }

    // Members are built in this order and destroyed in reverse. The engine scope has to be open
    // while the layout is built and until it is gone, and edits and input bind to the layout,
    // history and fake above them. Moving edits above layout would dereference a pointer not yet
    // set.
    ScriptFakeEngine engine;
    ScriptEngineScope scope{engine};
    std::unique_ptr<Editor::Layout> layout;
    OperationHistory history;
    FakeWindow fake;
    RecordedEdits edits;
    EditorInput input;
};

// The flags stand in the order Shift, Ctrl, Alt, so a braced {true, false, true} further down is
// Shift with Alt.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{true, false, false};
constexpr KeyModifiers kCtrl{false, true, false};
constexpr KeyModifiers kCtrlShift{true, true, false};

TEST(EditorInputTest, KeysMoveTheCaretAndEditAsTheWindowDoes) {
    struct Case {
        const char* name;
        const char* document;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*press)(EditorInput&);
        const char* after;
    };
    // Backspace, Enter and Escape arrive as the characters 8, 13 and 27 through OnChar, while
    // Delete, the arrows, Home and End come through OnKeyDown. In the printed text "|" is the
    // caret and "^" the anchor of a selection.
    const Case cases[] = {
        {"a letter", R"("ab|c")", [](EditorInput& in) { in.OnChar(u'x'); }, R"("abx|c")"},
        {"Escape types nothing", R"("ab|c")", [](EditorInput& in) { in.OnChar(27); }, R"("ab|c")"},
        {"Backspace", R"("ab|c")", [](EditorInput& in) { in.OnChar(8); }, R"("a|c")"},
        {"Enter", R"("ab|c")", [](EditorInput& in) { in.OnChar(13); }, "\"ab\u00b6|c\""},
        {"Delete", R"("a|bc")", [](EditorInput& in) { in.OnKeyDown(VirtualKey::kDelete, kNone); },
         R"("a|c")"},
        {"Left", R"("ab|c")", [](EditorInput& in) { in.OnKeyDown(VirtualKey::kLeft, kNone); },
         R"("a|bc")"},
        {"Shift Right", R"("a|bc")",
         [](EditorInput& in) { in.OnKeyDown(VirtualKey::kRight, kShift); }, R"("a^b|c")"},
        {"End", R"("a|bc")", [](EditorInput& in) { in.OnKeyDown(VirtualKey::kEnd, kNone); },
         R"("abc|")"},
        {"Ctrl Home drops the selection", "\"a\u00b6b^c|d\"",
         [](EditorInput& in) { in.OnKeyDown(VirtualKey::kHome, kCtrl); }, "\"|a\u00b6bcd\""},
        {"Ctrl Shift Home keeps the anchor", "\"a\u00b6bc|d\"",
         [](EditorInput& in) { in.OnKeyDown(VirtualKey::kHome, kCtrlShift); }, "\"|a\u00b6bc^d\""},
        {"another key does nothing", R"("a|b")", [](EditorInput& in) { in.OnKeyDown(0x2B, kNone); },
         R"("a|b")"},
    };
    for (const Case& c : cases) {
        // A fresh window for each case keeps caret, selection and history from carrying over.
        Window w(c.document);
        c.press(w.input);
        EXPECT_EQ(PrintLayout(*w.layout), c.after) << c.name;
        EXPECT_EQ(Editor::CheckLayoutInvariants(*w.layout), "") << c.name;
    }
}

// Every typed character, and Backspace over a selection, starts an undo group of its own.
TEST(EditorInputTest, TypingStartsAnUndoGroupPerKey) {
    Window w(R"("a^bc|d")");
    // With "bc" selected, Backspace removes the selection and nothing more: "a^bc|d" becomes
    // "a|d", and the "x" then makes "ax|d".
    w.input.OnChar(8);
    w.input.OnChar(u'x');
    EXPECT_EQ(PrintLayout(*w.layout), R"("ax|d")");
    // Each kNoOperation is the mark that opens a group, so two keys give two marks, each followed
    // by its one edit.
    EXPECT_EQ(w.fake.journal, (std::vector<int>{kNoOperation, kTypeDeleteOperation, kNoOperation,
                                                kTypeTextOperation}));
}

TEST(EditorInputTest, DuringAReplayKeysChangeNothingButLetAPausedReplayGoOn) {
    Window w(R"("ab|c")");
    w.fake.replayState = 1;
    w.input.OnChar(u'x');
    w.input.OnKeyDown(VirtualKey::kLeft, kNone);
    EXPECT_EQ(PrintLayout(*w.layout), R"("ab|c")");
    EXPECT_EQ(w.fake.resumed, 0);
    // The same key now resumes the replay, but it is used up by that: the caret does not move and
    // nothing is journalled.
    w.fake.pauseAfterStep = 1;
    w.input.OnKeyDown(VirtualKey::kLeft, kNone);
    EXPECT_EQ(w.fake.resumed, 1);
    EXPECT_EQ(PrintLayout(*w.layout), R"("ab|c")");
    EXPECT_TRUE(w.fake.journal.empty());
}

TEST(EditorInputTest, AltWithALetterInsertsTheGreekLetter) {
    struct Case {
        KeyModifiers modifiers;
        int key;
        char16_t letter;
    };
    // Shift decides the case: Alt Shift A gives "A", Ctrl Alt B gives "b", and all three modifiers
    // with C give "C". The element carries the Latin letter, with the same SpecChar in each case.
    const Case cases[] = {
        {{true, false, true}, 'A', u'A'},
        {{false, true, true}, 'B', u'b'},
        {{true, true, true}, 'C', u'C'},
    };
    for (const Case& c : cases) {
        Window w(R"("a|")");
        w.fake.keysDown = {c.key};
        w.input.OnKeyDown(c.key, c.modifiers);
        ASSERT_EQ(w.fake.inserted.size(), 1u) << c.key;
        EXPECT_EQ(w.fake.inserted[0].WChar, c.letter);
        EXPECT_EQ(w.fake.inserted[0].SpecChar, 5);
    }
    Window w(R"("a|")");
    w.input.OnKeyDown('A', {false, false, true});
    w.input.OnKeyDown(VirtualKey::kLeft, {true, false, true});
    EXPECT_TRUE(w.fake.inserted.empty());
}

TEST(EditorInputTest, CtrlWithTheAsteriskKeyTypesTheOperator) {
    Window w(R"("a|")");
    w.fake.keysDown = {VirtualKey::kAsterisk};
    w.input.OnKeyDown(VirtualKey::kAsterisk, kCtrl);
    // The text receives the operator U+2217, not the plain "*" character.
    EXPECT_EQ(PrintLayout(*w.layout), "\"a\u2217|\"");
}

// Enter inside a formula is refused by the layout; the rest of the line (here the formula's
// second half) then goes into a new paragraph.
TEST(EditorInputTest, EnterThatTheLayoutRefusesMovesTheRestOfTheLineDown) {
    Window w(R"("a|b")");
    auto* formula = static_cast<Editor::FormulaObject*>(w.layout->InsertFormula(0, nullptr));
    formulatest::PlayKeys(*formula->GetRootRow(), "xy", &w.layout->GetNotation());
    w.layout->MoveCaretLeft(0, 0);
    // Pins the state that Enter starts from; the printer shows the formula as {1}, and with the
    // caret elsewhere the split below would not be tested.
    ASSERT_EQ(PrintLayout(*w.layout), R"("a|{1}b")");
    w.input.OnChar(13);
    // One formula has become two, a {1} on each side of the paragraph mark, and the caret stands
    // after the second, in front of "b".
    EXPECT_EQ(PrintLayout(*w.layout), "\"a{1}\u00b6{1}|b\"");
    EXPECT_EQ(Editor::CheckLayoutInvariants(*w.layout), "");
}

TEST(EditorInputTest, ClicksAndDrags) {
    Window w(R"("abc|")");
    // A press outside the pages neither moves the caret nor captures the mouse, so no drag can
    // begin there.
    w.input.OnMouseDown(900, 5, false);  // right of the pages
    EXPECT_EQ(PrintLayout(*w.layout), R"("abc|")");
    EXPECT_FALSE(w.fake.captured);

    w.input.OnMouseDown(0, 5, false);
    EXPECT_TRUE(w.fake.captured);
    EXPECT_TRUE(w.input.IsMouseSelecting());
    EXPECT_EQ(PrintLayout(*w.layout), R"("|abc")");
    // Once a drag has begun, a position far beyond the right edge is still accepted, unlike a
    // first press there.
    w.input.OnMouseMove(10000, 5);
    w.input.OnMouseUp();
    EXPECT_FALSE(w.fake.captured);
    EXPECT_FALSE(w.input.IsMouseSelecting());
    // The release gives back the capture and also resets the pointer shape to 0.
    EXPECT_EQ(w.fake.pointer, 0);
    w.input.OnMouseMove(0, 5);  // no button: the selection stays
    EXPECT_EQ(Editor::CheckLayoutInvariants(*w.layout), "");

    w.input.OnFocusOut();
    EXPECT_EQ(w.fake.caretHeight, -1);
    // The caret is destroyed when focus goes and has to be shown again when it returns, which
    // replaces the -1 with a real height.
    w.input.OnFocusIn();
    EXPECT_GE(w.fake.caretHeight, 0);
}

}  // namespace
