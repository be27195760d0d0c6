/*
 * Starts the application object with a fake window, notices and language files, and checks what
 * each command line leads to: session name, program folder, window calls in order, messages and
 * the install record. A table covers the starts that succeed. Single tests then cover a name held
 * by another process, the failures that end a start, the install switches and the restart at exit.
 * Fake results are set before Start, since Start makes the calls that read them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Utf16.h"
#include "shell/app/EditorApp.h"
#include "shell/journal/JournalLock.h"
#include "shell/journal/ProtocolFile.h"
#include "support/AppFixture.h"
#include "support/RunningSession.h"

namespace {

// Made-up session names are derived from the time, so a fixed one makes their beginning
// predictable.
const LocalTime kNow{1, 0, 0, 0};

// Starts from the 1st of the month at midnight.
struct StartupFixture : shelltest::AppFixture {
    // This hides the base's Start, so the call has to name AppFixture to reach the version that
    // takes a time.
    bool Start(const std::vector<std::string>& args) { return AppFixture::Start(args, kNow); }
};

struct StartCase {
    const char* name;
    std::vector<std::string> args;
    // What the fake window answers to an open: with 0 the start goes on to a new document, with 1
    // it keeps the opened one.
    int openResult;
    const char* session;  // "generated" for a made-up name
    const char16_t* programFolder;
    std::vector<std::string> windowCalls;
    // Compared as a whole, so order counts and an extra call fails the case.
    std::vector<std::u16string> notices;
};

// Found by GoogleTest through argument lookup; without it a failure would print the struct as raw
// bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class EditorAppStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(EditorAppStartTest, StartsAsTheCommandLineSays) {
    const StartCase& c = GetParam();
    StartupFixture fixture;
    fixture.window.openResult = c.openResult;
    ASSERT_TRUE(fixture.Start(c.args));
    const std::u16string session = fixture.environment.GetSessionName();
    // "generated" is a marker, not a name to compare. Only the first five characters of a made-up
    // name are checked, because its last two digits may vary.
    if (std::string(c.session) == "generated") {
        // Made from the 1st at midnight: "_" and 0x83d600 to 0x83d663.
        EXPECT_EQ(session.substr(0, 5), u"_83d6");
        EXPECT_EQ(fixture.environment.IsGeneratedSession(), 1);
        // The name is claimed by its journal file.
        EXPECT_TRUE(shelltest::Exists(Utf16ToUtf8(fixture.environment.GetJournalPath())));
    } else {
        EXPECT_EQ(session, Utf8ToUtf16(c.session));
    }
    // Without "/D" the folder ends in a slash. A folder given with "/D" is kept as typed, and no
    // slash is added to "/data/velmora".
    EXPECT_EQ(fixture.environment.GetProgramFolder(), c.programFolder);
    EXPECT_EQ(fixture.window.calls, c.windowCalls);
    EXPECT_EQ(fixture.notices.notices, c.notices);
    // The install key is written on every start, with the program file's folder.
    EXPECT_EQ(fixture.RecordText(), "[Header]\r\nWorkDir=/opt/velmora/\r\n");
    EXPECT_EQ(fixture.environment.GetVersionText(),
              u"Version ZEMEditor 0.1.0.0 OfflineKepRelease Lang: english usa");
}

// A refused name does not end the start: one notice appears and a made-up name takes its place.
// "/a" with nothing after it gives neither a notice nor a document. Switches depend on case, so
// "/d" is passed over and the "folder" after it is opened as a document.
const StartCase kStartCases[] = {
    {"NoArguments", {}, 0, "generated", u"/opt/velmora/", {"create", "new", "show"}, {}},
    {"SessionAndDocument",
     {"/a", "work", "/home/x/a.zdm"},
     1,
     "work",
     u"/opt/velmora/",
     {"create", "open /home/x/a.zdm as /home/x/a.zdm", "show"},
     {}},
    {"DocumentThatDoesNotOpen",
     {"missing.zdm"},
     0,
     "generated",
     u"/opt/velmora/",
     {"create", "open missing.zdm as missing.zdm", "new", "show"},
     {}},
    {"TwoDocumentsOpenTheFirst",
     {"a.zdm", "b.zdm"},
     1,
     "generated",
     u"/opt/velmora/",
     {"create", "open a.zdm as a.zdm", "show"},
     {}},
    {"SessionSwitchWithoutValue",
     {"/a"},
     0,
     "generated",
     u"/opt/velmora/",
     {"create", "new", "show"},
     {}},
    {"ProgramFolderUsedAsGiven",
     {"/D", "/data/velmora"},
     0,
     "generated",
     u"/data/velmora",
     {"create", "new", "show"},
     {}},
    {"LowerCaseFolderSwitchGivesADocument",
     {"/d", "folder"},
     0,
     "generated",
     u"/opt/velmora/",
     {"create", "open folder as folder", "new", "show"},
     {}},
    {"RefusedSessionName",
     {"/a", "../etc"},
     0,
     "generated",
     u"/opt/velmora/",
     {"create", "new", "show"},
     {u"name refused"}},
    {"TooLongSessionName",
     {"/a", "abcdefghijkl"},
     0,
     "generated",
     u"/opt/velmora/",
     {"create", "new", "show"},
     {u"name refused"}},
};

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EditorAppStartTest, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two editors given the same name with "/a": the second says so and takes a made-up name, and
// the journal of the first, which holds it in a process of its own, is neither removed nor
// replaced. Their pictures, named after the session, do not meet either.
TEST(EditorAppTest, ASessionNameInUseIsNotTakenFromTheRunningEditor) {
    StartupFixture fixture;
    fixture.language.texts[u"SessionNameInUse"] = u"name in use";
    fixture.environment.SetJournal(std::make_unique<ProtocolFile>());
    shelltest::RunningSession first(fixture.scratch / "state", 0, 1, "shared");
    ASSERT_TRUE(first.Started());
    struct stat before {};
    // The inode is noted before the second start, to be compared with the one found at the same
    // path afterwards.
    ASSERT_EQ(stat(first.JournalPath().c_str(), &before), 0);

    ASSERT_TRUE(fixture.Start({"/a", "shared"}));
    EXPECT_EQ(fixture.notices.notices, std::vector<std::u16string>{u"name in use"});
    EXPECT_EQ(fixture.environment.GetSessionName().substr(0, 5), u"_83d6");
    // As the main window's creation does.
    EXPECT_EQ(fixture.environment.RestartJournal(u""), 1);
    EXPECT_NE(Utf16ToUtf8(fixture.environment.GetJournalPath()), first.JournalPath());

    struct stat after {};
    ASSERT_EQ(stat(first.JournalPath().c_str(), &after), 0);
    // A journal removed and created again would have the same path but another inode, which a
    // check of the path alone would not notice.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ProbeJournal(first.JournalPath()), JournalHold::kHeld);
    EXPECT_NE(fixture.environment.MakeTempFilePrefix(false), u"shared~");
}

// Language files are loaded before the install key is written and the window made, so this failure
// leaves neither a record nor a window call.
TEST(EditorAppTest, LanguageFilesThatDoNotLoadEndTheStart) {
    StartupFixture fixture;
    fixture.language.loadResult = 0;
    EXPECT_FALSE(fixture.Start({"a.zdm"}));
    EXPECT_EQ(fixture.notices.notices, std::vector<std::u16string>{u"Can't load lang files"});
    EXPECT_TRUE(fixture.window.calls.empty());
    EXPECT_EQ(fixture.RecordText(), std::nullopt);
}

// A plain file put where the config folder belongs makes the write fail. The session name is still
// empty at that point, so no name is claimed for a start that fails here.
TEST(EditorAppTest, InstallKeyThatCannotBeWrittenEndsTheStart) {
    StartupFixture fixture;
    shelltest::WriteBytes(fixture.scratch / "config", {1});  // no folder can be made there
    EXPECT_FALSE(fixture.Start({}));
    EXPECT_EQ(fixture.notices.notices,
              std::vector<std::u16string>{u"Can't check program in register"});
    EXPECT_TRUE(fixture.window.calls.empty());
    EXPECT_TRUE(fixture.environment.GetSessionName().empty());
}

// Once "create" fails, the document on the command line is not opened and no new one is made.
TEST(EditorAppTest, WindowThatCannotBeMadeEndsTheStart) {
    StartupFixture fixture;
    fixture.window.createResult = false;
    EXPECT_FALSE(fixture.Start({"a.zdm"}));
    EXPECT_EQ(fixture.window.calls, std::vector<std::string>{"create"});
}

TEST(EditorAppTest, InstallSwitchesActWithoutWindowOrLanguageFiles) {
    StartupFixture fixture;
    // "/D" stands before "/i" but has not been applied when the key is written.
    const CommandLine line = ParseCommandLine({"/D", "/data/", "/i"}, IsExistingFile);
    ASSERT_EQ(line.installAction, CommandLine::InstallAction::kWrite);
    EXPECT_EQ(fixture.app.RunInstallAction(line.installAction), 1);
    EXPECT_EQ(fixture.RecordText(), "[Header]\r\nWorkDir=/opt/velmora/\r\n");
    EXPECT_EQ(fixture.app.RunInstallAction(CommandLine::InstallAction::kRemove), 1);
    EXPECT_EQ(fixture.RecordText(), std::nullopt);
    // The second removal finds nothing left to remove and answers 0, where the first answered 1.
    EXPECT_EQ(fixture.app.RunInstallAction(CommandLine::InstallAction::kRemove), 0);
    EXPECT_EQ(fixture.language.loads, 0);
    EXPECT_TRUE(fixture.window.calls.empty());
    EXPECT_TRUE(fixture.notices.notices.empty());
}

TEST(EditorAppTest, ExitReleasesTheLanguageFilesAndRestartsWhenAskedTo) {
    StartupFixture fixture;
    std::vector<std::string> restarts;
    // Stands in for launching a new process and notes the folder it would be launched from.
    fixture.app.SetRestarter([&](const std::string& folder) {
        restarts.push_back(folder);
        return true;
    });
    ASSERT_TRUE(fixture.Start({"/D", "/data/velmora/"}));
    EXPECT_EQ(fixture.app.ExitInstance(), 0);
    EXPECT_EQ(fixture.language.unloads, 1);
    EXPECT_TRUE(restarts.empty());

    // The request is set through free functions and not through the fixture, so it would outlast
    // this test. It is cleared straight after the exit that uses it, to keep later tests in the
    // same process from restarting.
    RequestRestartAtExit();
    EXPECT_EQ(fixture.app.ExitInstance(), 0);
    ClearRestartRequest();
    EXPECT_EQ(restarts, std::vector<std::string>{"/data/velmora/"});
}

}  // namespace
