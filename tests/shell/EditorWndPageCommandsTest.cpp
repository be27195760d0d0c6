/*
 * Drives two page commands of the editing window and compares the state before and after. Jumps
 * are judged by where the caret lands, both as an offset in the text and as the page under its y
 * position. The page setup goes through a scripted dialog that records the values it was offered
 * and returns prepared ones, so a test can tell accepted, refused and cancelled input apart. Both
 * tests need the document filled and laid out before the command runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "EditorWndFixture.h"
#include "document/flow/Text.h"
#include "shell/dialogs/FormatDialogs.h"
#include "support/DocumentPrinter.h"

// Jumping to a page and the page setup of the editing window.

namespace {

// Answers the page setup with fixed values, or cancels.
struct PageAnswer : FormatDialogs {
    bool ChooseFont(FontChoice&, const std::u16string&) override { return false; }
    bool ChooseParagraphOffsets(int*, int*) override { return false; }
    bool SetUpPage(PageSetupValues& values) override {
        // Recorded before the decision, so the offered values can be read after a cancel too.
        asked = values;
        if (!confirm) return false;
        values = answer;
        return true;
    }
    void ShowAbout() override {}

    bool confirm = true;
    PageSetupValues answer;
    PageSetupValues asked;
};

std::string ManyParagraphs(int n) {
    std::string spec = "\"|";
    for (int i = 0; i < n; ++i) spec += "line " + std::to_string(i) + "\xC2\xB6";
    return spec + "end\"";
}

// The offset counts within the text that holds the caret. Offsets from different pages can be
// compared only because ManyParagraphs puts the whole document into one text.
int CaretOffset(EditorWnd& window) {
    return documenttest::CaretText(window.GetLayout())->GetCaret();
}

TEST(EditorWndPageCommandsTest, JumpToPageClampsToTheFirstAndTheLastPage) {
    editwndtest::WindowFixture f;
    f.Fill(ManyParagraphs(300));
    f.LayOut();
    // A paint puts the document where the view shows it.
    ASSERT_TRUE(f.window->ComposeFrame());
    const int pages = f.window->GetPageCount();
    // With three pages or more, page 2 is neither the first nor the last, so the three offsets
    // differ.
    ASSERT_GE(pages, 3);

    f.window->JumpToPage(1);
    const int first = CaretOffset(*f.window);
    f.window->JumpToPage(2);
    const int second = CaretOffset(*f.window);
    EXPECT_GT(second, first);
    // The caret stands on the first line of that page, not on the last line of the one before.
    Editor::Layout& layout = f.window->GetLayout();
    int x = 0, y = 0, height = 0, visible = 0;
    layout.GetCaretRect(f.window->GetMemoryDC(), &x, &y, &height, &visible);
    // PageOfY counts from 0 while JumpToPage counts from 1, so page 2 is index 1 here.
    EXPECT_EQ(layout.PageOfY(y), 1);
    // One line up has to leave the page; from any lower line the caret would still be on index 1.
    layout.MoveCaretUp(f.window->GetMemoryDC(), 0);
    layout.GetCaretRect(f.window->GetMemoryDC(), &x, &y, &height, &visible);
    EXPECT_EQ(layout.PageOfY(y), 0);
    f.window->JumpToPage(pages);
    const int last = CaretOffset(*f.window);
    EXPECT_GT(last, second);

    const struct {
        int page;
        int caret;
    } cases[] = {{0, first}, {-5, first}, {pages + 1, last}, {INT32_MAX, last}, {INT32_MIN, first}};
    for (const auto& c : cases) {
        // Starting each case from page 2 keeps a jump that does nothing from passing, as the
        // expected caret is on another page.
        f.window->JumpToPage(2);
        f.window->JumpToPage(c.page);
        EXPECT_EQ(CaretOffset(*f.window), c.caret) << c.page;
    }
}

TEST(EditorWndPageCommandsTest, PageSetupRewrapsWithoutAnEdit) {
    editwndtest::WindowFixture f;
    // The 400 letters without a space and the word after them need more lines once the text width
    // drops from 18000 to 21000 - 6000 - 6000 = 9000.
    f.Fill(ManyParagraphs(2) + " \"" + std::string(400, 'w') + " " + std::string(50, 'x') + "\"");
    f.LayOut();
    EditorWnd& w = *f.window;
    const int height = w.GetLayout().GetTotalHeight(0);
    const int scrollY = w.GetScrollY();
    const int offsetX = w.GetPageOffsetX();
    const Editor::PageSetup old = w.GetPageSetup();

    PageAnswer dialog;
    dialog.answer = {old.paperWidth, old.paperHeight, RECT{6000, 1000, 6000, 1000}};
    w.PageSetupDialog(dialog);
    EXPECT_EQ(dialog.asked.paperWidth, old.paperWidth);
    EXPECT_EQ(dialog.asked.margins.left, old.leftMargin);
    EXPECT_EQ(w.GetMargins().left, 6000);
    EXPECT_TRUE(w.IsDocumentInitialized());
    EXPECT_GT(w.GetLayout().GetTotalHeight(0), height);
    // A new page setup is not an edit: it neither marks the document as changed nor leaves an undo
    // step.
    EXPECT_FALSE(w.IsModified());
    EXPECT_FALSE(w.CanUndo());
    // The paper kept its size, so the view keeps its place although the text was wrapped anew.
    EXPECT_EQ(w.GetScrollY(), scrollY);
    EXPECT_EQ(w.GetPageOffsetX(), offsetX);

    // Cancelled, or margins that leave no page body: nothing changes.
    const PageSetupValues refused[] = {
        {old.paperWidth, old.paperHeight, RECT{15000, 0, 15000, 0}},
        {0, old.paperHeight, RECT{}},
        {old.paperWidth, old.paperHeight, RECT{-1, 0, 0, 0}},
    };
    // The first row's side margins add up to 30000 on paper 21000 wide; the others have no paper
    // width and a negative margin. The dialog confirms all three, so it is the window that turns
    // them down.
    for (const PageSetupValues& values : refused) {
        dialog.answer = values;
        w.PageSetupDialog(dialog);
        EXPECT_EQ(w.GetMargins().left, 6000);
        EXPECT_EQ(w.GetPaperSize().width, old.paperWidth);
    }
    dialog.confirm = false;
    // These margins would be accepted if confirmed, so only the cancel can explain that 6000
    // stays.
    dialog.answer = {old.paperWidth, old.paperHeight, RECT{1000, 1000, 1000, 1000}};
    w.PageSetupDialog(dialog);
    EXPECT_EQ(w.GetMargins().left, 6000);
}

}  // namespace
