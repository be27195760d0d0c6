#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>
#include <string>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "shell/app/MainWnd.h"
#include "shell/commands/ToolbarTable.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/RestoreDialog.h"
#include "shell/dialogs/YesNoLaterDialog.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/window/EditorWnd.h"
#include "support/ScriptedSession.h"
#include "support/ShippedWindow.h"
#include "support/TestOutput.h"

// The dialogs as they open from the real window, with the texts the program ships: each shows
// its whole title and texts, the table size boxes take the number typed, and the restore
// questions label their choices in the session's language. A picture of each is written to the
// test output.

namespace {

using shelltest::ShippedWindow;

// A key as the keyboard sends it to a control.
void Press(QWidget& target, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &event);
}

void Click(QWidget& target) {
    const QPointF inside(target.width() / 2.0, target.height() / 2.0);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, inside, target.mapToGlobal(inside), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&target, &click);
    }
}

// Runs act on the next modal dialog of the type once it is open (from inside its modal loop).
template <typename Dialog>
void WhenOpen(QObject& owner, std::function<void(Dialog&)> act) {
    auto* poll = new QTimer(&owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start(10);
}

// Whether a dialog shows its whole title and every text of its labels and buttons.
void ExpectWholeTexts(QDialog& dialog, const std::string& picture) {
    SCOPED_TRACE(dialog.windowTitle().toStdString());
    QFont bar = dialog.font();
    bar.setBold(true);
    const QFontMetrics title(bar);
    // Besides the title, the bar holds an icon and at least three buttons.
    EXPECT_GE(dialog.width(), title.horizontalAdvance(dialog.windowTitle()) + 4 * title.height());
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        SCOPED_TRACE(label->text().toStdString());
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        } else {
            EXPECT_LE(label->sizeHint().width(), label->width());
        }
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) continue;
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(button->sizeHint().width(), button->width());
        EXPECT_LE(button->sizeHint().height(), button->height());
    }
    dialog.grab().save(QString::fromStdString(testsupport::TestOutputPath(picture)));
}

TEST(DialogsInWindowTest, TheTableAndMatrixDialogsShowTheirTitleAndTakeTheNumbersTyped) {
    ShippedWindow w;
    // Insert Table by its key: 7 rows ("2", "1", then "7", as 217 is no size), 12 columns.
    WhenOpen<QDialog>(*w.window, [](QDialog& dialog) {
        ExpectWholeTexts(dialog, "insert-table-dialog.png");
        const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>();
        ASSERT_EQ(boxes.size(), 2);
        const struct {
            const char* typed;
            const char* shown;
        } rows[] = {{"2", "2"}, {"1", "21"}, {"7", "7"}};
        for (const auto& step : rows) {
            Press(*boxes[0], Qt::Key_0 + (step.typed[0] - '0'), QString::fromLatin1(step.typed));
            EXPECT_EQ(boxes[0]->currentText(), step.shown) << step.typed;
        }
        Press(*boxes[1], Qt::Key_1, QStringLiteral("1"));
        Press(*boxes[1], Qt::Key_2, QStringLiteral("2"));
        EXPECT_EQ(boxes[1]->currentText(), "12");
        Press(*boxes[1], Qt::Key_Return);
    });
    w.Press(Qt::Key_F6);
    const auto* table =
        dynamic_cast<const Editor::Table*>(w.window->Editor().GetLayout().GetElement(1));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetRowCount(), 7);
    EXPECT_EQ(table->GetColumnCount(), 12);

    // Insert Matrix from its toolbar button: 3 rows, 4 columns.
    QToolBar* main = w.window->Toolbar(kMainToolbar);
    QWidget* matrix = nullptr;
    for (QAction* action : main->actions()) {
        if (action->data().toInt() == 32809) matrix = main->widgetForAction(action);
    }
    ASSERT_NE(matrix, nullptr);
    WhenOpen<QDialog>(*w.window, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Insert Matrix");
        ExpectWholeTexts(dialog, "insert-matrix-dialog.png");
        const QList<QComboBox*> boxes = dialog.findChildren<QComboBox*>();
        ASSERT_EQ(boxes.size(), 2);
        Press(*boxes[0], Qt::Key_3, QStringLiteral("3"));
        Press(*boxes[1], Qt::Key_4, QStringLiteral("4"));
        Press(*boxes[1], Qt::Key_Return);
    });
    Click(*matrix);
    EXPECT_EQ(w.environment->GetTableRows(), 3);
    EXPECT_EQ(w.environment->GetTableColumns(), 4);
}

TEST(DialogsInWindowTest, TheRestoreQuestionsShowTheirWholeTextsInTheSessionsLanguage) {
    ShippedWindow w;
    // A session that ended without its editor closing: its journal is left behind.
    {
        AppEnvironment crashed({"/opt/velmora/velmora", w.scratch / "state", w.scratch / "tmp",
                                FixedFileVersion::Of(0, 1, 0, 0)},
                               std::make_unique<ProtocolFile>());
        crashed.SetSessionName(u"_crash");
        ASSERT_TRUE(crashed.RestartJournal(u""));
        shelltest::ScriptedSession session(7, &crashed);
        for (int i = 0; i < 10; ++i) session.Edit();
        crashed.SetJournal(nullptr);
    }
    bool restoreAsked = false;
    WhenOpen<YesNoLaterDialog>(*w.window, [&](YesNoLaterDialog& offer) {
        ExpectWholeTexts(offer, "restore-question.png");
        WhenOpen<RestoreDialog>(*w.window, [&](RestoreDialog& restore) {
            restoreAsked = true;
            const auto* full = restore.findChild<QRadioButton*>(QStringLiteral("full"));
            auto* partial = restore.findChild<QRadioButton*>(QStringLiteral("partial"));
            ASSERT_NE(full, nullptr);
            ASSERT_NE(partial, nullptr);
            EXPECT_EQ(full->text(), "Replay the &whole journal");
            EXPECT_EQ(partial->text(), "Replay &part of the journal");
            ExpectWholeTexts(restore, "restore-dialog.png");
            partial->click();
            ExpectWholeTexts(restore, "restore-dialog-partial.png");
            restore.findChild<QPushButton*>(QStringLiteral("no"))->click();
        });
        offer.findChild<QPushButton*>(QStringLiteral("yes"))->click();
    });
    w.window->OfferRestore();
    for (int tick = 0; tick < 50 && !restoreAsked; ++tick) {
        w.window->RunPendingWork();
        QApplication::processEvents();
    }
    EXPECT_TRUE(restoreAsked);
}

}  // namespace
