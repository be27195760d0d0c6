/*
 * Tests the environment of one editor run: its private temporary folder, the session name from
 * which journal and picture names are built, the counter of picture numbers, and the version texts
 * and settings. Tests that need an environment make a scratch folder first and the environment
 * after it, so the environment is destroyed while its folder still exists. Where the work done at
 * the end of a run matters, the environment lives in an inner block and the folder or the
 * journal's log is checked after that block.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/Utf16.h"
#include "shell/config/AppEnvironment.h"
#include "shell/config/EnvironmentHelpers.h"
#include "shell/config/PrivateFolder.h"
#include "support/ScratchFolder.h"

namespace {

using shelltest::Exists;
using shelltest::ScratchFolder;

// Puts the state and temporary folders inside the scratch folder, so that tests stay apart from
// each other and from the user's own files. The program path is what the program folder getters
// are checked against: /opt/velmora/velmora gives /opt/velmora/.
EnvironmentSetup SetupIn(const ScratchFolder& scratch,
                         FixedFileVersion version = FixedFileVersion::Of(0, 1, 0, 0)) {
    return {"/opt/velmora/velmora", scratch / "state", scratch / "tmp", version};
}

// Looks at the entry itself, since lstat does not follow a link at the end of the path. The mask
// drops the file type and keeps the permission bits together with setuid, setgid and sticky, so a
// stray special bit also fails a comparison with 0700.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

std::string Native(const std::u16string& text) {
    return Utf16ToUtf8(text);
}

TEST(AppEnvironmentTest, TemporaryFolderIsMadePrivateUnderTheStateFolder) {
    ScratchFolder scratch;
    // Even a umask that takes the owner's bits leaves the folders usable.
    const mode_t oldMask = umask(0277);
    {
        // With this umask a plain mkdir asking for 0700 would give 0700 & ~0277 = 0500, a folder
        // its owner cannot write to. The checks for 0700 below therefore show that the mode does
        // not depend on the umask.
        AppEnvironment environment(SetupIn(scratch, FixedFileVersion::Of(2, 1, 0, 15)));
        EXPECT_EQ(Native(environment.GetTempFolder()), scratch / "state/velmora/2.1.0.15/");
        EXPECT_EQ(ModeOf(scratch / "state/velmora"), 0700u);
        EXPECT_EQ(ModeOf(scratch / "state/velmora/2.1.0.15"), 0700u);
        EXPECT_EQ(environment.GetProgramFolder(), u"/opt/velmora/");
        EXPECT_EQ(environment.GetProgramFileFolder(), u"/opt/velmora/");
    }
    // The umask belongs to the whole process; left changed, it would affect the files that later
    // tests create.
    umask(oldMask);
    // The folder outlives the run: it holds journals of sessions that did not end.
    EXPECT_TRUE(Exists(scratch / "state/velmora/2.1.0.15"));
}

// Each case spoils the state folder in one way; the environment then takes a fresh private
// folder and leaves the spoilt one alone.
TEST(AppEnvironmentTest, UnsafeTemporaryFolderIsRefused) {
    const struct {
        const char* name;
        void (*spoil)(const std::string& velmora);
    } cases[] = {
        {"group-writable", [](const std::string& v) { chmod(v.c_str(), 0770); }},
        {"world-writable version folder",
         [](const std::string& v) {
             // The mode given to mkdir is cut by the umask, while chmod sets it exactly. Asking
             // mkdir for 0707 could lose the very bits this case is about.
             mkdir((v + "/0.1.0.0").c_str(), 0700);
             chmod((v + "/0.1.0.0").c_str(), 0707);
         }},
        {"link in place of the version folder",
         [](const std::string& v) {
             mkdir((v + "/elsewhere").c_str(), 0700);
             symlink((v + "/elsewhere").c_str(), (v + "/0.1.0.0").c_str());
         }},
        {"file in place of the version folder",
         [](const std::string& v) { shelltest::WriteBytes(v + "/0.1.0.0", {1}); }},
        {"owned by another user",
         [](const std::string& v) {
             if (geteuid() == 0) {
                 chown(v.c_str(), 4321, 4321);
             } else {
                 chmod(v.c_str(), 0777);  // without root: another fault of the same folder
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string velmora = scratch / "state/velmora";
        // Both folders are first made in good order, so that whatever spoil does is the only fault
        // in the case.
        ASSERT_EQ(EnsurePrivateFolder(velmora), FolderCheck::kReady);
        ASSERT_EQ(EnsurePrivateFolder(scratch / "tmp"), FolderCheck::kReady);
        c.spoil(velmora);
        std::string fresh;
        {
            AppEnvironment environment(SetupIn(scratch));
            fresh = Native(environment.GetTempFolder());
            // Searching backwards from position 0 can match only at the start of the text, so this
            // is a test for the prefix.
            EXPECT_EQ(fresh.rfind(scratch / "tmp/velmora-", 0), 0u) << fresh;
            // The slash at the end is cut off because lstat would follow a link when the path ends
            // in one.
            EXPECT_EQ(ModeOf(fresh.substr(0, fresh.size() - 1)), 0700u);
        }
        // The fresh folder is the run's alone and goes when the run ends.
        EXPECT_FALSE(Exists(fresh));
        EXPECT_TRUE(Exists(velmora));
    }
}

TEST(AppEnvironmentTest, SessionNamesTheJournalAndThePictures) {
    ScratchFolder scratch;
    AppEnvironment environment(SetupIn(scratch));
    const std::u16string folder = environment.GetTempFolder();
    // A session without a name and one with a chosen name both count as not generated; of the
    // names used here only the one with an underscore and hex digits does.
    EXPECT_EQ(environment.IsGeneratedSession(), 0);
    environment.SetSessionName(u"work");
    EXPECT_EQ(environment.GetJournalPath(), folder + u"work.log");
    EXPECT_EQ(environment.IsGeneratedSession(), 0);
    // The flag decides whether the folder stands in front. The bare form is a file name prefix,
    // the other a path to which a number and an extension can be added.
    EXPECT_EQ(environment.MakeTempFilePrefix(false), u"work~");
    EXPECT_EQ(environment.MakeTempFilePrefix(true), folder + u"work~");
    environment.SetSessionName(u"_83d600");
    EXPECT_EQ(environment.IsGeneratedSession(), 1);
    // Naming creates no file.
    EXPECT_EQ(shelltest::Listing(Native(folder)), std::vector<std::string>());
}

TEST(AppEnvironmentTest, PictureNumbersAreHandedOutOnceAndNeverGoBack) {
    ScratchFolder scratch;
    AppEnvironment environment(SetupIn(scratch));
    EXPECT_EQ(environment.NextTempImage(), 0);
    EXPECT_EQ(environment.NextTempImage(), 1);
    EXPECT_EQ(environment.GetTempImageCount(), 2);
    environment.SetTempImageCount(10);
    // The count is the next number to hand out, so after setting it to 10 the next picture is 10,
    // not 11.
    EXPECT_EQ(environment.NextTempImage(), 10);
    environment.SetTempImageCount(5);  // a count from outside never takes numbers back
    environment.SetTempImageCount(-3);
    EXPECT_EQ(environment.NextTempImage(), 11);
    // The last number that can be handed out is INT32_MAX - 1. Taking it moves the count to
    // INT32_MAX, where it stays: a further request gets -1 and leaves the count alone.
    environment.SetTempImageCount(INT32_MAX - 1);
    EXPECT_EQ(environment.NextTempImage(), INT32_MAX - 1);
    EXPECT_EQ(environment.NextTempImage(), -1);  // none left, and no wrap to a used number
    EXPECT_EQ(environment.GetTempImageCount(), INT32_MAX);
}

TEST(AppEnvironmentTest, PictureNumbersFromManyThreadsAreDistinct) {
    ScratchFolder scratch;
    AppEnvironment environment(SetupIn(scratch));
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    // The outer vector has its full size before the first thread starts, and each thread appends
    // only to its own inner vector. The counter is thus the only thing the threads share, and the
    // test needs no lock.
    std::vector<std::vector<int32_t>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) taken[t].push_back(environment.NextTempImage());
        });
    }
    for (auto& thread : threads) thread.join();
    std::vector<int32_t> all;
    for (const auto& numbers : taken) all.insert(all.end(), numbers.begin(), numbers.end());
    std::sort(all.begin(), all.end());
    // After sorting, equal numbers would be neighbours. There are 4 * 2000 = 8000 numbers; if all
    // differ, the first is 0 and the last is 7999, then none was skipped either.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.front(), 0);
    EXPECT_EQ(all.back(), kThreads * kEach - 1);
}

TEST(AppEnvironmentTest, DeletingPicturesTouchesOnlyThisSessionsNumbers) {
    ScratchFolder scratch;
    AppEnvironment environment(SetupIn(scratch));
    const std::string folder = Native(environment.GetTempFolder());
    environment.SetSessionName(u"work");
    // Hands out 0, 1 and 2. One number may have files of several kinds, as work~2.jpg and
    // work~2.png below, and all of them must go.
    for (int i = 0; i < 3; ++i) environment.NextTempImage();
    const std::vector<std::string> ours = {"work~0.bmp", "work~1.gif", "work~2.jpg", "work~2.png"};
    const std::vector<std::string> others = {
        "work~3.bmp",   // not handed out yet
        "work~01.bmp",  // not a number as the counter writes it
        "work~1.txt",  "work~1.bmp.bak", "work~.bmp", "other~0.bmp",
        "_work~0.bmp", "work~1x.png",    "work.log",
    };
    for (const auto& name : ours) shelltest::WriteBytes(folder + name, {1});
    for (const auto& name : others) shelltest::WriteBytes(folder + name, {1});
    environment.DeleteTempImages();
    // The whole listing is compared, so the test fails both when a foreign file is deleted and
    // when one of the session's own is left.
    std::vector<std::string> left = others;
    std::sort(left.begin(), left.end());
    EXPECT_EQ(shelltest::Listing(folder), left);
}

TEST(AppEnvironmentTest, AHugeCounterFromOutsideDoesNotMakeDeletingSlow) {
    ScratchFolder scratch;
    AppEnvironment environment(SetupIn(scratch));
    const std::string folder = Native(environment.GetTempFolder());
    environment.SetSessionName(u"work");
    // One below the limit leaves exactly one number to hand out, 2147483646, which is the number
    // in the file name below.
    environment.SetTempImageCount(INT32_MAX - 1);
    environment.NextTempImage();  // 2147483646
    shelltest::WriteBytes(folder + "work~2147483646.png", {1});
    environment.DeleteTempImages();  // lists the folder instead of trying every number
    EXPECT_EQ(shelltest::Listing(folder), std::vector<std::string>());
}

// Records what the environment asks of the journal.
class RecordingJournal : public SessionJournal {
public:
    // Only a reference is kept, so the log must outlive the journal. Its owner, the environment,
    // still adds lines while it is being destroyed, and the test reads them after that.
    explicit RecordingJournal(std::vector<std::string>& log) : log_(log) {}
    void SetFileName(const std::u16string& path) override {
        log_.push_back("name " + Native(path));
    }
    bool Create(const std::u16string& document) override {
        log_.push_back("create " + Native(document));
        return true;
    }
    void Close() override { log_.push_back("close"); }
    bool Delete() override {
        log_.push_back("delete");
        return true;
    }
    bool AppendRecord(EditorOperation&, int version) override {
        log_.push_back("append " + std::to_string(version));
        return true;
    }

private:
    std::vector<std::string>& log_;
};

TEST(AppEnvironmentTest, JournalIsNamedRestartedAndRemovedAtTheEnd) {
    ScratchFolder scratch;
    std::vector<std::string> log;
    std::string folder;
    {
        AppEnvironment environment(SetupIn(scratch), std::make_unique<RecordingJournal>(log));
        folder = Native(environment.GetTempFolder());
        environment.SetSessionName(u"work");
        EXPECT_EQ(environment.RestartJournal(u"/home/x/a.zdm"), 1);
    }
    // Deleted while still held, then closed: no other editor can take it in between.
    const std::vector<std::string> expected = {"name " + folder + "work.log",
                                               "create /home/x/a.zdm", "delete", "close"};
    EXPECT_EQ(log, expected);
}

TEST(AppEnvironmentTest, CleanEndLeavesNoJournalAndNoPicturesOfTheSession) {
    ScratchFolder scratch;
    std::string folder;
    {
        AppEnvironment environment(SetupIn(scratch));
        folder = Native(environment.GetTempFolder());
        // The claim is what puts the journal file on disk; setting a name alone creates nothing,
        // as an earlier test shows. A second claim of the same name fails even when it comes from
        // the same environment.
        ASSERT_EQ(environment.ClaimJournalName(u"_83d600"), NameClaim::kClaimed);
        EXPECT_EQ(environment.ClaimJournalName(u"_83d600"), NameClaim::kTaken);
        environment.SetSessionName(u"_83d600");
        EXPECT_EQ(ModeOf(folder + "_83d600.log"), 0600u);
        environment.NextTempImage();
        shelltest::WriteBytes(folder + "_83d600~0.jpg", {1});
        // The journal of a session that crashed earlier stays for the restore offer.
        shelltest::WriteBytes(folder + "_83d5ff.log", {1});
    }
    // The session's journal and its picture 0 went with the environment. The other journal stays
    // although its name has the same form, since only the session's own name counts.
    EXPECT_EQ(shelltest::Listing(folder), std::vector<std::string>{"_83d5ff.log"});
}

TEST(AppEnvironmentTest, VersionText) {
    ScratchFolder scratch;
    AppEnvironment environment(SetupIn(scratch, FixedFileVersion::Of(2, 1, 0, 15)));
    EXPECT_EQ(environment.GetFileVersionString(), u"2.1.0.15");
    EXPECT_EQ(environment.GetVersionText(),
              u"Version ZEMEditor 2.1.0.15 OfflineKepRelease Lang: unknown");
    // Until a language is set the text ends in "unknown"; afterwards the name is added just as it
    // was given.
    environment.SetLanguageName(u"english usa");
    EXPECT_EQ(environment.GetVersionText(),
              u"Version ZEMEditor 2.1.0.15 OfflineKepRelease Lang: english usa");
    EXPECT_EQ(FixedFileVersion::Of(2, 1, 0, 15).Format('_'), "2_1_0_15");
}

TEST(AppEnvironmentTest, FixedValuesAndSettings) {
    ScratchFolder scratch;
    AppEnvironment environment(SetupIn(scratch));
    EXPECT_EQ(AppEnvironment::GetHelpFileName(), u"e_help.chm");
    EXPECT_EQ(AppEnvironment::GetDefaultTextFontName(), u"Arial");
    EXPECT_EQ(AppEnvironment::GetDefaultTextFontSize(), 12);
    EXPECT_EQ(AppEnvironment::GetDefaultFormulaFontName(), u"Times New Roman");
    EXPECT_EQ(AppEnvironment::GetDefaultFormulaFontSize(), 19);
    EXPECT_EQ(AppEnvironment::GetFormatVersion(), 14);
    EXPECT_EQ(AppEnvironment::GetEditionText(), u"OfflineKepRelease");
    // The values above are static and need no environment. These are read from a new one, so they
    // are the starting values of the settings.
    EXPECT_EQ(environment.GetPrintPageNumbers(), 1);
    EXPECT_EQ(environment.GetTableRows(), 3);
    EXPECT_EQ(environment.GetTableColumns(), 3);
    EXPECT_EQ(environment.GetTableColumnsAlone(), 5);
}

TEST(AppEnvironmentTest, TimingLineFormat) {
    // The last number is divided by ten and the rest dropped: 987 gives 98, and 5 in the next
    // check gives 0. There U+0141 turns into "A" because its low byte is 0x41.
    EXPECT_EQ(FormatTimingLine(u"BeginSend", 13, 5, 9, 987), "BeginSend - 13 : 5 : 9 : 98\n");
    // Each unit is written as its low byte.
    EXPECT_EQ(FormatTimingLine(u"\u0141x", 0, 0, 0, 5), "Ax - 0 : 0 : 0 : 0\n");
}

TEST(EnvironmentHelpersTest, ResetLogFontKeepsOnlyTheHeight) {
    LOGFONTW font;
    font.lfHeight = -19;
    font.lfWidth = 7;
    font.lfWeight = 700;
    font.lfItalic = font.lfUnderline = font.lfStrikeOut = 1;
    font.lfCharSet = 2;
    font.lfQuality = 3;
    font.lfPitchAndFamily = 0x12;
    font.lfFaceName[0] = u'X';
    ResetLogFont(font);
    LOGFONTW expected;
    expected.lfHeight = -19;
    expected.lfPitchAndFamily = 0x20;
    // Every byte is compared, so a field that keeps its old value fails the test without being
    // named. The fields that are not set in expected come from the defaults of the type.
    EXPECT_EQ(std::memcmp(&font, &expected, sizeof font), 0);
}

TEST(EnvironmentHelpersTest, BlankOutRangeAndUnsignedComparison) {
    // The count is cut at the end of the text: from position 3 of 5 units only 2 are blanked,
    // though 10 are asked for. A start at the end or past it changes nothing.
    const struct {
        size_t position, count;
        const char16_t* expected;
    } cases[] = {
        {1, 2, u"a**de"}, {3, 10, u"abc**"}, {0, 0, u"abcde"}, {5, 1, u"abcde"}, {9, 1, u"abcde"}};
    for (const auto& c : cases) {
        std::u16string text = u"abcde";
        BlankOutRange(text, c.position, c.count);
        EXPECT_EQ(text, c.expected) << c.position << " " << c.count;
    }
    // Read as unsigned, -1 is the largest value of its type. So 1 is less than -1, and the smaller
    // of -1 and 5 is 5.
    EXPECT_TRUE(UnsignedLess(1, -1));
    EXPECT_FALSE(UnsignedLess(-1, 1));
    EXPECT_EQ(UnsignedMin(-1, 5), 5);
    EXPECT_EQ(UnsignedMin(3, 5), 3);
}

}  // namespace
