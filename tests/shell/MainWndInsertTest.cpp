#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <memory>
#include <string>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "formula/interface/ElementType.h"
#include "pictures/ImageObject.h"
#include "platform/Utf16.h"
#include "shell/app/InsertWindowHost.h"
#include "shell/app/MainWnd.h"
#include "shell/commands/FormulaPalette.h"
#include "shell/commands/ToolbarTable.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/FormatDialogs.h"
#include "shell/dialogs/InsertTableDialog.h"
#include "shell/window/EditorWnd.h"
#include "support/DocumentPrinter.h"
#include "support/ElementPrinter.h"
#include "support/EventWait.h"
#include "support/InsertFakes.h"
#include "support/MemoryClipboard.h"
#include "support/ScratchFolder.h"
#include "support/StartupFakes.h"
#include "support/TestOutput.h"

// The main window's insert commands: menu items, toolbar and palette buttons reach the document,
// and the items are enabled and labelled by where the caret stands.

namespace {

using shelltest::ScriptedInsertHost;

struct InsertWindow {
    explicit InsertWindow(std::unique_ptr<FormatDialogs> formatDialogs = nullptr) {
        strings.texts = {
            {u"AddScribeToImageUp", u"add above"},
            {u"AddScribeToImageDown", u"add below"},
            {u"DeleteScribeFromImageUp", u"remove above"},
            {u"DeleteScribeFromImageDown", u"remove below"},
            {u"EditInsertColumn", u"&Insert Column"},
            {u"FilePageSetupBasic", u"&Page Setup..."},
        };
        auto scripted = std::make_unique<ScriptedInsertHost>();
        host = scripted.get();
        MainWndSetup setup{environment,
                           strings,
                           nullptr,
                           EditorWndLanguage{},
                           scratch / "config/",
                           [](const std::string&) { return true; }};
        setup.clipboard = std::make_unique<shelltest::MemoryClipboard>(&clipboard);
        setup.insertHost = std::move(scripted);
        setup.formatDialogs = std::move(formatDialogs);
        window = std::make_unique<MainWnd>(std::move(setup));
        window->resize(1240, 760);
        window->show();
        window->LayOutDocument();
    }

    std::string Printed() { return documenttest::PrintLayout(window->Editor().GetLayout()); }
    QAction* Item(int id) { return window->CommandActionOf(id); }

    shelltest::ScratchFolder scratch;
    AppEnvironment environment{{"/opt/velmora/velmora", scratch / "state", scratch / "tmp",
                                FixedFileVersion::Of(0, 1, 0, 0)}};
    shelltest::FakeLanguage strings;
    shelltest::RecordedNotices notices;
    ClipboardForms clipboard;
    ScriptedInsertHost* host = nullptr;
    std::unique_ptr<MainWnd> window;
};

TEST(MainWndInsertTest, CommandsInsertAndFollowTheCaret) {
    InsertWindow w;
    Editor::Layout& layout = w.window->Editor().GetLayout();
    EXPECT_TRUE(w.Item(40019)->isEnabled());
    EXPECT_TRUE(w.Item(40023)->isEnabled());
    EXPECT_FALSE(w.Item(41429)->isEnabled());

    // Insert Formula, then a matrix from the main toolbar into it, sized by the dialog.
    w.window->RunCommand(40019);
    w.window->RunCommand(32809);
    ASSERT_NE(layout.GetActiveObject(), nullptr);
    EXPECT_EQ(w.host->sizeQuestions, std::vector<TableSizeFor>{TableSizeFor::kMatrix});
    EXPECT_EQ(w.Printed(), R"("|{1}")");
    w.window->RunPendingWork();
    EXPECT_FALSE(w.Item(40019)->isEnabled());
    EXPECT_FALSE(w.Item(40020)->isEnabled());
    EXPECT_FALSE(w.Item(40023)->isEnabled());

    // A picture, selected: the caption items offer to add one; adding below makes them offer to
    // remove it, below only.
    layout.MoveCaretToEnd(0);
    auto picture = std::make_unique<Editor::ImageObject>(Utf8ToUtf16(w.scratch / "picture~"), u"1");
    Bitmap pixels(8, 6);
    picture->CopyBitmapFrom(pixels);
    layout.InsertObjectPlain(std::move(picture));
    layout.MoveCaretLeft(0, 1);
    w.window->RunPendingWork();
    EXPECT_TRUE(w.Item(41429)->isEnabled());
    EXPECT_EQ(w.Item(41429)->text(), "add above");
    w.window->RunCommand(41430);
    EXPECT_EQ(layout.GetActiveObject()->GetType(), Editor::kScribedImageObject);
    w.window->RunPendingWork();
    EXPECT_EQ(w.Item(41430)->text(), "remove below");
    EXPECT_TRUE(w.Item(41430)->isEnabled());
    EXPECT_EQ(w.Item(41429)->text(), "remove above");
    EXPECT_FALSE(w.Item(41429)->isEnabled());
    w.window->RunCommand(41430);
    EXPECT_EQ(layout.GetActiveObject(), nullptr);
    EXPECT_TRUE(w.notices.notices.empty());
}

TEST(MainWndInsertTest, PaletteButtonsInsertIntoTheDocument) {
    InsertWindow w;
    // A Greek letter by its key, then a sum, an arrow and a letter from the palettes: one new
    // formula.
    QKeyEvent alpha(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier | Qt::ControlModifier);
    QApplication::sendEvent(&w.window->Editor(), &alpha);
    EXPECT_EQ(w.Printed(), R"("|{1}")");
    for (const int id : {40400, 40723, 40097}) w.window->RunCommand(id);
    EXPECT_EQ(w.Printed(), R"("|{1}")");
    EXPECT_TRUE(w.window->Editor().IsModified());
    // One undo group per key or button.
    for (int i = 0; i < 3; ++i) {
        w.window->RunCommand(40013);
        for (int tick = 0; tick < 4; ++tick) w.window->RunPendingWork();
    }
    EXPECT_EQ(w.Printed(), R"("|{1}")");
    w.window->RunCommand(40013);
    for (int tick = 0; tick < 4; ++tick) w.window->RunPendingWork();
    EXPECT_EQ(w.Printed(), R"("|")");
}

// A command given while an undo still runs (its ticks have not come yet) meets the document as
// the whole undo leaves it, as a replay of the journal does: Select All and Cut take "ab", not
// the "c" the undo is about to take away.
TEST(MainWndInsertTest, ACommandComesAfterTheUndoUnderWay) {
    InsertWindow w;
    for (const char* letter : {"a", "b", "c"}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A + (letter[0] - 'a'), Qt::NoModifier, letter);
        QApplication::sendEvent(&w.window->Editor(), &key);
    }
    ASSERT_EQ(w.Printed(), R"("abc|")");
    w.window->RunCommand(40013);
    w.window->RunCommand(40014);
    w.window->RunCommand(40008);
    for (int tick = 0; tick < 4; ++tick) w.window->RunPendingWork();
    EXPECT_EQ(w.Printed(), R"("|")");
    w.window->RunCommand(40010);
    for (int tick = 0; tick < 4; ++tick) w.window->RunPendingWork();
    EXPECT_EQ(w.Printed(), R"("ab|")");
}

// The palette keys as the window's shortcuts would take them: the editing window claims the key
// first (so that Alt+F is not the File menu's), then receives it as a key press.
TEST(MainWndInsertTest, PaletteKeysInsertTheirElements) {
    InsertWindow w;
    EditorWnd& editor = w.window->Editor();
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent claim(QEvent::ShortcutOverride, key, modifiers);
        claim.ignore();
        QApplication::sendEvent(&editor, &claim);
        EXPECT_TRUE(claim.isAccepted()) << key;
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&editor, &down);
    };
    const auto formula = [&] {
        const auto* object =
            dynamic_cast<const Editor::FormulaObject*>(editor.GetLayout().GetActiveObject());
        return object ? formulatest::PrintElement(*object->GetRootRow()) : std::string("none");
    };
    // A sum in a new formula, a power in its body, a fraction in the power (Alt+F is a user
    // function, not the File menu).
    press(Qt::Key_S, Qt::AltModifier);
    press(Qt::Key_Up, Qt::ControlModifier);
    press(Qt::Key_Slash, Qt::AltModifier);
    EXPECT_EQ(formula(), "S[u8F(S[k,=,1],S[n],S[P(S[F(S[|],S[])])])]");
    press(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(formula(), "S[u8F(S[k,=,1],S[n],S[P(S[F(S[D(S[|],S[])],S[])])])]");
    EXPECT_TRUE(w.notices.notices.empty());

    // A key that is no palette key is left to the shortcuts.
    QKeyEvent other(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier);
    other.ignore();
    QApplication::sendEvent(&editor, &other);
    EXPECT_FALSE(other.isAccepted());
}

// An insertion below a table makes the next paint replace the table's header bar. When the bar
// is waiting for a repaint of its own then (as a click into a palette leaves it), the paint must
// not destroy it while the window still means to paint it.
TEST(MainWndInsertTest, AHeaderBarReplacedInAPaintOutlivesThePaint) {
    InsertWindow w;
    EditorWnd& editor = w.window->Editor();
    w.window->RunCommand(40023);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(&editor, &end);
    QApplication::processEvents();
    for (int insert = 0; insert < 2; ++insert) {
        const QList<QHeaderView*> bars = editor.findChildren<QHeaderView*>();
        ASSERT_EQ(bars.size(), 1);
        w.window->RunCommand(40097);
        editor.viewport()->update();
        bars.front()->viewport()->update();
        for (int tick = 0; tick < 3; ++tick) {
            QApplication::processEvents();
            w.window->RunPendingWork();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(editor.findChildren<QHeaderView*>().size(), 1);
    EXPECT_EQ(w.Printed(), R"("" T3x2[""/""/""/""/""/""] "|{1}")");
}

// A palette never takes the keyboard: without a window manager a click would otherwise make it
// the active window, and the letters typed after a button went nowhere.
TEST(MainWndInsertTest, APaletteDoesNotTakeTheKeyboard) {
    InsertWindow w;
    w.window->RunCommand(32840);
    FormulaPalette* greek = w.window->Palette(157);
    ASSERT_TRUE(greek->isVisible());
    // Activation reaches the application through the platform's events.
    ASSERT_TRUE(shelltest::WaitUntil([&] {
        if (QApplication::activeWindow() == w.window.get()) return true;
        w.window->activateWindow();
        return false;
    }));
    // What a click into the palette asks for: the platform queues the request at once, so the
    // events processed next hold its answer.
    greek->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), w.window.get());
}

// Keys as the keyboard sends them to the window with the focus: its shortcuts and the menu bar's
// letters see them first.
void PressKey(MainWnd& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {}) {
    QWidget* target = QApplication::activePopupWidget();
    if (!target) {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        target = QApplication::focusWidget();
    }
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target ? target : &window.Editor(), &event);
    QApplication::processEvents();
}

void TypeKeys(MainWnd& window, const QString& text) {
    for (const QChar c : text) PressKey(window, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// The frame of the active formula or captioned picture keeps to the object's line: it crosses
// neither the descenders of the line above nor reaches past the line's bottom.
TEST(MainWndInsertTest, TheActiveObjectsFrameKeepsToItsLine) {
    struct Case {
        const char* name;
        std::function<void(InsertWindow&)> insert;
    };
    const Case cases[] = {
        {"formula",
         [](InsertWindow& w) {
             PressKey(*w.window, Qt::Key_F4);
             TypeKeys(*w.window, "x");
         }},
        {"captioned picture",
         [](InsertWindow& w) {
             auto picture =
                 std::make_unique<Editor::ImageObject>(Utf8ToUtf16(w.scratch / "picture~"), u"1");
             picture->CopyBitmapFrom(Bitmap(40, 30));
             w.window->Editor().GetLayout().InsertObjectPlain(std::move(picture));
             PressKey(*w.window, Qt::Key_Left);
             w.window->RunPendingWork();
             w.window->RunCommand(41430);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertWindow w;
        TypeKeys(*w.window, "gjpq gjpq");
        PressKey(*w.window, Qt::Key_Return);
        c.insert(w);
        EditorWnd& editor = w.window->Editor();
        ASSERT_NE(editor.GetLayout().GetActiveObject(), nullptr);
        ASSERT_TRUE(editor.ComposeFrame());
        const auto* text = dynamic_cast<const Editor::Text*>(editor.GetLayout().GetElement(0));
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->GetLineCount(), 2);
        // The frame is the only black on the page: text is navy and formulas are blue.
        const Bitmap& page = *editor.GetBackBuffer();
        int top = page.Height(), bottom = -1;
        for (int y = 0; y < page.Height(); ++y) {
            for (int x = 0; x < page.Width(); ++x) {
                if ((page.GetPixel(x, y) & 0xFFFFFF) != 0) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(bottom, 0);
        EXPECT_GE(top, text->GetLineBottom(0));
        EXPECT_LT(bottom, text->GetLineBottom(1));
    }
}

// Answers the page setup with the margins the test gives.
struct MarginsAnswer : FormatDialogs {
    bool ChooseFont(FontChoice&, const std::u16string&) override { return false; }
    bool ChooseParagraphOffsets(int*, int*) override { return false; }
    bool SetUpPage(PageSetupValues& values) override {
        values.margins = margins;
        return true;
    }
    void ShowAbout() override {}

    RECT margins{};
};

// Columns added to a table share the table's width, and a wider left margin narrows the table
// with the page: the table stays on the page.
TEST(MainWndInsertTest, ATableKeepsToThePageAsColumnsAndMarginsChange) {
    auto owned = std::make_unique<MarginsAnswer>();
    MarginsAnswer* margins = owned.get();
    InsertWindow w(std::move(owned));
    EditorWnd& editor = w.window->Editor();
    const auto table = [&]() -> Editor::Table& {
        return *dynamic_cast<Editor::Table*>(editor.GetLayout().GetElement(1));
    };
    const auto expectOnThePage = [&](const char* after) {
        SCOPED_TRACE(after);
        w.window->RunPendingWork();
        ASSERT_TRUE(editor.ComposeFrame());
        const Editor::Table& t = table();
        const int body = editor.GetLayout().UnitsToPixels(editor.GetLayout().GetWidth());
        EXPECT_LE(t.GetPixelWidth(nullptr), body + 2);
        EXPECT_GE(t.GetPixelWidth(nullptr), body - 2 * t.GetColumnCount());
        for (int column = 1; column < t.GetColumnCount(); ++column) {
            EXPECT_NEAR(t.GetColumnPixelWidth(0, column), t.GetColumnPixelWidth(0, 0), 1) << column;
        }
    };
    PressKey(*w.window, Qt::Key_F6);
    ASSERT_EQ(w.Printed(), R"("" T3x2["|"/""/""/""/""/""] "")");
    expectOnThePage("insert");
    // Edit > Insert Column, twice, by the menu's letters.
    for (int i = 0; i < 2; ++i) {
        PressKey(*w.window, Qt::Key_T, Qt::AltModifier);
        TypeKeys(*w.window, "i");
    }
    ASSERT_EQ(table().GetColumnCount(), 5);
    expectOnThePage("two columns");
    // Document > Page Setup > Page Setup, with the left margin widened by 6 cm.
    margins->margins = editor.GetMargins();
    margins->margins.left += 6000;
    PressKey(*w.window, Qt::Key_O, Qt::AltModifier);
    TypeKeys(*w.window, "up");
    ASSERT_EQ(editor.GetMargins().left, margins->margins.left);
    expectOnThePage("a wider left margin");
}

TEST(MainWndInsertTest, TableDialogRefusesOneCellAndRemembersTheSize) {
    InsertWindow w;
    AppEnvironment& environment = w.environment;
    TableDialog matrix(w.window.get(), w.strings, "m", true, environment);
    const QList<QComboBox*> boxes = matrix.findChildren<QComboBox*>();
    ASSERT_EQ(boxes.size(), 2);
    // It starts from the remembered sizes: 3 rows, 3 columns.
    EXPECT_EQ(boxes[0]->currentText(), "3");
    EXPECT_EQ(boxes[1]->count(), 21);
    boxes[0]->setCurrentIndex(0);
    boxes[1]->setCurrentIndex(0);
    matrix.accept();
    EXPECT_EQ(matrix.result(), QDialog::Rejected);
    boxes[1]->setCurrentIndex(1);
    matrix.accept();
    EXPECT_EQ(matrix.result(), QDialog::Accepted);
    EXPECT_EQ(environment.GetTableRows(), 1);
    EXPECT_EQ(environment.GetTableColumns(), 2);

    // Without rows the remembered single row counts: one column is refused.
    TableDialog series(w.window.get(), w.strings, "s", false, environment);
    const QList<QComboBox*> columns = series.findChildren<QComboBox*>();
    ASSERT_EQ(columns.size(), 1);
    EXPECT_EQ(columns[0]->currentText(), "5");
    columns[0]->setCurrentIndex(0);
    series.accept();
    EXPECT_EQ(series.result(), QDialog::Rejected);
    columns[0]->setCurrentIndex(3);
    series.accept();
    EXPECT_EQ(series.Columns(), 4);
    EXPECT_EQ(environment.GetTableColumnsAlone(), 4);
    EXPECT_EQ(environment.GetTableColumns(), 2);
}

TEST(MainWndInsertTest, PictureFilterInQtForm) {
    EXPECT_EQ(FileDialogFilter(u"Pictures (*.bmp;*.png)|*.bmp;*.png|All|*.*||"),
              "Pictures (*.bmp *.png);;All (*.*)");
    EXPECT_EQ(FileDialogFilter(u""), "");
}

// Every palette as it shows on screen, one picture each, next to the test output.
TEST(MainWndInsertTest, PicturesOfEveryPalette) {
    InsertWindow w;
    for (const ToolbarSpec& spec : Toolbars()) {
        if (!spec.IsPalette()) continue;
        FormulaPalette* palette = w.window->Palette(spec.resource);
        ASSERT_NE(palette, nullptr);
        palette->Place(QPoint(0, 0));
        palette->Show();
        const QImage shown = palette->grab().toImage();
        EXPECT_FALSE(shown.isNull()) << spec.resource;
        shown.save(QString::fromStdString(
            testsupport::TestOutputPath("palette-" + std::to_string(spec.resource) + ".png")));
    }
}

}  // namespace
