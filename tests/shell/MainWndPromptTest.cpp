/*
 * Checks two decisions the main window relies on, without creating a window: the title text for a
 * file name, and whether an action may go on when the document has unsaved changes. Both tests run
 * a table of cases through one free function. The second passes a scripted notice service and a
 * save callback, then looks at the return value, the questions asked, the number of saves and the
 * action left to resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app/WindowTitle.h"
#include "shell/dialogs/SavePrompt.h"
#include "support/ScriptedNotices.h"

namespace {

// The match is case-sensitive and takes off one ending at most, so "notes.zdm.zdm" keeps its first
// ".zdm". A name that is nothing but ".zdm" leaves an empty part before the dash.
TEST(MainWndTitleTest, DropsOnlyAnExactNativeExtension) {
    struct Case {
        std::u16string name;
        std::u16string title;
    };
    const std::vector<Case> cases = {
        {u"notes.zdm", u"notes - velmora"},
        {u"notes.ZDM", u"notes.ZDM - velmora"},
        {u"notes.zdm.zdm", u"notes.zdm - velmora"},
        {u"noteszdm", u"noteszdm - velmora"},
        {u".zdm", u" - velmora"},
        {u"zdm", u"zdm - velmora"},
        {u"..", u".. - velmora"},
        {u"", u" - velmora"},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowTitleFor(c.name, u"velmora"), c.title);
}

TEST(MainWndPromptTest, AnswersDecideWhetherToGoOnAndWhatToResume) {
    using Answer = NoticeService::Answer;
    struct Case {
        const char* name;
        bool unsaved;
        Answer answer;
        bool saveStarts;
        bool goOn;
        bool asked;
        int saves;
        ResumeAction resume;
    };
    // Going on and resuming exclude each other: a started save returns false and leaves kClose to
    // be resumed, while a cancelled save dialog returns false and leaves kNone.
    const std::vector<Case> cases = {
        {"nothing to save", false, Answer::Yes, true, true, false, 0, ResumeAction::kNone},
        {"no", true, Answer::No, true, true, true, 0, ResumeAction::kNone},
        {"cancel", true, Answer::Cancel, true, false, true, 0, ResumeAction::kNone},
        {"yes, saving", true, Answer::Yes, true, false, true, 1, ResumeAction::kClose},
        {"yes, save dialog cancelled", true, Answer::Yes, false, false, true, 1,
         ResumeAction::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shelltest::ScriptedNotices notices(c.answer);
        int saves = 0;
        ResumeAction resume = ResumeAction::kNone;
        const bool goOn = ConfirmSaveChanges(
            c.unsaved, u"Save?", notices,
            [&] {
                ++saves;
                return c.saveStarts;
            },
            ResumeAction::kClose, resume);
        EXPECT_EQ(goOn, c.goOn);
        EXPECT_EQ(notices.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(notices.questions[0], u"Save?");
            EXPECT_TRUE(notices.withCancel);
        }
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(resume, c.resume);
    }
}

}  // namespace
