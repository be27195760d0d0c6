/*
 * Takes the install record through its life: written by the app, read back, replaced, removed, and
 * left alone when a write fails. The fixture supplies the app, its key folder and the random
 * source, and the tests look at the resulting files directly as well as through DualConfigStore
 * and MemCVFile. The app's calls return 1 when done and 0 when not.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Utf16.h"
#include "shell/app/EditorApp.h"
#include "shell/config/AppEnvironment.h"
#include "shell/config/DualConfigStore.h"
#include "shell/config/InstallKey.h"
#include "shell/config/MemCVFile.h"
#include "shell/config/PrivateFolder.h"
#include "support/AppFixture.h"

namespace {

using shelltest::Bytes;
using shelltest::ReadBytes;

using InstallFixture = shelltest::AppFixture;
constexpr const char* kRecordName = shelltest::AppFixture::kRecordName;

// Because lstat is used, a link would show its own mode and not its target's. The mask drops the
// file type and keeps the permission bits; if the path is missing, the zeroed struct gives mode 0,
// which matches neither expected value.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(InstallKeyTest, WrittenScrambledReadBackAndRemoved) {
    InstallFixture fixture;
    ASSERT_EQ(fixture.app.WriteInstallKey(), 1);
    EXPECT_EQ(fixture.RecordText(), "[Header]\r\nWorkDir=/opt/velmora/\r\n");
    EXPECT_EQ(ModeOf(fixture.RecordPath()), 0600u);
    // The key folder's name ends in a slash, which is cut off so that lstat looks at the entry
    // itself.
    EXPECT_EQ(ModeOf(fixture.keyFolder.substr(0, fixture.keyFolder.size() - 1)), 0700u);
    const std::vector<uint8_t> first = ReadBytes(fixture.RecordPath());
    // The first four bytes hold the size, and the key byte follows them as a capital letter.
    EXPECT_GE(first[4], 'A');
    EXPECT_LE(first[4], 'Z');

    // Read back through the store, as another program would.
    DualConfigStore store(fixture.keyFolder, fixture.random);
    ASSERT_EQ(store.Open(u"", std::u16string(u"Z_E_M_E_D_I_0_1_0_0"), true, CFileConf::kRead,
                         CFileConf::kAnsi),
              1);
    std::u16string folder;
    ASSERT_EQ(store.RegistryDocument().GetValue(u"WorkDir", folder), 1);
    EXPECT_EQ(folder, u"/opt/velmora/");
    store.Close();

    // A second start stores the same text under another key byte.
    ASSERT_EQ(fixture.app.WriteInstallKey(), 1);
    const std::vector<uint8_t> second = ReadBytes(fixture.RecordPath());
    // The raw bytes must differ while the decoded text stays equal, so only the key byte and what
    // it scrambles may change.
    EXPECT_NE(first, second);
    EXPECT_EQ(fixture.RecordText(), "[Header]\r\nWorkDir=/opt/velmora/\r\n");

    // Another version's record stays when this one goes.
    shelltest::WriteBytes(fixture.keyFolder + "Z_E_M_E_D_I_0_0_9_0", {1});
    EXPECT_EQ(fixture.app.RemoveInstallKey(), 1);
    EXPECT_FALSE(shelltest::Exists(fixture.RecordPath()));
    EXPECT_EQ(fixture.app.RemoveInstallKey(), 0);  // nothing to remove
    EXPECT_TRUE(shelltest::Exists(fixture.keyFolder + "Z_E_M_E_D_I_0_0_9_0"));
}

TEST(InstallKeyTest, FolderOutsideAsciiIsStoredAsUtf8) {
    // C3 A9 is the UTF-8 form of one accented letter. The escapes end where they should because t
    // and the slash are not hex digits; a letter from a to f there would be read into the escape.
    InstallFixture fixture("/opt/\xC3\xA9t\xC3\xA9/");
    ASSERT_EQ(fixture.app.WriteInstallKey(), 1);
    EXPECT_EQ(fixture.RecordText(), "[Header]\r\nWorkDir=/opt/\xC3\xA9t\xC3\xA9/\r\n");
}

TEST(InstallKeyTest, RecordsThatDoNotHoldTogetherAreReadAsEmpty) {
    const std::vector<uint8_t> good = MemCVFile::MakeRecord(Bytes("abc"), 'K');
    ASSERT_EQ(MemCVFile::ReadRecord(good), Bytes("abc"));
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> sizeZero = good;
    sizeZero[0] = sizeZero[1] = sizeZero[2] = sizeZero[3] = 0;
    std::vector<uint8_t> sizeHuge = good;
    sizeHuge[3] = 0x7F;
    // In turn: no bytes at all, too few for the size field, the last byte missing, one byte too
    // many, a stated size of zero, and a stated size beyond the data.
    const std::vector<std::vector<uint8_t>> broken = {
        {},     {4, 0, 0}, std::vector<uint8_t>(good.begin(), good.end() - 1),
        longer, sizeZero,  sizeHuge};
    for (const auto& record : broken) EXPECT_EQ(MemCVFile::ReadRecord(record), std::nullopt);

    // A broken record in place is replaced by the next write.
    InstallFixture fixture;
    // The app has written nothing yet, so the folder is made first to give the broken record a
    // place.
    ASSERT_EQ(EnsurePrivateFolder(fixture.keyFolder), FolderCheck::kReady);
    shelltest::WriteBytes(fixture.RecordPath(), sizeHuge);
    ASSERT_EQ(fixture.app.WriteInstallKey(), 1);
    EXPECT_EQ(fixture.RecordText(), "[Header]\r\nWorkDir=/opt/velmora/\r\n");
}

TEST(InstallKeyTest, FailedWritesAreReportedAndKeepTheOldRecord) {
    {
        SCOPED_TRACE("the folder's place holds a file");
        InstallFixture fixture;
        // A plain file now has the name the folder needs, so neither writing nor removing can
        // succeed.
        shelltest::WriteBytes(fixture.scratch / "config", {1});
        EXPECT_EQ(fixture.app.WriteInstallKey(), 0);
        EXPECT_EQ(fixture.app.RunInstallAction(CommandLine::InstallAction::kWrite), 0);
        EXPECT_EQ(fixture.app.RemoveInstallKey(), 0);
    }
    {
        SCOPED_TRACE("the folder is writable by others");
        InstallFixture fixture;
        ASSERT_EQ(EnsurePrivateFolder(fixture.keyFolder), FolderCheck::kReady);
        // The mode is loosened after the folder was found ready, so the refusal below can only
        // come from the new permissions.
        chmod(fixture.keyFolder.c_str(), 0777);
        EXPECT_EQ(fixture.app.WriteInstallKey(), 0);
        EXPECT_FALSE(shelltest::Exists(fixture.RecordPath()));
    }
    {
        SCOPED_TRACE("the disk takes no more bytes");
        // The 3000 letters push the new record past the 1000-byte limit set below, while the short
        // old record is written before that limit applies.
        InstallFixture fixture("/opt/" + std::string(3000, 'v') + "/");
        ASSERT_EQ(EnsurePrivateFolder(fixture.keyFolder), FolderCheck::kReady);
        const std::vector<uint8_t> old = MemCVFile::MakeRecord(Bytes("[Header]\r\n"), 'A');
        shelltest::WriteBytes(fixture.RecordPath(), old);
        {
            shelltest::FileSizeLimit limit(1000);
            EXPECT_EQ(fixture.app.WriteInstallKey(), 0);
        }
        EXPECT_EQ(ReadBytes(fixture.RecordPath()), old);
        // A lone entry shows that the failed write left no partial file beside the old record.
        EXPECT_EQ(shelltest::Listing(fixture.keyFolder), std::vector<std::string>{kRecordName});
    }
}

}  // namespace
