/*
 * Passes hand-built caret contexts to InsertCommandStateOf and checks the enabled flag and the
 * label key that come back. No window or document is needed, since the context alone describes the
 * place of the caret.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/flow/ExtObject.h"
#include "shell/commands/InsertEnabling.h"

// Which insert commands are enabled where the caret stands, and how the caption items read.

namespace {

TEST(InsertEnablingTest, CommandsFollowTheObjectAndTheTableAtTheCaret) {
    struct Case {
        const char* name;
        InsertContext context;
        // Enabled state of 40019, 40020, 40023, 41429, 41430, 41420, 41421, 32813.
        std::vector<bool> enabled;
    };
    // The context values stand in order for the object type, a table cell, a series table and the
    // caption's side. With a caption above (side 0) 41429 stays enabled and 41430 does not; side 1
    // turns this round.
    const Case cases[] = {
        {"text", {}, {1, 1, 1, 0, 0, 1, 1, 1}},
        {"table cell", {0, true}, {1, 1, 0, 0, 0, 1, 1, 1}},
        {"formula", {Editor::kFormulaObject}, {0, 0, 0, 0, 0, 0, 0, 1}},
        {"series table", {Editor::kFormulaObject, false, true}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"numbered formula", {Editor::kScribedFormulaObject}, {1, 0, 0, 0, 0, 0, 0, 1}},
        {"picture", {Editor::kImageObject}, {0, 0, 0, 1, 1, 0, 0, 1}},
        {"caption above", {Editor::kScribedImageObject, false, false, 0}, {1, 0, 0, 1, 0, 0, 0, 1}},
        {"caption below", {Editor::kScribedImageObject, false, false, 1}, {1, 0, 0, 0, 1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<bool> enabled;
        // The flags are gathered in the order of kInsertStateCommands, so a change to that list
        // must be made in the columns above too.
        for (const int id : kInsertStateCommands) {
            enabled.push_back(InsertCommandStateOf(id, c.context).enabled);
        }
        EXPECT_EQ(enabled, c.enabled) << c.name;
    }
    // Palette buttons other than the series table are always enabled.
    EXPECT_TRUE(InsertCommandStateOf(32809, {Editor::kFormulaObject, false, true}).enabled);
}

TEST(InsertEnablingTest, CaptionItemsOfferToRemoveTheCaptionOfACaptionedPicture) {
    const InsertContext picture{Editor::kImageObject};
    // No side is given, and both items still read as removals; the side decides which is enabled,
    // as the table above shows.
    const InsertContext captioned{Editor::kScribedImageObject};
    EXPECT_TRUE(InsertCommandStateOf(41429, picture).labelKey == u"AddScribeToImageUp");
    EXPECT_TRUE(InsertCommandStateOf(41430, picture).labelKey == u"AddScribeToImageDown");
    EXPECT_TRUE(InsertCommandStateOf(41429, captioned).labelKey == u"DeleteScribeFromImageUp");
    EXPECT_TRUE(InsertCommandStateOf(41430, captioned).labelKey == u"DeleteScribeFromImageDown");
    EXPECT_TRUE(InsertCommandStateOf(40019, captioned).labelKey.empty());
}

}  // namespace
