#include "platform/AtomicSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <string_view>

#include "platform/FileStream.h"

namespace {

// Long enough for any name a folder holds once a prefix and a suffix are added to it.
constexpr size_t kMaxBaseInTemporaryName = 200;
constexpr int kNameAttempts = 16;
constexpr char kSavingMark[] = ".saving-";
constexpr uint64_t kNumbersOfNames = 1000000000;
constexpr size_t kDigitsOfNames = 9;

// The file a save replaces: the target itself, or what a symbolic link to it points to.
std::string FileToReplace(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return path;  // a dangling link is replaced by the file
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// Where the new file of a save of the target goes: the target's folder (empty for the current
// one) and the start of the new file's name, which a number completes.
struct TemporaryStem {
    std::string folder;
    std::string name;
};

TemporaryStem StemOf(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = (slash == std::string::npos ? target : target.substr(slash + 1))
                                 .substr(0, kMaxBaseInTemporaryName);
    return {folder, "." + base + kSavingMark};
}

// A hidden name beside the target that no file has yet; the file is created with the usual
// permissions, as a new target would be, and locked, so that no clean-up of leftovers takes it
// for one while the save runs.
bool CreateTemporary(const std::string& target, FileStream& stream, std::string& name,
                     SaveKind kind) {
    const TemporaryStem stem = StemOf(target);
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = stem.folder + stem.name + std::to_string(random() % kNumbersOfNames);
        const int mode = FileStream::kWrite | FileStream::kCreate | FileStream::kExclusive |
                         (kind == SaveKind::kPrivateFile ? FileStream::kPrivate : 0);
        if (stream.Open(name, mode) == 0) {
            if (flock(stream.Descriptor(), LOCK_EX | LOCK_NB) == 0) return true;
            stream.Close();
            ::unlink(name.c_str());
            return false;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// The number a save puts after the stem: decimal digits without a leading zero, below
// kNumbersOfNames.
bool IsSaveNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > kDigitsOfNames ||
        (digits.size() > 1 && digits[0] == '0')) {
        return false;
    }
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The lock goes with the file's open description: a duplicate holds it from the temporary's
// close until the rename has put the file in place.
class LockHold {
public:
    explicit LockHold(int fd) : fd_(fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1) {}
    ~LockHold() {
        if (fd_ >= 0) ::close(fd_);
    }
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;

private:
    int fd_;
};

// The rename is durable once the folder's entry is on disk too.
void SyncFolderOf(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

}  // namespace

SaveOutcome SaveAtomically(const std::string& path, const std::function<bool(CVFile&)>& write,
                           SaveKind kind) {
    if (path.empty()) return SaveOutcome::kCannotCreate;
    const bool followLink = kind == SaveKind::kUserFile;
    const std::string target = followLink ? FileToReplace(path) : path;
    struct stat old {};
    const bool present =
        (followLink ? ::stat(target.c_str(), &old) : ::lstat(target.c_str(), &old)) == 0;
    // What stands at the path of a file that does not follow links is replaced whatever it is
    // but a folder; only a regular file passes on its permissions.
    if (present && !followLink && S_ISDIR(old.st_mode)) return SaveOutcome::kCannotCreate;
    const bool replacing = present && (followLink || S_ISREG(old.st_mode));
    // A file the user may not write is not replaced either, as writing it in place would fail.
    if (replacing && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
        return SaveOutcome::kCannotCreate;
    }

    FileStream stream;
    std::string temporary;
    if (!CreateTemporary(target, stream, temporary, kind)) return SaveOutcome::kCannotCreate;
    const LockHold hold(stream.Descriptor());
    auto fail = [&](SaveOutcome outcome) {
        stream.Close();
        ::unlink(temporary.c_str());
        return outcome;
    };
    if (!write(stream)) return fail(SaveOutcome::kWriterFailed);
    if (replacing) {
        // An owner only root may give is kept where possible; the permissions always are.
        if (fchown(stream.Descriptor(), old.st_uid, old.st_gid) != 0) {
            (void)fchown(stream.Descriptor(), static_cast<uid_t>(-1), old.st_gid);
        }
        if (fchmod(stream.Descriptor(), old.st_mode & 07777) != 0) {
            return fail(SaveOutcome::kCannotFinish);
        }
    }
    if (stream.Sync() != 0) return fail(SaveOutcome::kCannotFinish);
    if (stream.Close() != 0) return fail(SaveOutcome::kCannotFinish);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(SaveOutcome::kCannotFinish);
    SyncFolderOf(target);
    RemoveLeftoverSaves(target);
    return SaveOutcome::kSaved;
}

int RemoveLeftoverSaves(const std::string& path) {
    if (path.empty()) return 0;
    const TemporaryStem stem = StemOf(FileToReplace(path));
    DIR* folder = ::opendir(stem.folder.empty() ? "." : stem.folder.c_str());
    if (!folder) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, stem.name.size()) != stem.name ||
            !IsSaveNumber(name.substr(stem.name.size()))) {
            continue;
        }
        const int fd =
            ::openat(dirfd(folder), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A save that runs holds its file locked; the lock taken here goes with the descriptor.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::unlinkat(dirfd(folder), entry->d_name, 0) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    ::closedir(folder);
    return removed;
}

bool SavePrivateFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const auto write = [&](CVFile& file) {
        return file.Write(bytes.data(), static_cast<int64_t>(bytes.size())) ==
               static_cast<int64_t>(bytes.size());
    };
    return SaveAtomically(path, write, SaveKind::kPrivateFile) == SaveOutcome::kSaved;
}
