/*
 * Drives the find and replace dialog through a complete main window and checks the outcome in the
 * document's printed form, where ^ and | mark the two ends of a selection and | is the caret. Keys
 * typed into a field change only that field; a button or Enter passes the texts on and starts a
 * search from the caret. Replace all, closing the dialog and showing notices are finished by timer
 * ticks, which the tests run by hand, so a result is read only after enough ticks. Commands go to
 * the dialog's active field while the dialog is the active window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "shell/app/MainWnd.h"
#include "shell/commands/FormulaPalette.h"
#include "shell/config/AppEnvironment.h"
#include "shell/search/FindReplace.h"
#include "shell/search/SearchDialog.h"
#include "shell/search/SearchWnd.h"
#include "shell/window/EditorWnd.h"
#include "support/DocumentPrinter.h"
#include "support/MemoryClipboard.h"
#include "support/ScratchFolder.h"
#include "support/StartupFakes.h"

// The find and replace dialog of the main window, driven through its object: the fields edit
// copies of the search texts, the buttons hand them to the search, the timer runs it.

namespace {

using shelltest::ScratchFolder;

constexpr int kFind = 40016;
constexpr int kReplace = 41403;
constexpr int kUndo = 40013;
constexpr int kCopy = 40009;
constexpr int kPaste = 40010;
// The palette toggle of the letter palettes, and its first letter.
constexpr int kLetters = 32840;
constexpr int kPlusMinus = 32825;

// A main window with a given document, an own clipboard and recorded notices. The constructor
// replaces the document of a window already shown, so it lays the document out a second time after
// the fill.
struct SearchWindow {
    explicit SearchWindow(std::string_view document) {
        // Two recognisable texts for the notices, so that a test can tell which one was shown.
        strings.texts = {{u"EditNotFound", u"not found"}, {u"EditReplaced", u"all replaced"}};
        MainWndSetup setup{environment, strings, nullptr, EditorWndLanguage{}, scratch / "config/"};
        setup.clipboard = std::make_unique<shelltest::MemoryClipboard>(&clipboard);
        window = std::make_unique<MainWnd>(std::move(setup));
        window->show();
        window->LayOutDocument();
        Editor::Layout& layout = Layout();
        layout.Clear();
        documenttest::FillLayout(layout, document);
        layout.Normalize();
        window->LayOutDocument();
    }

    Editor::Layout& Layout() { return window->Editor().GetLayout(); }
    std::string Printed() { return documenttest::PrintLayout(Layout()); }
    SearchDialog& Dialog() { return *window->SearchDlg(); }
    // Characters typed into a field as the keyboard types them.
    static void Type(SearchWnd& field, const QString& text) {
        for (QChar c : text) {
            // The key code is 0, so the field has only the event's text to go by.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&field, &press);
        }
    }
    static std::string FieldText(SearchWnd& field) {
        return documenttest::PrintLayout(field.Field().GetLayout());
    }
    // Timer ticks, and the messages they leave to be shown just after.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) window->RunPendingWork();
        // Each group of ticks ends with the layout's own consistency check, so a broken document
        // shows up at the step that broke it.
        QApplication::processEvents();
        EXPECT_EQ(Editor::CheckLayoutInvariants(Layout()), "");
    }
    void MakeDialogActive() {
        Dialog().activateWindow();
        // Qt is told directly that the dialog is active instead of waiting for a window system to
        // confirm it. A failed assertion leaves only this method, and the test goes on.
        QApplication::setActiveWindow(&Dialog());
        QApplication::processEvents();
        ASSERT_TRUE(Dialog().IsActive());
    }

    // The order of these members matters. The environment's paths are built from the scratch
    // folder, so that comes first; the window is given the environment, the strings and the
    // clipboard's address, so it comes last and is destroyed before them.
    ScratchFolder scratch;
    AppEnvironment environment{{"/opt/velmora/velmora", scratch / "state", scratch / "tmp",
                                FixedFileVersion::Of(0, 1, 0, 0)}};
    shelltest::FakeLanguage strings;
    shelltest::RecordedNotices notices;
    ClipboardForms clipboard;
    std::unique_ptr<MainWnd> window;
};

TEST(FindReplaceDialogTest, TheCommandsOpenOneDialogThatStartsDownWithoutCase) {
    SearchWindow w(R"("|ab")");
    w.window->RunCommand(kFind);
    SearchDialog* dialog = w.window->SearchDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsReplaceMode());
    EXPECT_EQ(dialog->ReplaceField(), nullptr);
    EXPECT_EQ(dialog->ActiveField(), dialog->FindField());
    // A second command only activates the open dialog: a find dialog stays one.
    w.window->RunCommand(kReplace);
    EXPECT_EQ(w.window->SearchDlg(), dialog);
    EXPECT_FALSE(dialog->IsReplaceMode());

    dialog->SetDirection(0);
    dialog->ToggleMatchCase();
    EXPECT_EQ(dialog->GetDirection(), 0);
    EXPECT_EQ(dialog->GetMatchCase(), 1);
    dialog->reject();
    // A tick lies between closing the dialog and the check that the window no longer has one.
    w.Ticks(1);
    EXPECT_EQ(w.window->SearchDlg(), nullptr);
    w.window->RunCommand(kReplace);
    ASSERT_NE(w.window->SearchDlg(), nullptr);
    EXPECT_TRUE(w.Dialog().IsReplaceMode());
    EXPECT_NE(w.Dialog().ReplaceField(), nullptr);
    // The new dialog starts at 1 and 0 although the closed one was left at 0 and 1: direction and
    // case are not carried over.
    EXPECT_EQ(w.Dialog().GetDirection(), 1);
    EXPECT_EQ(w.Dialog().GetMatchCase(), 0);
}

TEST(FindReplaceDialogTest, AFieldWritesItsTextBackOnlyWhenAButtonIsPressed) {
    SearchWindow w(R"("|one Two two")");
    w.window->RunCommand(kFind);
    // The field belongs to the dialog, so this reference must not be used once the dialog is
    // closed; the end of the test asks the new dialog for its field.
    SearchWnd& field = *w.Dialog().FindField();
    SearchWindow::Type(field, "tw");
    SearchWindow::Type(field, "o");
    EXPECT_EQ(SearchWindow::FieldText(field), R"("two|")");
    // The dialog shows "two", but the search still has an empty text.
    EXPECT_EQ(w.window->Editor().GetFindText().GetSymbolCount(), 0);

    w.Dialog().ToggleMatchCase();
    w.Dialog().FindNext();
    EXPECT_EQ(w.window->Editor().GetFindText().GetSymbolCount(), 3);
    // With case matched the search passes over "Two" and selects the last word, leaving the caret
    // behind it.
    EXPECT_EQ(w.Printed(), R"("one Two ^two|")");
    // Nothing follows the last word, so this search fails, and its notice is there after the tick.
    w.Dialog().FindNext();
    w.Ticks(1);
    EXPECT_EQ(w.notices.notices, std::vector<std::u16string>{u"not found"});
    // The texts outlive the dialog: the next one shows them.
    w.Dialog().reject();
    w.Ticks(1);
    w.window->RunCommand(kReplace);
    EXPECT_EQ(SearchWindow::FieldText(*w.Dialog().FindField()), R"("|two")");
}

// Enter in either field finds the next match, as the dialog's default button does; the search
// text stays one line.
TEST(FindReplaceDialogTest, EnterInAFieldRunsFindNext) {
    SearchWindow w(R"("|two one two")");
    const auto press = [](QWidget& target, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&target, &event);
    };
    // Ctrl+F is a shortcut of the active window.
    w.window->activateWindow();
    QApplication::setActiveWindow(w.window.get());
    press(w.window->Editor(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(w.window->SearchDlg(), nullptr);
    SearchWnd& find = *w.Dialog().FindField();
    SearchWindow::Type(find, "two");
    press(find, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(SearchWindow::FieldText(find), R"("two|")");
    // A match that begins right at the caret counts.
    EXPECT_EQ(w.Printed(), R"("^two| one two")");
    // The keypad's Enter has its own key code and modifier and must act like Return.
    press(find, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w.Printed(), R"("two one ^two|")");
    w.Ticks(1);
    EXPECT_TRUE(w.notices.notices.empty());
    w.Dialog().reject();
    w.Ticks(1);

    w.window->RunCommand(kReplace);
    w.Dialog().SetDirection(0);
    SearchWnd& replace = *w.Dialog().ReplaceField();
    // The find text is not typed again: "two" is kept from the closed dialog.
    SearchWindow::Type(replace, "three");
    press(replace, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(SearchWindow::FieldText(replace), R"("three|")");
    // Searching up starts at the caret behind the selected word, so it finds that same word again
    // and now puts the caret in front of it.
    EXPECT_EQ(w.Printed(), R"("two one |two^")");
}

TEST(FindReplaceDialogTest, ReplaceAllRunsInTheTicksAndOneUndoRevertsIt) {
    // The four matches cover two paragraphs, a table cell and, because case is ignored by default,
    // a word in capitals behind the table.
    SearchWindow w("\"|a cat\xC2\xB6the cat\" T2x1[\"cat\"/\"\"] \"CAT\"");
    const std::string start = w.Printed();
    w.window->RunCommand(kReplace);
    SearchWindow::Type(*w.Dialog().FindField(), "cat");
    SearchWindow::Type(*w.Dialog().ReplaceField(), "dog");
    w.Dialog().ReplaceAll();
    // Twenty ticks are an upper allowance; the check below shows that the work ended within them.
    w.Ticks(20);
    EXPECT_FALSE(w.window->Search().IsReplaceAllPending());
    std::string content = w.Printed();
    // Where the caret and the selection end up is not part of this test, so their marks are
    // removed before comparing.
    std::erase_if(content, [](char c) { return c == '|' || c == '^'; });
    EXPECT_EQ(content, "\"a dog\xC2\xB6the dog\" T2x1[\"dog\"/\"\"] \"dog\"");
    EXPECT_EQ(w.notices.notices, std::vector<std::u16string>{u"all replaced"});
    w.window->RunCommand(kUndo);
    w.Ticks(20);
    // The comparison is with a document rebuilt from the first printout, so a single undo has to
    // bring back all four words and the table around one of them.
    EXPECT_TRUE(w.Layout().IsEqualTo(documenttest::BuildLayout(start).get(), 1));
}

TEST(FindReplaceDialogTest, ClosingTheDialogStopsAReplaceAll) {
    std::string document = "\"|";
    for (int i = 0; i < 40; ++i) document += "x ";
    SearchWindow w(document + "\"");
    w.window->RunCommand(kReplace);
    // With no time allowed per tick the work is spread thinly, so four ticks leave some of the 40
    // words unreplaced.
    w.window->Search().SetTickBudget(std::chrono::microseconds(0));
    SearchWindow::Type(*w.Dialog().FindField(), "x");
    SearchWindow::Type(*w.Dialog().ReplaceField(), "y");
    w.Dialog().ReplaceAll();
    w.Ticks(4);
    w.Dialog().reject();
    // Checked before the next tick: closing the dialog cancels the work at once.
    EXPECT_FALSE(w.window->Search().IsReplaceAllPending());
    w.Ticks(3);
    const std::string printed = w.Printed();
    EXPECT_NE(printed.find('y'), std::string::npos);
    // Both letters are present: the replacements made so far stay, and the later ticks did not
    // finish the rest.
    EXPECT_NE(printed.find('x'), std::string::npos);
    // A replace all that was stopped does not report that everything was replaced.
    EXPECT_TRUE(w.notices.notices.empty());
}

TEST(FindReplaceDialogTest, ElementsAndClipboardGoIntoTheActiveFieldWhileTheDialogIsActive) {
    // The text is selected from the start, so Copy has something to take.
    SearchWindow w(R"("^ab|")");
    w.window->RunCommand(kCopy);
    w.window->RunCommand(kReplace);
    w.MakeDialogActive();
    SearchWnd& replace = *w.Dialog().ReplaceField();
    // A new dialog has the find field active, so the replace field has to be chosen before
    // pasting.
    w.Dialog().SetActiveField(&replace);
    w.window->RunCommand(kPaste);
    EXPECT_EQ(SearchWindow::FieldText(replace), R"("ab|")");
    // A palette of the dialog's own shows by its toolbars; its element goes into the field.
    w.Dialog().ShowPalettes(kLetters);
    EXPECT_TRUE(w.Dialog().Palette(157)->isVisible());
    w.window->RunCommand(kPlusMinus);
    // Choosing an element closes the palette it came from.
    EXPECT_FALSE(w.Dialog().Palette(157)->isVisible());
    EXPECT_EQ(SearchWindow::FieldText(replace), R"("ab|{1}")");
    // The letter arrives as an object, not as a character of the text.
    EXPECT_EQ(replace.Field().GetLayout().GetObjectCount(), 1);
    // The document kept its text and selection.
    EXPECT_EQ(w.Printed(), R"("^ab|")");
    EXPECT_TRUE(w.notices.notices.empty());
}

TEST(FindReplaceDialogTest, AltKeysTypeGreekLettersIntoAField) {
    SearchWindow w(R"("|")");
    w.window->RunCommand(kFind);
    SearchWnd& field = *w.Dialog().FindField();
    QKeyEvent capital(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier, "A");
    QApplication::sendEvent(&field, &capital);
    // The event carries the text "A", yet the field gains an object: with Alt held the key is
    // taken as a Greek letter and its text is not typed.
    EXPECT_EQ(field.Field().GetLayout().GetObjectCount(), 1);
    // Escape does not type: it goes on to the dialog.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&field, &escape);
    // The object counts as one symbol, so a count of 1 shows that Escape added nothing.
    EXPECT_EQ(field.Field().GetLayout().GetSymbolCount(), 1);
}

}  // namespace
