/*
 * Finds a journal in the temporary folder that can be offered for restoration, and deletes one
 * that was refused. Both open it through ProtocolFile first, so a journal that another editor
 * holds is neither offered nor deleted.
 */
#include "shell/RestoreOffer.h"

#include <dirent.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/Utf16.h"
#include "shell/ProtocolFile.h"

namespace {

constexpr std::string_view kJournalExtension = ".log";

std::vector<std::string> JournalNames(const std::string& folderPath) {
    std::vector<std::string> names;
    DIR* folder = opendir(folderPath.c_str());
    if (!folder) return names;
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        // The name has to be longer than the extension, so a file called just ".log" is passed
        // over.
        if (name.size() > kJournalExtension.size() &&
            name.substr(name.size() - kJournalExtension.size()) == kJournalExtension) {
            names.emplace_back(name);
        }
    }
    closedir(folder);
    // readdir promises no order; sorting makes the choice among several journals repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::u16string FindJournalToOffer(const std::u16string& tempFolder,
                                  const std::u16string& ownJournal) {
    if (tempFolder.empty()) return {};
    for (const std::string& name : JournalNames(Utf16ToUtf8(tempFolder))) {
        // Joined without a separator, so tempFolder has to end in one.
        const std::u16string path = tempFolder + Utf8ToUtf16(name);
        if (path == ownJournal) continue;
        // Opening for reading takes the lock: a journal that a running editor writes or replays
        // is refused here.
        ProtocolFile journal(path);
        std::u16string document;
        if (journal.OpenForReading() && journal.ReadHeader(&document)) return path;
    }
    return {};
}

bool DeleteRefusedJournal(const std::u16string& path) {
    ProtocolFile journal(path);
    if (!journal.OpenForReading()) return false;
    const bool gone = journal.Delete();
    journal.Close();
    return gone;
}
