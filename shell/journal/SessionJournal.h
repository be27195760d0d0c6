#pragma once

#include <string>

class EditorOperation;

// Whether a session name could be claimed: its journal is now held by this session, or another
// session has it (or, for a name that must be new, it was there already), or the folder refused
// the file.
enum class NameClaim { kClaimed, kTaken, kFailed };

// The writer of the session journal as the application environment drives it: named after the
// session, restarted for every document, one record appended per edit, closed and deleted at a
// clean end.
class SessionJournal {
public:
    virtual ~SessionJournal() = default;

    virtual void SetFileName(const std::u16string& path) = 0;
    // Holds the named file for this session from now on, so that no other session takes the
    // name; mustBeNew refuses a file that is there already. A writer that cannot hold files
    // answers kFailed.
    virtual NameClaim Claim(bool /*mustBeNew*/) { return NameClaim::kFailed; }
    // Replaces the journal by a new one whose header names the document (empty: no file yet).
    virtual bool Create(const std::u16string& documentName) = 0;
    virtual void Close() = 0;
    // True when a file of that name was there and is gone.
    virtual bool Delete() = 0;
    // Appends the record to the file before answering (a crash of the program loses none); the
    // writer brings it to disk soon after, without making the caller wait.
    virtual bool AppendRecord(EditorOperation& operation, int formatVersion) = 0;
    // The records appended from here on are kept until EndBatch writes them together; a writer
    // may write each at once instead. Batches nest: the records go to the file at the end of the
    // outermost one.
    virtual void BeginBatch() {}
    // False when the kept records did not all reach the file.
    virtual bool EndBatch() { return true; }
};
