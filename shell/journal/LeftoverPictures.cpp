/*
 * Clears a folder of temporary pictures whose session no longer runs. The session name is cut from
 * each picture's file name, and the journal of that name decides: only a held one protects the
 * picture.
 */
#include "shell/journal/LeftoverPictures.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/Utf16.h"
#include "shell/journal/JournalLock.h"

namespace {

constexpr std::array<std::string_view, 4> kPictureExtensions = {".bmp", ".gif", ".jpg", ".png"};

bool EndsWith(std::string_view name, std::string_view end) {
    return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
}

}  // namespace

std::string PictureSession(std::string_view fileName) {
    if (fileName.size() < 2 || fileName[0] != '_') return {};
    const size_t tilde = fileName.find('~', 1);
    if (tilde == std::string_view::npos) return {};
    for (const std::string_view extension : kPictureExtensions) {
        // The extension is sought after the tilde and in lower case only: "_ab~3.png" gives "_ab",
        // while "_ab~3.PNG" gives nothing.
        if (EndsWith(fileName.substr(tilde + 1), extension)) {
            return std::string(fileName.substr(0, tilde));
        }
    }
    return {};
}

int DeleteLeftoverTempImages(const std::u16string& tempFolder) {
    if (tempFolder.empty()) return 0;
    // The folder must end with '/': without it the probe below would look for the journal at a
    // wrong path and find it missing.
    const std::string folderPath = Utf16ToUtf8(tempFolder);
    DIR* folder = opendir(folderPath.c_str());
    if (!folder) return 0;
    int deleted = 0;
    while (const dirent* entry = readdir(folder)) {
        const std::string session = PictureSession(entry->d_name);
        if (session.empty()) continue;
        struct stat st {};
        // Links are not followed, so one named like a picture is skipped as no regular file.
        if (fstatat(dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode)) {
            continue;
        }
        // A running editor holds its journal; a crashed one's is free or gone.
        if (ProbeJournal(folderPath + session + ".log") == JournalHold::kHeld) continue;
        if (unlinkat(dirfd(folder), entry->d_name, 0) == 0) ++deleted;
    }
    closedir(folder);
    return deleted;
}
