/*
 * Checks how font attributes become the contents of the dialog's boxes and return from them, and
 * how the small dialogs treat what is typed. The conversion is tested first on FontDialogValues
 * alone and then through the widgets of FontDialog. Each attribute counts only when its bit is set
 * in a mask, so an attribute can be left open. No user is needed: the tests fill the fields, call
 * accept or reject, and read the result back.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <climits>
#include <string>

#include "formula/glyphs/FontAttributeMask.h"
#include "platform/LogFont.h"
#include "shell/config/EnvironmentHelpers.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/FontDialog.h"
#include "shell/dialogs/FontDialogValues.h"
#include "shell/dialogs/JumpToDialog.h"
#include "shell/dialogs/ParOffsetDialog.h"
#include "shell/dialogs/WordSettingsDialog.h"
#include "support/ScriptedNotices.h"
#include "support/StartupFakes.h"

// The font dialog and the small dialogs: what they show, what they read back, and what they
// refuse.

namespace {

using namespace FontAttributeMask;
using Controls = FontDialogControls;

// Each test keeps the returned object in a local declared before its dialog, so it outlives the
// dialog.
shelltest::FakeLanguage Strings() {
    shelltest::FakeLanguage strings;
    strings.texts = {{u"DialogYes", u"Yes"},
                     {u"DialogNo", u"No"},
                     {u"FontDialogSizeRange", u"size out of range"},
                     {u"AboutDialogZEMEditor", u"velmora, version "},
                     {u"WordFields", u"Word fields"},
                     {u"Images", u"Pictures"}};
    return strings;
}

// The height in pixels becomes a size in points by 72/96: 16 gives 12 with either sign, and 15
// gives 11.25, shown as 11. An attribute without its mask bit shows as empty or not given,
// whatever the font holds.
TEST(FontDialogValuesTest, WhatTheBoxesShow) {
    const LOGFONTW arial = MakeLogFont(u"Arial", -16, FW_BOLD, true);
    LOGFONTW positive = arial;
    positive.lfHeight = 16;
    const struct {
        const char* name;
        LOGFONTW font;
        int mask;
        Controls shown;
    } cases[] = {
        {"nothing given", arial, 0, {}},
        {"all given",
         arial,
         kHeight | kWeight | kItalic | kUnderline | kStrikeOut | kFaceName,
         {u"12", Controls::kYes, Controls::kYes, Controls::kNo, Controls::kNo, u"Arial"}},
        {"cell height", positive, kHeight, {u"12"}},
        {"odd height", MakeLogFont(u"Arial", -15), kHeight | kWeight, {u"11", Controls::kNo}},
    };
    for (const auto& c : cases) {
        const Controls shown = FontDialogValues(c.font, 0, c.mask).Controls();
        EXPECT_EQ(shown.size, c.shown.size) << c.name;
        EXPECT_EQ(shown.bold, c.shown.bold) << c.name;
        EXPECT_EQ(shown.italic, c.shown.italic) << c.name;
        EXPECT_EQ(shown.underline, c.shown.underline) << c.name;
        EXPECT_EQ(shown.strikeOut, c.shown.strikeOut) << c.name;
        EXPECT_EQ(shown.face, c.shown.face) << c.name;
    }
}

// Sizes go back by 96/72: 11 gives 14.67, stored as 15, and 1638 gives 2184. A negative height
// stays negative, while a size entered where none was given becomes positive. A refused size, such
// as 0 or 1639, leaves the height and the mask as they were. Choosing "not given" for bold clears
// its bit but leaves the weight in the font.
TEST(FontDialogValuesTest, WhatTheBoxesGiveBack) {
    const LOGFONTW font = MakeLogFont(u"Arial", -16);
    const std::u16string longFace(40, u'F');
    const struct {
        const char* name;
        int startMask;
        Controls boxes;
        bool read;
        int32_t height;
        int32_t weight;
        int mask;
    } cases[] = {
        {"nothing given", 0, {}, true, 0, 0, 0},
        {"size kept", kHeight, {u"12"}, true, -16, 0, kHeight},
        {"size rounded down", kHeight, {u"11"}, true, -15, 0, kHeight},
        {"cell height from nothing", 0, {u"12"}, true, 16, 0, kHeight},
        {"bold no", kWeight, {u"", Controls::kNo}, true, 0, FW_NORMAL, kWeight},
        {"bold yes", 0, {u"", Controls::kYes}, true, 0, FW_BOLD, kWeight},
        {"bold not given", kWeight, {u"", Controls::kNotGiven}, true, 0, FW_NORMAL, 0},
        {"face", 0, {u"", 0, 0, 0, 0, u"Times"}, true, 0, 0, kFaceName},
        {"size zero", kHeight, {u"0"}, false, -16, 0, kHeight},
        {"size too big", kHeight, {u"1639"}, false, -16, 0, kHeight},
        {"size no number", 0, {u"big"}, false, 0, 0, 0},
        {"size overflowing", kHeight, {u"99999999999999999999999"}, false, -16, 0, kHeight},
        {"largest size", kHeight, {u"1638"}, true, -2184, 0, kHeight},
    };
    for (const auto& c : cases) {
        // Attributes outside the start mask begin at 0, which is why the first row expects height
        // 0 although the font has -16.
        FontDialogValues values(font, 0, c.startMask);
        EXPECT_EQ(values.Read(c.boxes), c.read) << c.name;
        EXPECT_EQ(values.Font().lfHeight, c.height) << c.name;
        EXPECT_EQ(values.Font().lfWeight, c.weight) << c.name;
        EXPECT_EQ(values.Mask(), c.mask) << c.name;
    }
    FontDialogValues named(font, 0, 0);
    named.Read({u"", 0, 0, 0, 0, longFace});
    // A LOGFONTW face name has room for 32 characters including the terminating zero, so 31 of the
    // 40 remain.
    EXPECT_EQ(FaceName(named.Font()), longFace.substr(0, 31));
    named.SetColor(0xFF);
    EXPECT_EQ(named.Mask(), kFaceName | FontDialogValues::kColorBit);
}

// Only the weight is in the mask, so the dialog's values drop the height to 0. ResetLogFont on the
// same font does the opposite: it keeps -16 and clears the weight.
TEST(FontDialogValuesTest, TheDialogClearsTheHeightThatTheEnvironmentsResetKeeps) {
    LOGFONTW font = MakeLogFont(u"Arial", -16, FW_BOLD);
    EXPECT_EQ(FontDialogValues(font, 0, kWeight).Font().lfHeight, 0);
    EXPECT_EQ(FontDialogValues(font, 0, kWeight).Font().lfPitchAndFamily, 0x20);
    ResetLogFont(font);
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfWeight, 0);
}

TEST(FontDialogTest, OkRefusesASizeOutOfRangeAndReturnsWhatIsGiven) {
    shelltest::RecordedNotices notices;
    const auto strings = Strings();
    FontDialog dialog(MakeLogFont(u"Arial", -16, FW_BOLD), 0x123456, kHeight | kWeight,
                      u"Text font", strings);
    EXPECT_EQ(dialog.windowTitle(), "Text font");
    EXPECT_EQ(dialog.SizeBox()->currentText(), "12");
    EXPECT_EQ(dialog.BoldBox()->currentIndex(), Controls::kYes);
    EXPECT_EQ(dialog.ItalicBox()->currentIndex(), Controls::kNotGiven);
    EXPECT_EQ(dialog.FaceBox()->currentText(), "");

    // 2000 lies above the largest accepted size of 1638, so accept shows the notice and leaves the
    // dialog unaccepted, ready for another try.
    dialog.SizeBox()->setEditText("2000");
    dialog.accept();
    EXPECT_EQ(notices.notices, std::vector<std::u16string>{u"size out of range"});
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.SizeBox()->setEditText("18");
    dialog.ItalicBox()->setCurrentIndex(Controls::kNo);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    LOGFONTW font;
    COLORREF color = 0;
    int mask = 0;
    dialog.GetResult(&font, &color, &mask);
    // Italic is set to "no", which is a given value: its bit joins the mask although lfItalic is
    // 0. The face box stayed empty and adds no bit, and the untouched colour comes back without
    // one.
    EXPECT_EQ(mask, kHeight | kWeight | kItalic);
    EXPECT_EQ(font.lfHeight, -24);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(color, 0x123456U);
}

TEST(ParOffsetDialogTest, FieldsKeepThreeDigitsNeverNegative) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"-5", u"5"},  {u"1234", u"123"}, {u"", u"0"},     {u"abc", u"0"},
        {u"007", u"7"}, {u"42", u"42"},    {u"-12", u"12"}, {u"9x", u"9"},
    };
    for (const auto& [typed, shown] : cases) {
        EXPECT_EQ(ParOffsetDialog::NormalizedText(typed), shown);
    }
    const auto strings = Strings();
    ParOffsetDialog dialog(10, 20, strings);
    EXPECT_EQ(dialog.LeftField()->text(), "10");
    dialog.LeftField()->setText("-5");
    EXPECT_EQ(dialog.LeftField()->text(), "5");
    // The minus takes one of the three places, so "-1234" keeps "-12" and ends as 12, not 123.
    dialog.RightField()->setText("-1234");
    EXPECT_EQ(dialog.RightField()->text(), "12");
    // An emptied field turns to 0 at once, so there is a number to read whenever the dialog is
    // accepted.
    dialog.RightField()->clear();
    EXPECT_EQ(dialog.RightField()->text(), "0");
    dialog.accept();
    int left = -1;
    int right = -1;
    dialog.GetOffsets(&left, &right);
    EXPECT_EQ(left, 5);
    EXPECT_EQ(right, 0);
}

TEST(JumpToDialogTest, JumpAsksAgainAndAgainUntilClosed) {
    const auto strings = Strings();
    JumpToDialog dialog(strings, nullptr);
    dialog.show();
    dialog.PageField()->setText("7");
    // Accepting raises the request but keeps the dialog open. The request is then cleared from
    // outside, and the second round shows that it can be raised again.
    for (int i = 0; i < 2; ++i) {
        dialog.accept();
        EXPECT_TRUE(dialog.IsJumpRequested());
        EXPECT_EQ(dialog.GetPageNumber(), 7);
        EXPECT_TRUE(dialog.isVisible());
        dialog.SetJumpRequest(0);
    }
    // Text that is no number gives 0 and one too large stops at INT_MAX. A negative number passes
    // through, so whoever uses the page has to check its range.
    const std::pair<QString, int> pages[] = {{"x", 0}, {"99999999999", INT_MAX}, {"-3", -3}};
    for (const auto& [text, page] : pages) {
        dialog.PageField()->setText(text);
        dialog.accept();
        EXPECT_EQ(dialog.GetPageNumber(), page) << text.toStdString();
    }
    // The last accept above left its request standing; closing must withdraw it, so that no jump
    // follows.
    dialog.reject();
    EXPECT_TRUE(dialog.IsClosed());
    EXPECT_FALSE(dialog.IsJumpRequested());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(WordSettingsDialogTest, TheChoiceIsTheEntryShown) {
    const auto strings = Strings();
    const std::pair<QString, int> cases[] = {
        {"Word fields", 0}, {"Pictures", 1}, {"something else", -1}};
    for (const auto& [shown, choice] : cases) {
        WordSettingsDialog dialog(strings);
        EXPECT_EQ(dialog.ChoiceBox()->currentIndex(), 0);
        // Setting the edit text does not select an entry, so the choice has to come from comparing
        // the text with the entries; text that matches none gives -1.
        dialog.ChoiceBox()->setEditText(shown);
        dialog.accept();
        EXPECT_EQ(dialog.GetChoice(), choice) << shown.toStdString();
    }
}

TEST(AboutDialogTest, TheNameLineEndsInTheFileVersion) {
    const auto strings = Strings();
    AboutDialog dialog(strings, u"2.1.2.5");
    // The version is appended directly to the translated text, which therefore has to end in a
    // space.
    EXPECT_EQ(dialog.NameLine()->text(), "velmora, version 2.1.2.5");
}

}  // namespace
