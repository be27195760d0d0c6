#include "platform/AtomicSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "platform/FileStream.h"

namespace {

// Long enough for any name a folder holds once a prefix and a suffix are added to it.
constexpr size_t kMaxBaseInTemporaryName = 200;
constexpr int kNameAttempts = 16;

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

// A hidden name beside the target that no file has yet; the file is created with the usual
// permissions, as a new target would be.
bool CreateTemporary(const std::string& target, FileStream& stream, std::string& name,
                     SaveKind kind) {
    const size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = (slash == std::string::npos ? target : target.substr(slash + 1))
                                 .substr(0, kMaxBaseInTemporaryName);
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = folder + "." + base + ".saving-" + std::to_string(random() % 1000000000);
        const int mode = FileStream::kWrite | FileStream::kCreate | FileStream::kExclusive |
                         (kind == SaveKind::kPrivateFile ? FileStream::kPrivate : 0);
        if (stream.Open(name, mode) == 0) {
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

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
    const bool privateFile = kind == SaveKind::kPrivateFile;
    const std::string target = privateFile ? path : FileToReplace(path);
    struct stat old {};
    // A private file replaces whatever stands at its path; only a regular file there passes on
    // its permissions.
    const bool replacing = privateFile ? ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                                       : ::stat(target.c_str(), &old) == 0;
    // A file the user may not write is not replaced either, as writing it in place would fail.
    if (replacing && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
        return SaveOutcome::kCannotCreate;
    }

    FileStream stream;
    std::string temporary;
    if (!CreateTemporary(target, stream, temporary, kind)) return SaveOutcome::kCannotCreate;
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
    return SaveOutcome::kSaved;
}

bool SavePrivateFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const auto write = [&](CVFile& file) {
        return file.Write(bytes.data(), static_cast<int64_t>(bytes.size())) ==
               static_cast<int64_t>(bytes.size());
    };
    return SaveAtomically(path, write, SaveKind::kPrivateFile) == SaveOutcome::kSaved;
}
