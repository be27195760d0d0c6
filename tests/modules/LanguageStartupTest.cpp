/*
 * Runs the editor's start-up with the real LanguageModules and the built modules, while the window
 * and the notices are fakes that record. One test follows a start through to the exit, the other a
 * start that ends because the language files are missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app/EditorApp.h"
#include "shell/language/LanguageModules.h"
#include "support/ScratchFolder.h"
#include "support/StartupFakes.h"

namespace {

// Start-up with the real language loader, the program file in the build tree's program folder
// beside the built modules, "e_locale.txt" and the UI string file.
struct RealLanguageStart {
    // Both tests enter here, so the arguments go through the real command-line parser.
    bool Start(const std::vector<std::string>& args) {
        return app.InitInstance(ParseCommandLine(args, IsExistingFile), window,
                                LocalTime{1, 0, 0, 0});
    }

    // Members are initialised in this order and destroyed in reverse: the environment takes its
    // paths from the scratch folder, and the app is built from the members above it, so it must
    // stay last.
    shelltest::ScratchFolder scratch;
    AppEnvironment environment{{std::string(VELMORA_PROGRAM_DIR) + "velmora", scratch / "state",
                                scratch / "tmp", FixedFileVersion::Of(0, 1, 0, 0)}};
    LanguageModules language{environment};
    shelltest::FakeWindow window;
    shelltest::RecordedNotices notices;
    RandomSource random{1};
    EditorApp app{environment, language, random, scratch / "config/velmora/"};
};

TEST(LanguageStartupTest, TheBuiltModulesLoadFromTheProgramFolder) {
    RealLanguageStart start;
    ASSERT_TRUE(start.Start({}));
    EXPECT_TRUE(start.notices.notices.empty());
    EXPECT_EQ(start.language.GetLangID(), 1033);
    EXPECT_EQ(start.environment.GetVersionText(),
              u"Version ZEMEditor 0.1.0.0 OfflineKepRelease Lang: english usa");
    EXPECT_FALSE(start.language.GetString(u"SaveFilePrompt").empty());
    start.app.ExitInstance();
    // Leaving the app also unloads the modules.
    EXPECT_EQ(start.language.GetLangID(), 0);
}

// The failure must be reported once and before the window is touched, even with a document named
// on the command line.
TEST(LanguageStartupTest, AProgramFolderWithoutLanguageFilesEndsTheStart) {
    RealLanguageStart start;
    // "/D" is applied before the language files are looked for.
    EXPECT_FALSE(start.Start({"/D", start.scratch.Path(), "a.zdm"}));
    EXPECT_EQ(start.notices.notices, std::vector<std::u16string>{u"Can't load lang files"});
    EXPECT_TRUE(start.window.calls.empty());
    EXPECT_EQ(start.environment.GetVersionText(),
              u"Version ZEMEditor 0.1.0.0 OfflineKepRelease Lang: unknown");
}

}  // namespace
