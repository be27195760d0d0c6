#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "pictures/ImageObject.h"
#include "platform/Utf16.h"
#include "shell/app/MainWnd.h"
#include "shell/app/WindowSettings.h"
#include "shell/commands/FormulaPalette.h"
#include "shell/commands/ToolbarTable.h"
#include "shell/config/AppEnvironment.h"
#include "shell/window/ClipboardService.h"
#include "shell/window/EditorContextMenu.h"
#include "shell/window/EditorWnd.h"
#include "support/DocumentPrinter.h"
#include "support/EventWait.h"
#include "support/FormulaObjectFixture.h"
#include "support/MemoryClipboard.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedNotices.h"
#include "support/StartupFakes.h"
#include "support/TestOutput.h"

namespace {

using shelltest::FakeLanguage;
using shelltest::RecordedNotices;
using shelltest::ScratchFolder;

using shelltest::MemoryClipboard;

// A main window over a scratch environment, fake UI strings and recorded notices.
struct WindowFixture {
    WindowFixture() {
        strings.texts = {
            {u"ZEMEditor", u"velmora"},
            {u"File", u"&Datei"},
            {u"FileNew", u"&Neu"},
            {u"FilePageSetup", u"Seite"},
            {u"FileExit", u"&Beenden"},
            {u"EditCut", u"&Ausschneiden"},
            {u"CommandNotAvailable", u"später"},
            {u"HelpNotInstalled", u"keine Hilfe"},
        };
    }

    std::unique_ptr<MainWnd> Make(ToolbarArt::ModuleBitmap bitmaps = nullptr) {
        return std::make_unique<MainWnd>(MainWndSetup{
            environment, strings, std::move(bitmaps), EditorWndLanguage{}, settingsFolder,
            [](const std::string&) { return true; }, std::move(printDialog), nullptr,
            std::make_unique<shelltest::ScriptedFileDialogs>()});
    }

    ScratchFolder scratch;
    std::string settingsFolder = scratch / "config/";
    AppEnvironment environment{{"/opt/velmora/velmora", scratch / "state", scratch / "tmp",
                                FixedFileVersion::Of(0, 1, 0, 0)}};
    FakeLanguage strings;
    RecordedNotices notices;
    std::unique_ptr<PrintDialogService> printDialog;
    ClipboardForms clipboard;
};

std::vector<QString> Titles(const QList<QAction*>& actions) {
    std::vector<QString> titles;
    for (const QAction* action : actions) titles.push_back(action->text());
    return titles;
}

void PressKey(EditorWnd& editor, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&editor, &event);
}

// A window whose document holds "xy" typed by keys.
std::unique_ptr<MainWnd> WindowWithTypedText(WindowFixture& fixture) {
    auto window = fixture.Make();
    window->show();
    window->LayOutDocument();
    PressKey(window->Editor(), Qt::Key_X, Qt::NoModifier, "x");
    PressKey(window->Editor(), Qt::Key_Y, Qt::NoModifier, "y");
    return window;
}

TEST(MainWndTest, MenusAreBuiltFromTheTableAndRelabelled) {
    WindowFixture fixture;
    const auto window = fixture.Make();

    // Titles with a UI string take it; the others keep the text they were built with.
    const std::vector<QString> expected = {"&Datei",  "Edi&t",   "Ob&jects",
                                           "For&mat", "Sol&ver", "&Help"};
    EXPECT_EQ(Titles(window->menuBar()->actions()), expected);

    struct Item {
        int id;
        QString text;
        bool enabled;
    };
    const std::vector<Item> items = {
        {40001, "&Neu\tCtrl+N", true},  // key and suffix
        {40002, "&Open", true},         // no UI string: the text before relabelling
        {40007, "&Beenden", true},
        {40008, "&Ausschneiden", false},   // no suffix; no selection
        {40017, "Print Pre&view", false},  // present, without a handler
    };
    QMenu* file = window->menuBar()->actions().at(0)->menu();
    for (const Item& item : items) {
        QAction* action = window->CommandActionOf(item.id);
        ASSERT_NE(action, nullptr) << item.id;
        EXPECT_EQ(action->text(), item.text) << item.id;
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.id;
    }
    EXPECT_TRUE(file->actions().contains(window->CommandActionOf(40017)));

    // The page setup submenu of File, relabelled, with the page numbers checked at start.
    QMenu* pageSetup = nullptr;
    for (QAction* action : file->actions()) {
        if (action->menu()) pageSetup = action->menu();
    }
    ASSERT_NE(pageSetup, nullptr);
    EXPECT_EQ(pageSetup->title(), "Seite");
    EXPECT_EQ(pageSetup->actions(),
              (QList<QAction*>{window->CommandActionOf(40024), window->CommandActionOf(40048)}));
    EXPECT_TRUE(window->CommandActionOf(40048)->isChecked());

    // The shortcuts belong to the window, so they work wherever its focus is.
    EXPECT_TRUE(window->actions().contains(window->CommandActionOf(40008)));
    EXPECT_EQ(window->CommandActionOf(40008)->shortcuts().size(), 2);
}

TEST(MainWndTest, LineIntervalCheckMarkFollowsTheCoefficient) {
    WindowFixture fixture;
    const auto window = fixture.Make();
    // Opening the Format menu marks the paragraph at the caret: single spacing in a new
    // document.
    emit window->menuBar()->actions().at(3)->menu()->aboutToShow();
    for (int id = 41410; id <= 41413; ++id) {
        EXPECT_EQ(window->CommandActionOf(id)->isChecked(), id == 41411) << id;
    }
    for (const auto& [coefficient, checked] : std::vector<std::pair<double, int>>{
             {1.2, 41411}, {1.7, 41412}, {2.0, 41413}, {0.0, 41410}}) {
        window->CheckLineInterval(coefficient);
        for (int id = 41410; id <= 41413; ++id) {
            EXPECT_EQ(window->CommandActionOf(id)->isChecked(), id == checked)
                << coefficient << " " << id;
        }
    }
}

TEST(MainWndTest, ToolbarsAndPalettesHoldTheirButtons) {
    WindowFixture fixture;
    const auto window = fixture.Make();
    for (const ToolbarSpec& spec : Toolbars()) {
        SCOPED_TRACE(spec.resource);
        int buttons = 0;
        for (const int id : spec.buttons) buttons += id != 0;
        if (spec.IsPalette()) {
            FormulaPalette* palette = window->Palette(spec.resource);
            ASSERT_NE(palette, nullptr);
            EXPECT_FALSE(palette->isVisible());
            EXPECT_EQ(palette->findChildren<QToolButton*>().size(), buttons);
            EXPECT_EQ(palette->Columns(), PaletteColumns(buttons, spec.rows));
            // The program's own palettes carry an image for every button.
            for (const QToolButton* button : palette->findChildren<QToolButton*>()) {
                EXPECT_EQ(button->icon().isNull(), spec.images != ToolbarImages::kOwn);
            }
            continue;
        }
        QToolBar* toolbar = window->Toolbar(spec.resource);
        ASSERT_NE(toolbar, nullptr);
        ASSERT_EQ(toolbar->actions().size(), static_cast<qsizetype>(spec.buttons.size()));
        for (qsizetype i = 0; i < toolbar->actions().size(); ++i) {
            const QAction* action = toolbar->actions().at(i);
            EXPECT_EQ(action->isSeparator(), spec.buttons[i] == 0);
            if (!action->isSeparator()) {
                EXPECT_EQ(action->data().toInt(), spec.buttons[i]);
            }
        }
    }
    // Without the modules' bitmaps the main toolbar shows the program's own images; the big
    // formula toolbar has none.
    EXPECT_FALSE(window->Toolbar(kMainToolbar)->actions().at(0)->icon().isNull());
    EXPECT_TRUE(window->Toolbar(kFunctionToolbar)->actions().at(0)->icon().isNull());
}

TEST(MainWndTest, ModuleBitmapsGiveTheFixedToolbarsTheirImages) {
    WindowFixture fixture;
    std::vector<ToolbarImages> asked;
    const auto window = fixture.Make([&](ToolbarImages which) -> BitmapPtr {
        asked.push_back(which);
        // A strip one button short: the last button goes without an image.
        const ToolbarSpec* spec = FindToolbar(which == ToolbarImages::kModuleMain ? 110 : 127);
        const int buttons = which == ToolbarImages::kModuleTrig ? 12 : 23;
        return std::make_shared<Bitmap>(spec->imageWidth * (buttons - 1), spec->imageHeight,
                                        RGB(10, 20, 30));
    });
    EXPECT_EQ(asked, (std::vector<ToolbarImages>{ToolbarImages::kModuleMain,
                                                 ToolbarImages::kModuleFunction,
                                                 ToolbarImages::kModuleTrig}));
    const QList<QAction*> function = window->Toolbar(kFunctionToolbar)->actions();
    EXPECT_FALSE(function.front()->icon().isNull());
    EXPECT_TRUE(function.back()->icon().isNull());
    const QImage first = function.front()->icon().pixmap(QSize(36, 30)).toImage();
    EXPECT_EQ(first.size(), QSize(36, 30));
    EXPECT_EQ(first.pixelColor(5, 5), QColor(10, 20, 30));
}

TEST(MainWndTest, TitleShowsTheSessionNameUnlessMadeUp) {
    struct Case {
        std::u16string session;
        QString title;
    };
    for (const Case& c : std::vector<Case>{
             {u"", ".. - velmora"}, {u"talk", "..talk - velmora"}, {u"_k3x9", ".. - velmora"}}) {
        WindowFixture fixture;
        fixture.environment.SetSessionName(c.session);
        EXPECT_EQ(fixture.Make()->windowTitle(), c.title);
    }
    WindowFixture fixture;
    const auto window = fixture.Make();
    window->UpdateTitle(u"paper.zdm");
    EXPECT_EQ(window->windowTitle(), "paper - velmora");
}

TEST(MainWndTest, CommandsAreRoutedByTheTable) {
    WindowFixture fixture;
    const auto window = fixture.Make();
    window->show();

    // A command without handler does nothing.
    for (const int id : {40017, 99999}) window->RunCommand(id);
    EXPECT_TRUE(fixture.notices.notices.empty());

    // Help without an installed page says so.
    window->RunCommand(40034);
    EXPECT_EQ(fixture.notices.notices, std::vector<std::u16string>{u"keine Hilfe"});

    // The page numbers flag of the environment, with its check mark.
    window->RunCommand(40048);
    EXPECT_EQ(fixture.environment.GetPrintPageNumbers(), 0);
    EXPECT_FALSE(window->CommandActionOf(40048)->isChecked());
    window->RunCommand(40048);
    EXPECT_EQ(fixture.environment.GetPrintPageNumbers(), 1);

    // A toggle shows its palettes from the first one's anchor; a palette alone that floats
    // lower than its anchor goes further down.
    window->RunCommand(32840);
    for (const int resource : {157, 159, 190, 177, 175, 196}) {
        EXPECT_TRUE(window->Palette(resource)->isVisible()) << resource;
    }
    EXPECT_FALSE(window->Palette(161)->isVisible());
    QToolBar* main = window->Toolbar(kMainToolbar);
    const auto corner = [&](int item) {
        const QWidget* anchor = main->widgetForAction(main->actions().at(item));
        return anchor->mapToGlobal(QPoint(anchor->width(), anchor->height()));
    };
    EXPECT_EQ(window->Palette(157)->pos(), corner(18));
    window->RunCommand(32900);
    EXPECT_EQ(window->Palette(187)->pos(), corner(15));

    window->RunCommand(40007);
    EXPECT_FALSE(window->isVisible());
}

TEST(MainWndTest, PalettesSideBySideKeepToTheScreen) {
    const QRect screen(0, 0, 1000, 800);
    struct Case {
        const char* name;
        QPoint start;
        std::vector<QSize> sizes;
        std::vector<QPoint> places;
    };
    const std::vector<Case> cases = {
        {"one row", {100, 50}, {{200, 100}, {300, 150}}, {{100, 50}, {304, 50}}},
        {"the next row below the tallest",
         {100, 50},
         {{400, 100}, {400, 150}, {300, 60}},
         {{100, 50}, {504, 50}, {100, 204}}},
        {"moved left for the widest", {900, 10}, {{300, 50}, {200, 50}}, {{700, 10}, {700, 64}}},
        {"wider than the screen", {100, 10}, {{1200, 50}}, {{0, 10}}},
        {"none", {100, 10}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SideBySide(c.start, c.sizes, screen, 4), c.places) << c.name;
    }
}

// The letter palettes open together from their toolbar button, none over another.
TEST(MainWndTest, PalettesOpenedTogetherStandSideBySide) {
    WindowFixture fixture;
    const auto window = fixture.Make();
    window->resize(1240, 760);
    window->show();
    QToolBar* main = window->Toolbar(kMainToolbar);
    QWidget* button = nullptr;
    for (QAction* action : main->actions()) {
        if (action->data().toInt() == 32840) button = main->widgetForAction(action);
    }
    ASSERT_NE(button, nullptr);
    const QPointF inside(button->width() / 2.0, button->height() / 2.0);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, inside, button->mapToGlobal(inside), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &click);
    }
    const std::vector<int> letters = {157, 159, 190, 177, 175, 196};
    const QRect screen = window->screen()->availableGeometry();
    for (size_t i = 0; i < letters.size(); ++i) {
        const QWidget* palette = window->Palette(letters[i]);
        EXPECT_TRUE(palette->isVisible()) << letters[i];
        EXPECT_TRUE(screen.contains(palette->frameGeometry())) << letters[i];
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(
                palette->frameGeometry().intersects(window->Palette(letters[j])->frameGeometry()))
                << letters[i] << " over " << letters[j];
        }
    }
}

TEST(MainWndTest, PlaceSizeAndOpenPalettesOutliveTheWindow) {
    WindowFixture fixture;
    {
        const auto window = fixture.Make();
        window->show();
        window->setGeometry(QRect(50, 60, 900, 700));
        window->RunCommand(33010);
        EXPECT_TRUE(window->close());
    }
    const WindowSettings kept = LoadWindowSettings(fixture.settingsFolder);
    EXPECT_EQ(kept.openPalettes, std::vector<int>{143});

    const auto again = fixture.Make();
    EXPECT_EQ(again->geometry().size(), QSize(900, 700));
    again->show();
    again->RestorePalettes();
    EXPECT_TRUE(again->Palette(143)->isVisible());
    EXPECT_FALSE(again->Palette(157)->isVisible());
}

TEST(MainWndTest, EditCommandsActOnTheDocument) {
    WindowFixture fixture;
    const auto window = WindowWithTypedText(fixture);
    EditorWnd& editor = window->Editor();
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        PressKey(editor, key, modifiers, text);
    };
    const auto printed = [&] { return documenttest::PrintLayout(editor.GetLayout()); };
    EXPECT_EQ(printed(), R"("xy|")");

    // Undo and redo run in the timer's ticks.
    window->RunCommand(40013);
    window->RunPendingWork();
    window->RunPendingWork();
    EXPECT_EQ(printed(), R"("x|")");
    window->RunCommand(40032);
    window->RunPendingWork();
    window->RunPendingWork();
    EXPECT_EQ(printed(), R"("xy|")");

    // Cut, paste and delete through the clipboard.
    press(Qt::Key_Left, Qt::ShiftModifier, QString());
    window->RunCommand(40008);
    EXPECT_EQ(printed(), R"("x|")");
    window->RunCommand(40010);
    window->RunPendingWork();
    EXPECT_EQ(printed(), R"("xy|")");
    window->RunCommand(40009);
    press(Qt::Key_Left, Qt::ShiftModifier, QString());
    window->RunCommand(40011);
    EXPECT_EQ(printed(), R"("x|")");
    window->RunCommand(40014);
    EXPECT_TRUE(window->Editor().HasSelection(1));
    EXPECT_TRUE(fixture.notices.notices.empty());
}

TEST(MainWndTest, ContextMenuFollowsTheWindowsStateAndRoutesItsCommands) {
    WindowFixture fixture;
    const auto window = WindowWithTypedText(fixture);
    EditorWnd& editor = window->Editor();
    std::vector<int> chosen;
    const auto menuNow = [&] {
        return BuildEditorContextMenu(
            editor, fixture.strings, [&](int id) { chosen.push_back(id); }, window.get());
    };
    const auto itemOf = [](QMenu& menu, int id) -> QAction* {
        for (QAction* action : menu.actions())
            if (action->data().toInt() == id) return action;
        return nullptr;
    };

    auto plain = menuNow();
    std::vector<int> ids;
    for (QAction* action : plain->actions()) ids.push_back(action->data().toInt());
    EXPECT_EQ(ids, (std::vector<int>{40008, 40009, 40010, 40011, 0,     40014, 0,
                                     40042, 40044, 40043, 0,     41400, 41401, 41402,
                                     0,     40025, 40030, 40027, 40026, 40028, 40029}));
    EXPECT_EQ(itemOf(*plain, 40008)->text(), "&Ausschneiden");
    EXPECT_FALSE(itemOf(*plain, 40008)->isEnabled());
    EXPECT_TRUE(itemOf(*plain, 40010)->isEnabled());
    EXPECT_FALSE(itemOf(*plain, 40025)->isEnabled());

    PressKey(editor, Qt::Key_Left, Qt::ShiftModifier, QString());
    auto selected = menuNow();
    EXPECT_TRUE(itemOf(*selected, 40008)->isEnabled());
    EXPECT_TRUE(itemOf(*selected, 40011)->isEnabled());

    // Select all selects; it never deletes.
    itemOf(*selected, 40014)->trigger();
    ASSERT_EQ(chosen, std::vector<int>{40014});
    window->RunCommand(chosen.back());
    EXPECT_NE(documenttest::PrintLayout(editor.GetLayout()).find("xy"), std::string::npos);
    EXPECT_TRUE(editor.HasSelection(1));
}

TEST(MainWndTest, UnsavedChangesAskBeforeTheWindowCloses) {
    using Answer = NoticeService::Answer;
    struct Case {
        const char* name;
        bool modified;
        Answer answer;
        bool closes;
        size_t questions;
    };
    const std::vector<Case> cases = {
        {"nothing changed", false, Answer::Cancel, true, 0},
        {"cancel", true, Answer::Cancel, false, 1},
        {"no", true, Answer::No, true, 1},
        // The save dialog is cancelled, so there is nothing to close after.
        {"yes", true, Answer::Yes, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture fixture;
        shelltest::ScriptedNotices answers(c.answer);
        const auto window = fixture.Make();
        window->show();
        window->Editor().SetModified(c.modified ? 1 : 0);
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(answers.questions.size(), c.questions);
        EXPECT_EQ(window->PendingResume(), ResumeAction::kNone);
        // The settings are written when the window goes, and only then.
        EXPECT_EQ(shelltest::Exists(fixture.settingsFolder + WindowSettings::kFileName), c.closes);
    }
}

namespace {

// Shows a window and asks until it is active: a window just shown may let its first request pass,
// and activation reaches the application late on a busy machine.
bool ShowActive(QWidget& widget) {
    widget.show();
    return shelltest::WaitUntil([&] {
        if (QApplication::activeWindow() == &widget) return true;
        widget.activateWindow();
        return false;
    });
}

// A new window lays out its document on its first ticks under a modal progress dialog, whose
// close hands the keyboard back to the window: on a busy machine that comes at any later moment.
// Waits for that work to end and gives the window the keyboard.
bool ShowIdleAndActive(MainWnd& window) {
    window.show();
    return shelltest::WaitUntil([&] {
               return window.Editor().IsDocumentInitialized() && !window.Editor().IsBusy();
           }) &&
           ShowActive(window);
}

}  // namespace

// Without a window manager nothing hands the keyboard back when a dialog closes; then no
// shortcut (F4, Ctrl+S) fires until the user clicks into the window.
TEST(MainWndTest, ClosingADialogGivesTheKeyboardBackToItsWindow) {
    // Activation reaches the application through the platform's events, and every window it
    // reaches repaints: on a busy machine that takes seconds.
    const auto activeBecomes = [](const QWidget* expected) {
        return shelltest::WaitUntil([&] { return QApplication::activeWindow() == expected; });
    };
    // Which window holds the keyboard instead, for a failure's message.
    const auto holder = [] {
        const QWidget* active = QApplication::activeWindow();
        if (!active) return std::string("no window");
        return QStringLiteral("%1 \"%2\" \"%3\"")
            .arg(QString::fromLatin1(active->metaObject()->className()), active->objectName(),
                 active->windowTitle())
            .toStdString();
    };
    WindowFixture fixture;
    const auto window = fixture.Make();
    ASSERT_TRUE(ShowIdleAndActive(*window));

    // A dialog of the window, and a message box that has no parent.
    for (const bool parented : {true, false}) {
        QDialog dialog(parented ? window.get() : nullptr);
        ASSERT_TRUE(ShowActive(dialog));
        dialog.hide();
        EXPECT_TRUE(activeBecomes(window.get())) << parented << " " << holder();
    }

    // A message box opened from a dialog gives the keyboard back to that dialog; a dialog that
    // closes while another one has the keyboard leaves it there.
    QDialog behind(window.get());
    QDialog front(window.get());
    behind.show();
    ASSERT_TRUE(ShowActive(front));
    QDialog box;
    ASSERT_TRUE(ShowActive(box));
    box.hide();
    EXPECT_TRUE(activeBecomes(&front)) << holder();
    behind.hide();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &front) << holder();
}

// The platform's word that the keyboard went nowhere may come after the window's request (a busy
// X server, or one that drops a request older than its last focus change): the window asks again.
TEST(MainWndTest, TheKeyboardComesBackWhenThePlatformAnswersLate) {
    WindowFixture fixture;
    const auto window = fixture.Make();
    ASSERT_TRUE(ShowIdleAndActive(*window));
    // A window whose activation is already on its way when it goes: the platform reports it
    // as a change to no window at all, after the request the closing dialog made.
    auto elsewhere = std::make_unique<QWidget>();
    elsewhere->show();
    QDialog dialog(window.get());
    ASSERT_TRUE(ShowActive(dialog));
    dialog.hide();
    elsewhere->activateWindow();
    elsewhere.reset();
    EXPECT_TRUE(shelltest::WaitUntil([&] { return QApplication::activeWindow() == window.get(); }));
}

// Chooses the pages (or cancels) and prints into a PDF file.
class PdfPrintDialog : public PrintDialogService {
public:
    PdfPrintDialog(std::string path, bool confirm) : path_(std::move(path)), confirm_(confirm) {}
    bool Choose(QPrinter& printer, int pageCount, int* firstPage, int* lastPage) override {
        offered = pageCount;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path_));
        *firstPage = 1;
        *lastPage = pageCount;
        return confirm_;
    }
    int offered = 0;

private:
    std::string path_;
    bool confirm_;
};

TEST(MainWndTest, PrintCommandPrintsThroughTheDialogsChoice) {
    for (const bool confirm : {false, true}) {
        WindowFixture fixture;
        const std::string pdf = fixture.scratch / "printed.pdf";
        auto dialog = std::make_unique<PdfPrintDialog>(pdf, confirm);
        PdfPrintDialog* seen = dialog.get();
        fixture.printDialog = std::move(dialog);
        const auto window = fixture.Make();
        window->show();
        window->RunCommand(40012);
        EXPECT_EQ(seen->offered, window->Editor().GetPageCount());
        EXPECT_EQ(shelltest::Exists(pdf), confirm);
        if (confirm) {
            EXPECT_EQ(shelltest::ReadBytes(pdf).at(0), '%');
        }
    }
}

// The main window as a person sees it, with and without a palette open, next to the test
// output.
TEST(MainWndTest, PicturesOfTheWindow) {
    WindowFixture fixture;
    const auto window = fixture.Make();
    window->resize(1240, 760);
    window->show();
    Editor::Layout& layout = window->Editor().GetLayout();
    layout.Clear();
    documenttest::FillLayout(
        layout, R"("The main window holds the page, a formula, a picture  and a table.")"
                R"( T2x2["x"/"y"/"1"/"2"] "After the table.")");
    layout.Normalize();
    layout.InsertObjectPlain(documenttest::TypedFormula("<I:1>a<D>b", -25));
    // A picture of stripes after the formula.
    Bitmap stripes(160, 90);
    for (int y = 0; y < stripes.Height(); ++y) {
        for (int x = 0; x < stripes.Width(); ++x) {
            stripes.SetPixel(x, y, (x / 20 + y / 15) % 2 ? RGB(40, 110, 200) : RGB(240, 200, 60));
        }
    }
    auto picture =
        std::make_unique<Editor::ImageObject>(Utf8ToUtf16(fixture.scratch / "picture~"), u"1");
    picture->CopyBitmapFrom(stripes);
    layout.InsertObjectPlain(std::move(picture));
    layout.MoveToStart(1);
    window->LayOutDocument();
    EXPECT_TRUE(window->Editor().IsDocumentInitialized());
    const QImage plain = window->grab().toImage();
    EXPECT_EQ(plain.size(), window->size());
    plain.save(QString::fromStdString(testsupport::TestOutputPath("main-window.png")));

    window->RunCommand(32841);
    QImage withPalette = plain.copy();
    QPainter painter(&withPalette);
    for (const int resource : {161, 179}) {
        FormulaPalette* palette = window->Palette(resource);
        painter.drawPixmap(palette->pos() - window->pos(), palette->grab());
    }
    painter.end();
    withPalette.save(
        QString::fromStdString(testsupport::TestOutputPath("main-window-palette.png")));
}

}  // namespace
