#include "shell/journal/RestoreOffer.h"

#include "platform/Utf16.h"
#include "shell/journal/JournalLock.h"
#include "shell/journal/ProtocolFile.h"

std::u16string FindJournalToOffer(const std::u16string& tempFolder,
                                  const std::u16string& ownJournal) {
    if (tempFolder.empty()) return {};
    for (const std::string& name : JournalFileNames(Utf16ToUtf8(tempFolder))) {
        const std::u16string path = tempFolder + Utf8ToUtf16(name);
        if (path == ownJournal) continue;
        // Opening for reading takes the lock: a journal that a running editor writes or replays
        // is refused here.
        ProtocolFile journal(path);
        if (!journal.OpenForReading()) continue;
        switch (journal.Examine()) {
            case ProtocolFile::Content::kEdits:
                return path;
            case ProtocolFile::Content::kEmpty:
                // A session in which nothing was done, or one that ended before its journal had
                // a header: there is nothing to restore.
                journal.Delete();
                break;
            case ProtocolFile::Content::kUnreadable:
                break;
        }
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
