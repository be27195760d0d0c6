/*
 * Drives unshown dialogs by clicking their child widgets and sending them key events, then reads
 * the outcome from the dialog's accessors and the widgets' state. Child finds a widget by object
 * name and Press delivers a key at once, so a check can directly follow its action. Tests that
 * build dialogs declare the strings first, so these outlive the dialogs. The last test calls
 * StepsToReplay without a dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "shell/dialogs/QuestionDialogs.h"
#include "shell/dialogs/RestoreDialog.h"
#include "shell/dialogs/YesNoDialog.h"
#include "shell/dialogs/YesNoLaterDialog.h"
#include "support/StartupFakes.h"

// The three question dialogs: their texts, the answer each button gives, and the restore
// dialog's choice of how much to replay. The dialogs are driven without their modal loop.

namespace {

using shelltest::FakeLanguage;

FakeLanguage Strings() {
    FakeLanguage strings;
    strings.texts = {{u"DialogYes", u"Ja"},
                     {u"DialogNo", u"Nein"},
                     {u"DialogLater", u"Später"},
                     {u"RestoreDialogTitle", u"Wiederherstellen"},
                     {u"RestoreBegin", u"Das Journal wird abgespielt."}};
    return strings;
}

// Searches by type and object name anywhere below the dialog, so renaming a widget breaks the
// tests that ask for it. EXPECT reports a missing one by name; ASSERT would need a function
// returning void.
template <typename Widget>
Widget* Child(QWidget& dialog, const char* name) {
    auto* child = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// sendEvent delivers the event before it returns and takes no ownership, so the event can live on
// the stack. A line edit inserts the event's text even for key 0, which is how the percentage is
// typed below.
void Press(QWidget& target, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &event);
}

// Each way of ending each dialog, and the result it leaves.
TEST(QuestionDialogsTest, EveryWayOfEndingADialogGivesItsResult) {
    const FakeLanguage strings = Strings();
    struct Case {
        const char* button;  // nullptr: Escape
        int result;
    };
    const Case cases[] = {{"yes", kDialogYes}, {"no", kDialogNo}, {nullptr, kDialogCancel}};
    for (const Case& c : cases) {
        YesNoDialog plain(strings, u"T", u"M");
        YesNoLaterDialog later(strings, u"T", u"M");
        RestoreDialog restore(strings, 10);
        for (QDialog* dialog : std::initializer_list<QDialog*>{&plain, &later, &restore}) {
            if (c.button) {
                Child<QPushButton>(*dialog, c.button)->click();
            } else {
                Press(*dialog, Qt::Key_Escape);
            }
        }
        EXPECT_EQ(plain.Result(), c.result) << c.button;
        EXPECT_EQ(later.Result(), c.result) << c.button;
        EXPECT_EQ(restore.Result(), c.result) << c.button;
    }
    // Putting the question off leaves the same result as Escape, so Result() does not tell a
    // caller which of the two happened.
    YesNoLaterDialog later(strings, u"T", u"M");
    Child<QPushButton>(later, "later")->click();
    EXPECT_EQ(later.Result(), kDialogCancel);
}

TEST(QuestionDialogsTest, TextsComeFromTheCallerOrTheUiStrings) {
    const FakeLanguage strings = Strings();
    YesNoDialog defaults(strings, u"Titel", u"Frage");
    EXPECT_EQ(defaults.windowTitle(), "Titel");
    EXPECT_EQ(Child<QLabel>(defaults, "message")->text(), "Frage");
    EXPECT_EQ(Child<QPushButton>(defaults, "yes")->text(), "Ja");
    EXPECT_EQ(Child<QPushButton>(defaults, "no")->text(), "Nein");
    // The 0 is the extra height, passed only to reach the button texts after it.
    YesNoDialog own(strings, u"Titel", u"Frage", 0, u"Standard", u"Speziell");
    EXPECT_EQ(Child<QPushButton>(own, "yes")->text(), "Standard");
    EXPECT_EQ(Child<QPushButton>(own, "no")->text(), "Speziell");
    YesNoLaterDialog later(strings, u"Titel", u"Frage");
    EXPECT_EQ(Child<QPushButton>(later, "later")->text(), "Später");
    RestoreDialog restore(strings, 10);
    EXPECT_EQ(restore.windowTitle(), "Wiederherstellen");
    EXPECT_EQ(Child<QLabel>(restore, "message")->text(), "Das Journal wird abgespielt.");
}

TEST(QuestionDialogsTest, ExtraHeightGrowsTheDialogAndTheMessageAndLowersTheButtons) {
    const FakeLanguage strings = Strings();
    YesNoDialog plain(strings, u"T", u"M");
    YesNoDialog taller(strings, u"T", u"M", 30);
    EXPECT_EQ(taller.height(), plain.height() + 30);
    EXPECT_EQ(taller.width(), plain.width());
    // adjusted moves only the bottom edge: the label keeps its place and width and gains 30 in
    // height. The buttons are compared with translated instead, as they move down by 30 and keep
    // their size.
    EXPECT_EQ(Child<QLabel>(taller, "message")->geometry(),
              Child<QLabel>(plain, "message")->geometry().adjusted(0, 0, 0, 30));
    for (const char* button : {"yes", "no"}) {
        EXPECT_EQ(Child<QPushButton>(taller, button)->geometry(),
                  Child<QPushButton>(plain, button)->geometry().translated(0, 30));
    }
}

TEST(QuestionDialogsTest, ThePartialModeShowsThePercentageOnceAndTheFullModeHidesIt) {
    const FakeLanguage strings = Strings();
    RestoreDialog dialog(strings, 1000);
    auto* slider = Child<QSlider>(dialog, "slider");
    auto* field = Child<QLineEdit>(dialog, "percentage");
    const int fullHeight = dialog.height();
    const QRect yesFull = Child<QPushButton>(dialog, "yes")->geometry();
    EXPECT_TRUE(dialog.IsFullReplay());
    // isHidden() is asked rather than isVisible(), which is false for every child of a dialog that
    // was never shown.
    EXPECT_TRUE(slider->isHidden());

    auto* partial = Child<QRadioButton>(dialog, "partial");
    // The second click on the chosen radio button must change nothing: growing on each click would
    // leave the dialog 100 taller instead of 50.
    partial->click();
    partial->click();
    EXPECT_FALSE(dialog.IsFullReplay());
    EXPECT_EQ(dialog.height(), fullHeight + 50);
    EXPECT_EQ(Child<QPushButton>(dialog, "yes")->geometry(), yesFull.translated(0, 50));
    EXPECT_FALSE(slider->isHidden());
    EXPECT_EQ(field->text(), "100");
    EXPECT_EQ(slider->value(), 100);

    Child<QRadioButton>(dialog, "full")->click();
    EXPECT_TRUE(dialog.IsFullReplay());
    EXPECT_EQ(dialog.height(), fullHeight);
    EXPECT_EQ(Child<QPushButton>(dialog, "yes")->geometry(), yesFull);
    EXPECT_TRUE(field->isHidden());
}

TEST(QuestionDialogsTest, ThePercentageIsTypedOrSlidAndGivesTheStepsToReplay) {
    const FakeLanguage strings = Strings();
    RestoreDialog dialog(strings, 1000);
    Child<QRadioButton>(dialog, "partial")->click();
    auto* slider = Child<QSlider>(dialog, "slider");
    auto* field = Child<QLineEdit>(dialog, "percentage");
    // With all text selected, the first key replaces the old content. The keys come one by one, so
    // the field can correct or refuse each: 250 arrives as 2, 25 and 250, and ends as 100.
    const auto type = [&](const QString& text) {
        field->selectAll();
        for (const QChar c : text) Press(*field, 0, QString(c));
    };
    struct Case {
        const char* typed;
        const char* shown;
        int percentage;
        int slider;
        uint32_t steps;
    };
    // In the 0 row field and slider part: the percentage is 0 while the slider goes to 1, and that
    // must not write a 1 back into the field. In 7x the letter is refused and the 7 kept.
    const Case cases[] = {
        {"250", "100", 100, 100, 1000}, {"50", "50", 50, 50, 505}, {"0", "0", 0, 1, 0},
        {"1", "1", 1, 1, 10},           {"7x", "7", 7, 7, 71},
    };
    for (const Case& c : cases) {
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), c.shown) << c.typed;
        EXPECT_EQ(dialog.Percentage(), c.percentage) << c.typed;
        EXPECT_EQ(slider->value(), c.slider) << c.typed;
        EXPECT_EQ(dialog.GetStepsToReplay(), c.steps) << c.typed;
    }
    slider->setValue(37);
    EXPECT_EQ(field->text(), "37");
    EXPECT_EQ(dialog.Percentage(), 37);
}

TEST(QuestionDialogsTest, StepsToReplayOfAPercentage) {
    struct Case {
        uint32_t steps;
        int percentage;
        uint32_t expected;
    };
    // The expected counts agree with steps * percentage / 99, rounded and held to steps: 1000 * 50
    // / 99 is 505.05 and gives 505, while 1 * 1 / 99 gives 0. In the last row the product with 100
    // exceeds 32 bits, so a calculation in uint32_t alone would fail there.
    const Case cases[] = {
        {1000, 100, 1000}, {1000, 50, 505}, {1000, 1, 10},
        {1000, 0, 0},      {0, 100, 0},     {0, 1, 0},
        {1, 1, 0},         {1, 100, 1},     {4294967295u, 100, 4294967295u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepsToReplay(c.steps, c.percentage), c.expected)
            << c.steps << " " << c.percentage;
    }
}

}  // namespace
