/*
 * Identifies a document by the device and inode behind its path and uses them to find out whether
 * another running editor has it open. The search walks the journals in the temporary folder,
 * passes over this editor's own and those that nobody holds, takes the document name from each
 * remaining header and compares the file it leads to. Comparing files rather than path strings
 * lets a link and its target count as one document.
 */
#include "shell/journal/DocumentOnDisk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/Utf16.h"
#include "shell/journal/JournalHeader.h"
#include "shell/journal/JournalLock.h"

namespace {

// A header line is its key, "=", a path and CR: far below this.
constexpr size_t kMaxHeaderBytes = 16 * 1024 + 64;

// The document a journal that another editor holds starts from. Read without its lock (the
// writer holds it), only the header line, only from a private regular file of the user's.
bool ReadHeldJournalDocument(const std::string& path, const std::u16string& folder,
                             std::u16string* document) {
    // O_NONBLOCK keeps the open from waiting on a FIFO placed at the name; fstat then rejects it.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    std::vector<char> bytes(kMaxHeaderBytes);
    ssize_t got = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) {
        got = pread(fd, bytes.data(), bytes.size(), 0);
    }
    close(fd);
    if (got <= 0) return false;
    const std::string_view text(bytes.data(), static_cast<size_t>(got));
    const size_t equals = text.find('=');
    const size_t end = text.find('\r');
    if (equals == std::string_view::npos || end == std::string_view::npos || end < equals ||
        text.substr(0, equals) != kJournalHeaderKey) {
        return false;
    }
    // For "EDITTED FILENAME=/a/b" and CR, equals is 16 and end is 21, so the name is the 4 bytes
    // from 17.
    return DecodeJournalHeaderName(text.substr(equals + 1, end - equals - 1), folder, document);
}

}  // namespace

DocumentOnDisk DocumentOnDisk::Of(const std::u16string& path) {
    DocumentOnDisk state;
    struct stat st {};
    // Any failure of stat, not just a missing file, answers as not present.
    if (path.empty() || stat(Utf16ToUtf8(path).c_str(), &st) != 0) return state;
    state.present = true;
    state.device = st.st_dev;
    state.inode = st.st_ino;
    state.size = st.st_size;
    state.changedSeconds = st.st_mtim.tv_sec;
    state.changedNanoseconds = st.st_mtim.tv_nsec;
    return state;
}

bool IsOpenInAnotherEditor(const std::u16string& tempFolder, const std::u16string& ownJournal,
                           const std::u16string& documentPath) {
    const DocumentOnDisk document = DocumentOnDisk::Of(documentPath);
    if (tempFolder.empty() || !document.present) return false;
    const std::string folder = Utf16ToUtf8(tempFolder);
    for (const std::string& name : JournalFileNames(folder)) {
        // The folder must end with '/', as the name is simply appended.
        const std::string path = folder + name;
        // The own journal is left out by name, since a probe through a fresh descriptor would find
        // its lock held too.
        if (Utf8ToUtf16(path) == ownJournal || ProbeJournal(path) != JournalHold::kHeld) continue;
        std::u16string opened;
        if (!ReadHeldJournalDocument(path, tempFolder, &opened) || opened.empty()) continue;
        const DocumentOnDisk other = DocumentOnDisk::Of(opened);
        if (other.present && other.device == document.device && other.inode == document.inode) {
            return true;
        }
    }
    return false;
}
