#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pictures/codecs/DibImage.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/AtomicSave.h"
#include "platform/CVFile.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<char>;

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A folder of its own for each test, holding one old file.
struct Folder {
    Folder() {
        char name[] = "/tmp/velmora-atomic-XXXXXX";
        path = mkdtemp(name);
        old = Bytes(5000, 'o');
        WriteAll(Target(), old);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path Target() const { return path / "picture.bmp"; }
    fs::path path;
    Bytes old;
};

// A picture large enough that its encoder writes many times.
DibImage& Picture() {
    static const auto image = [] {
        auto d = std::make_unique<DibImage>();
        d->Create(300, 200, 24, kImageBmp);
        return d;
    }();
    return *image;
}

bool WriteBytes(CVFile& file, const Bytes& bytes) {
    return file.Write(bytes.data(), static_cast<int64_t>(bytes.size())) ==
           static_cast<int64_t>(bytes.size());
}

TEST(AtomicSaveTest, ReplacesTheFileAndKeepsItsPermissions) {
    Folder folder;
    ASSERT_EQ(chmod(folder.Target().c_str(), 0640), 0);
    const Bytes fresh(70000, 'n');  // beyond the stream's buffer
    EXPECT_EQ(SaveAtomically(folder.Target(), [&](CVFile& f) { return WriteBytes(f, fresh); }),
              SaveOutcome::kSaved);
    EXPECT_EQ(ReadAll(folder.Target()), fresh);
    struct stat st {};
    ASSERT_EQ(stat(folder.Target().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"picture.bmp"});

    // A new file gets the usual permissions.
    const mode_t mask = umask(022);
    const fs::path created = folder.path / "new.bmp";
    EXPECT_EQ(SaveAtomically(created, [&](CVFile& f) { return WriteBytes(f, fresh); }),
              SaveOutcome::kSaved);
    umask(mask);
    ASSERT_EQ(stat(created.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(AtomicSaveTest, ALinkStaysALinkToTheNewContent) {
    Folder folder;
    const fs::path link = folder.path / "link.bmp";
    fs::create_symlink("picture.bmp", link);
    const Bytes fresh(10, 'n');
    EXPECT_EQ(SaveAtomically(link, [&](CVFile& f) { return WriteBytes(f, fresh); }),
              SaveOutcome::kSaved);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(folder.Target()), fresh);
}

// Writes pass to the file until the limit, and the write that crosses it fails, as on a full
// disk.
class FailsAfter : public CVFile {
public:
    FailsAfter(CVFile& file, int64_t limit) : file_(file), limit_(limit) {}
    int Close() override { return file_.Close(); }
    int IsEof() override { return file_.IsEof(); }
    int64_t Tell() override { return file_.Tell(); }
    int SeekBy(int64_t offset) override { return file_.SeekBy(offset); }
    int SeekTo(int64_t position) override { return file_.SeekTo(position); }
    int64_t Read(void* buffer, int64_t count) override { return file_.Read(buffer, count); }
    int64_t Write(const void* buffer, int64_t count) override {
        const int64_t room = limit_ - file_.Tell();
        if (count <= room) return file_.Write(buffer, count);
        if (room > 0) file_.Write(buffer, room);
        return -1;
    }
    int TruncateHere() override { return file_.TruncateHere(); }
    int64_t Length() override { return file_.Length(); }

private:
    CVFile& file_;
    int64_t limit_;
};

TEST(AtomicSaveTest, ASaveThatFailsPartwayLeavesTheOldFile) {
    for (int64_t limit : {0, 1, 54, 4096, 65536, 70000}) {
        Folder folder;
        const SaveOutcome outcome = SaveAtomically(folder.Target(), [&](CVFile& f) {
            FailsAfter failing(f, limit);
            return Picture().SaveFile(failing, kImageBmp);
        });
        EXPECT_EQ(outcome, SaveOutcome::kWriterFailed) << limit;
        EXPECT_EQ(ReadAll(folder.Target()), folder.old) << limit;
        EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"picture.bmp"}) << limit;
    }
}

TEST(AtomicSaveTest, APictureSaveThatHitsTheFileSizeLimitLeavesTheOldFile) {
    Folder folder;
    for (rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{100000}}) {
        // The limit is set in a child, so that it stops nothing else.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the child
            const rlimit size{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(2);
            const std::string path = folder.Target().string();
            const bool saved =
                Picture().SaveFile(std::u16string(path.begin(), path.end()), kImageBmp);
            _exit(saved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << "the save should fail at a limit of " << limit;
        EXPECT_EQ(ReadAll(folder.Target()), folder.old) << limit;
        EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"picture.bmp"}) << limit;
    }
    // Without a limit the same save goes through.
    const std::string path = folder.Target().string();
    EXPECT_TRUE(Picture().SaveFile(std::u16string(path.begin(), path.end()), kImageBmp));
    EXPECT_GT(ReadAll(folder.Target()).size(), 300u * 200u * 3u);
}

TEST(AtomicSaveTest, WhatCannotBeReplacedIsLeftAlone) {
    Folder folder;
    const Bytes fresh(10, 'n');
    auto write = [&](CVFile& f) { return WriteBytes(f, fresh); };
    EXPECT_EQ(SaveAtomically(folder.path.string(), write), SaveOutcome::kCannotCreate);
    EXPECT_EQ(SaveAtomically((folder.path / "missing" / "x.bmp").string(), write),
              SaveOutcome::kCannotCreate);
    EXPECT_EQ(SaveAtomically("", write), SaveOutcome::kCannotCreate);
    EXPECT_EQ(SaveAtomically(folder.Target(), [](CVFile&) { return false; }),
              SaveOutcome::kWriterFailed);
    if (geteuid() != 0) {  // root may write any file
        ASSERT_EQ(chmod(folder.Target().c_str(), 0444), 0);
        EXPECT_EQ(SaveAtomically(folder.Target(), write), SaveOutcome::kCannotCreate);
    }
    EXPECT_EQ(ReadAll(folder.Target()), folder.old);
    EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"picture.bmp"});
}

// A file the editor makes for the user goes where its name says: a link planted there is
// replaced, and the file it points to stays as it was.
TEST(AtomicSaveTest, AnExportReplacesALinkInsteadOfFollowingIt) {
    Folder folder;
    const fs::path link = folder.path / "export.jpg";
    fs::create_symlink(folder.Target(), link);
    const Bytes fresh(10, 'n');
    EXPECT_EQ(SaveAtomically(
                  link, [&](CVFile& f) { return WriteBytes(f, fresh); }, SaveKind::kExportFile),
              SaveOutcome::kSaved);
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(link), fresh);
    EXPECT_EQ(ReadAll(folder.Target()), folder.old);
    // A folder at the name is no file to replace.
    fs::create_directory(folder.path / "sub.jpg");
    EXPECT_EQ(SaveAtomically(
                  folder.path / "sub.jpg", [&](CVFile& f) { return WriteBytes(f, fresh); },
                  SaveKind::kExportFile),
              SaveOutcome::kCannotCreate);
}

// A save killed between writing its new file and renaming it leaves that file behind; the next
// save of the same file removes it, and nothing else: not a save that runs in another program,
// not a file of another name.
TEST(AtomicSaveTest, LeftoversOfKilledSavesGoWithTheNextSave) {
    Folder folder;
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        SaveAtomically(folder.Target(), [](CVFile& f) {
            const Bytes bytes(3000, 'k');
            WriteBytes(f, bytes);
            raise(SIGKILL);
            return true;
        });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> entries = Entries(folder.path);
    ASSERT_EQ(entries.size(), 2u);
    const std::string leftover = entries[0];
    ASSERT_EQ(leftover.rfind(".picture.bmp.saving-", 0), 0u) << leftover;

    // A save that runs in another program holds its file.
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t running = fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        close(held[0]);
        SaveAtomically(folder.path / "picture.bmp", [&](CVFile&) {
            const char ready = 'r';
            if (write(held[1], &ready, 1) != 1) _exit(2);
            pause();  // until the test ends it
            return false;
        });
        _exit(0);
    }
    close(held[1]);
    char ready = 0;
    ASSERT_EQ(read(held[0], &ready, 1), 1);
    close(held[0]);

    // Names that only look alike are not the editor's.
    for (const char* name :
         {".picture.bmp.saving-0123", ".picture.bmp.saving-12x", ".picture.bmp.saving-",
          ".other.bmp.saving-5", "picture.bmp.saving-5"}) {
        WriteAll(folder.path / name, Bytes(1, 'x'));
    }
    fs::create_symlink(folder.Target(), folder.path / ".picture.bmp.saving-77");

    const Bytes fresh(10, 'n');
    EXPECT_EQ(SaveAtomically(folder.Target(), [&](CVFile& f) { return WriteBytes(f, fresh); }),
              SaveOutcome::kSaved);
    entries = Entries(folder.path);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), leftover), 0);
    EXPECT_EQ(entries.size(), 8u);  // the picture, the running save's file, the look-alikes
    kill(running, SIGKILL);
    ASSERT_EQ(waitpid(running, &status, 0), running);
    EXPECT_EQ(ReadAll(folder.Target()), fresh);
}

}  // namespace
