/*
 * Runs commands of a real main window by their numbers and checks what they do to the document,
 * the undo state, the dialogs and the menu actions. FormatWindow builds the window with scripted
 * dialogs and a memory clipboard, then fills its layout from a text notation in which | is the
 * caret and ^ the anchor. Commands go in through RunCommand, while undo steps, jumps and action
 * states are completed by RunPendingWork, which the tests call themselves. Results are mostly
 * compared by printing the layout back into the same notation.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "formula/glyphs/FontAttributeMask.h"
#include "platform/LogFont.h"
#include "shell/app/MainWnd.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/FormatDialogs.h"
#include "shell/dialogs/JumpToDialog.h"
#include "shell/window/EditorWnd.h"
#include "support/DocumentPrinter.h"
#include "support/MemoryClipboard.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedNotices.h"
#include "support/StartupFakes.h"

// The format, table and page commands of the main window: each asks its dialog and hands the
// answer to the editing window as one undo step.

namespace {

using shelltest::FakeLanguage;
using shelltest::ScratchFolder;

// Dialogs that answer as the test says and remember what they were asked.
struct ScriptedDialogs : FormatDialogs {
    // What the command offered is noted before confirm is looked at, so a cancelled dialog still
    // shows what it was asked. On cancel the caller's choice is left unchanged.
    bool ChooseFont(FontChoice& choice, const std::u16string& title) override {
        titles.push_back(title);
        fontAsked = choice;
        if (!confirm) return false;
        choice = fontAnswer;
        return true;
    }
    bool ChooseParagraphOffsets(int* left, int* right) override {
        offsetsAsked = {*left, *right};
        if (!confirm) return false;
        *left = offsetsAnswer.first;
        *right = offsetsAnswer.second;
        return true;
    }
    bool SetUpPage(PageSetupValues& values) override {
        if (!confirm) return false;
        values = pageAnswer;
        return true;
    }
    void ShowAbout() override { ++abouts; }

    bool confirm = true;
    FontChoice fontAnswer;
    FontChoice fontAsked;
    std::vector<std::u16string> titles;
    std::pair<int, int> offsetsAnswer;
    std::pair<int, int> offsetsAsked;
    PageSetupValues pageAnswer;
    int abouts = 0;
};

struct FormatWindow {
    explicit FormatWindow(std::string_view document) {
        strings.texts = {{u"ZEMEditor", u"velmora"},
                         {u"TextFontDialogTitle", u"Text font"},
                         {u"FormulaFontDialogTitle", u"Formula font"},
                         {u"FontDialogTitle", u"Font"}};
        auto owned = std::make_unique<ScriptedDialogs>();
        // The plain pointer is taken before ownership moves into the setup. It lets a test script
        // the dialogs later, and is good only as long as the window keeps them.
        dialogs = owned.get();
        MainWndSetup setup{environment, strings, nullptr, EditorWndLanguage{}, scratch / "config/"};
        setup.clipboard = std::make_unique<shelltest::MemoryClipboard>(&clipboard);
        setup.formatDialogs = std::move(owned);
        window = std::make_unique<MainWnd>(std::move(setup));
        window->show();
        window->LayOutDocument();
        Editor::Layout& layout = window->Editor().GetLayout();
        // The new window's own document is replaced here. The layout is normalized and laid out
        // again after filling, so that commands start from a finished layout.
        layout.Clear();
        documenttest::FillLayout(layout, document);
        layout.Normalize();
        window->LayOutDocument();
    }

    Editor::Layout& Layout() { return window->Editor().GetLayout(); }
    std::string Printed() { return documenttest::PrintLayout(Layout()); }
    float LineSpacing() {
        int alignment = 0;
        float spacing = 0;
        int left = 0;
        int right = 0;
        window->Editor().GetParagraphFormat(&alignment, &spacing, &left, &right);
        return spacing;
    }
    // The command only starts the undo; its steps run as pending work. Ten rounds are allowed for
    // one undo, and the document is not checked for completion here.
    void Undo() {
        window->RunCommand(40013);
        for (int i = 0; i < 10; ++i) window->RunPendingWork();
    }
    // The document without its caret and anchor marks.
    std::string Content() {
        // Lets a test compare text and tables after an undo without fixing where the caret ends
        // up. Any | or ^ belonging to the text itself would be dropped too.
        std::string printed = Printed();
        std::erase_if(printed, [](char ch) { return ch == '|' || ch == '^'; });
        return printed;
    }

    // The order of the members matters: environment is built from scratch, and window comes last
    // so that it is destroyed before the strings, clipboard and environment it was given.
    ScratchFolder scratch;
    AppEnvironment environment{{"/opt/velmora/velmora", scratch / "state", scratch / "tmp",
                                FixedFileVersion::Of(0, 1, 0, 0)}};
    FakeLanguage strings;
    shelltest::RecordedNotices notices;
    ClipboardForms clipboard;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<MainWnd> window;
};

TEST(MainWndFormatTest, LineIntervalCommandsSetTheCoefficient) {
    FormatWindow w("\"a^b|c\"");
    // Each value differs from the one before it, so a command that does nothing is noticed from
    // the second case on. The four values are exact in binary, which makes the plain comparison of
    // floats reliable.
    const std::pair<int, float> cases[] = {
        {41413, 2.0F}, {41410, 0.0F}, {41412, 1.5F}, {41411, 1.0F}};
    for (const auto& [id, coefficient] : cases) {
        w.window->RunCommand(id);
        EXPECT_EQ(w.LineSpacing(), coefficient) << id;
        // The print includes caret and anchor, so this also checks that the selection around b
        // survives the command.
        EXPECT_EQ(w.Printed(), "\"a^b|c\"") << id;
    }
    EXPECT_TRUE(w.window->Editor().IsModified());
    EXPECT_TRUE(w.notices.notices.empty());
}

TEST(MainWndFormatTest, TableCommandsRunAtTheCaretAndUndo) {
    FormatWindow w(R"("a" T2x1["x|"/"y"] "b")");
    // The second dimension grows from 1 to 2, which adds two empty cells and leaves the caret
    // after x.
    w.window->RunCommand(40025);
    EXPECT_EQ(w.Printed(), R"("a" T2x2["x|"/"y"/""/""] "b")");
    // The first dimension shrinks from 2 to 1: the cell with the caret goes, along with one empty
    // cell, and the caret moves to the start of y.
    w.window->RunCommand(40029);
    EXPECT_EQ(w.Printed(), R"("a" T1x2["|y"/""] "b")");
    // One undo step each.
    w.Undo();
    EXPECT_EQ(w.Content(), R"("a" T2x2["x"/"y"/""/""] "b")");
    w.Undo();
    EXPECT_EQ(w.Content(), R"("a" T2x1["x"/"y"] "b")");
}

TEST(MainWndFormatTest, PageSetupAsksTheDialog) {
    FormatWindow w(R"("a|")");
    // RECT lists left, top, right, bottom. Left and top differ, so a mix-up of the two would show
    // in the margin check.
    w.dialogs->pageAnswer = {21000, 29700, RECT{3000, 2000, 3000, 2000}};
    w.window->RunCommand(40024);
    EXPECT_EQ(w.window->Editor().GetMargins().left, 3000);
    // The file stores the page: a change to save, though no undo step.
    EXPECT_TRUE(w.window->Editor().IsModified());
    EXPECT_FALSE(w.window->Editor().CanUndo());
}

TEST(MainWndFormatTest, FontCommandsAskTheirDialogAndChangeOnlyTheirKind) {
    const struct {
        int id;
        const char16_t* title;
        bool textChanges;
    } cases[] = {
        {40046, u"Text font", true}, {40045, u"Formula font", false}, {40015, u"Font", true}};
    for (const auto& c : cases) {
        // A new window for each case, so that the single title and the undo step can only come
        // from this command.
        FormatWindow w("\"a^bc|\"");
        // The mask limits the change to the height. The height of -30 is what appears as "h30" in
        // the printed runs.
        w.dialogs->fontAnswer = {MakeLogFont(u"Arial", -30), 0xFF, FontAttributeMask::kHeight};
        w.window->RunCommand(c.id);
        ASSERT_EQ(w.dialogs->titles.size(), 1U) << c.id;
        EXPECT_EQ(w.dialogs->titles[0], c.title) << c.id;
        // A run of the new height ("h30") among the paragraph's symbols.
        const std::string runs = documenttest::PrintRuns(*documenttest::CaretText(w.Layout()));
        EXPECT_EQ(runs.find("h30") != std::string::npos, c.textChanges) << c.id << " " << runs;
        // Holds for the formula font as well: the text runs stay as they were, yet the command
        // leaves an undo step.
        EXPECT_EQ(w.window->Editor().CanUndo(), true) << c.id;
    }

    // Cancelled: nothing is recorded.
    FormatWindow w("\"a^bc|\"");
    w.dialogs->confirm = false;
    w.window->RunCommand(40046);
    EXPECT_FALSE(w.window->Editor().CanUndo());
    EXPECT_FALSE(w.window->Editor().IsModified());
}

TEST(MainWndFormatTest, ParagraphOffsetsStartFromTheParagraphAtTheCaret) {
    FormatWindow w("\"a|b\"");
    w.dialogs->offsetsAnswer = {12, 34};
    w.window->RunCommand(41418);
    EXPECT_EQ(w.dialogs->offsetsAsked, std::make_pair(0, 0));
    // The first call offers 0 and 0 and is answered with 12 and 34. The second call must offer
    // those two numbers, which shows that they reached the paragraph.
    w.window->RunCommand(41418);
    EXPECT_EQ(w.dialogs->offsetsAsked, std::make_pair(12, 34));
}

TEST(MainWndFormatTest, TheTimerServesTheJumpToDialogAndForgetsItOnceClosed) {
    std::string document = "\"|";
    // The 300 paragraphs make the document long enough to have a second page to jump to. The two
    // bytes are the paragraph sign in UTF-8, and the caret starts at position 0.
    for (int i = 0; i < 300; ++i) document += "line\xC2\xB6";
    FormatWindow w(document + "end\"");
    w.window->RunCommand(41443);
    JumpToDialog* dialog = w.window->JumpDialog();
    ASSERT_NE(dialog, nullptr);
    // Running the command again while the dialog exists must not create a second one.
    w.window->RunCommand(41443);
    EXPECT_EQ(w.window->JumpDialog(), dialog);

    dialog->PageField()->setText("2");
    // Accepting only requests the jump; the pending work moves the caret and clears the request.
    // The dialog remains in use afterwards.
    dialog->accept();
    w.window->RunPendingWork();
    EXPECT_FALSE(dialog->IsJumpRequested());
    EXPECT_GT(documenttest::CaretText(w.Layout())->GetCaret(), 0);

    dialog->reject();
    // The window lets go of a closed dialog only during pending work. After this call the old
    // pointer must not be used.
    w.window->RunPendingWork();
    EXPECT_EQ(w.window->JumpDialog(), nullptr);
    w.window->RunCommand(41443);
    EXPECT_NE(w.window->JumpDialog(), nullptr);
}

TEST(MainWndFormatTest, AboutShowsTheAboutBox) {
    FormatWindow w("\"|\"");
    w.window->RunCommand(40033);
    EXPECT_EQ(w.dialogs->abouts, 1);
}

TEST(MainWndFormatTest, MenuItemsAndButtonsFollowTheCaret) {
    FormatWindow w(R"("a" T2x1["x|"/"y"] "b")");
    // Action states are brought up to date by pending work, so it has to run before they are read.
    w.window->RunPendingWork();
    EXPECT_TRUE(w.window->CommandActionOf(40025)->isEnabled());
    EXPECT_FALSE(w.window->CommandActionOf(40023)->isEnabled());
    EXPECT_FALSE(w.window->CommandActionOf(40013)->isEnabled());
    EXPECT_FALSE(w.window->CommandActionOf(40008)->isEnabled());
    w.window->RunCommand(40025);
    w.window->RunPendingWork();
    EXPECT_TRUE(w.window->CommandActionOf(40013)->isEnabled());
    // A shortcut pressed right after the selection changed finds its command's state current.
    w.Layout().SelectAll();
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_X, Qt::ControlModifier);
    // No pending work runs between SelectAll and this event, so the event itself must refresh the
    // state. Qt sends ShortcutOverride before it acts on a shortcut, and sendEvent returns only
    // after the event was handled.
    QApplication::sendEvent(&w.window->Editor(), &shortcut);
    EXPECT_TRUE(w.window->CommandActionOf(40008)->isEnabled());

    // The buttons carry their tooltips; those without a row show none.
    std::map<int, QString> tips;
    for (const QAction* action : w.window->findChildren<QAction*>()) {
        // Actions without data have no command number and are skipped. If two actions share a
        // number, the later one's tooltip is kept.
        if (action->data().isValid()) tips[action->data().toInt()] = action->toolTip();
    }
    // at throws when the number is missing, so an absent button fails the test instead of
    // comparing as an empty tooltip.
    EXPECT_EQ(tips.at(33000), "  Alt+1");
    EXPECT_EQ(tips.at(40065), "Ctrl+Alt+Shift+A");
}

}  // namespace
