#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// What a document's file on disk is at a moment: which file (device and inode, which a save by
// rename changes) with what size and time of its last change. A save compares it with the state
// it noted when it last read or wrote the file, to see whether another program wrote it since.
struct DocumentOnDisk {
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    int64_t size = 0;
    int64_t changedSeconds = 0;
    int64_t changedNanoseconds = 0;

    // The file at the path now (following links, as a document's path does); not present when
    // nothing is there.
    static DocumentOnDisk Of(const std::u16string& path);
    bool operator==(const DocumentOnDisk&) const = default;
};

// Whether a running editor other than this one has the document open: the journal it holds
// starts from the same file (the same device and inode).
bool IsOpenInAnotherEditor(const std::u16string& tempFolder, const std::u16string& ownJournal,
                           const std::u16string& documentPath);
