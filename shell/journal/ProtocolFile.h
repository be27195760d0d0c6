#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileStream.h"
#include "shell/journal/JournalFlusher.h"
#include "shell/journal/SessionJournal.h"

struct ReplayContext;

// The session journal file: a header line naming the document the journal starts from, then
// operation records back to back. The running session writes it: the file is private (0600,
// never reached through a symbolic link), held with an exclusive flock while open, and every
// record (or batch of records) reaches the file whole or not at all before the append answers;
// the journal's flusher thread then brings it to disk (a power cut loses at most what one flush
// takes), and closing the file flushes what is left.
// A replay reads an old journal through another instance, which holds the lock as well, so a
// journal that a running session writes cannot be read for a replay, nor written twice.
class ProtocolFile : public SessionJournal {
public:
    explicit ProtocolFile(std::u16string fileName = {}, JournalFlusher::Sync sync = nullptr);
    ~ProtocolFile() override;
    ProtocolFile(const ProtocolFile&) = delete;
    ProtocolFile& operator=(const ProtocolFile&) = delete;

    const std::u16string& GetFileName() const { return fileName_; }
    bool IsOpen() const { return open_; }

    // --- Writing.
    // A file held under another name is closed.
    void SetFileName(const std::u16string& path) override;
    // Starts the file anew with the header, holding it throughout; false, writing nothing,
    // when it cannot be opened or another editor holds it (which is never touched).
    bool Create(const std::u16string& documentName) override;
    // Takes the name for this session: the file is opened and held, empty when it is new.
    NameClaim Claim(bool mustBeNew) override;
    // Opens the file as its writer, keeping what it holds; false when it is held or is no
    // private regular file.
    bool OpenForWriting();
    // The whole record at the end of the file, flushed to disk soon after; false, leaving the
    // file as it was, when nothing is open for writing or not all of it reached the file, and
    // false as well once a flush of this file failed.
    bool AppendRecord(EditorOperation& operation, int formatVersion) override;
    // Between the two, records are gathered in memory and written in one call.
    // Batches nest: the outermost end writes.
    void BeginBatch() override { ++batchDepth_; }
    bool EndBatch() override;
    void Close() override;
    // True when a file of that name was there and is gone.
    bool Delete() override;

    // --- Reading.
    bool OpenForReading();
    // What a journal opened for reading holds, read from its start: nothing to restore (no
    // bytes, a header alone, group marks alone), edits, or a header that does not read.
    enum class Content { kEmpty, kEdits, kUnreadable };
    Content Examine();
    // The document the journal starts from (empty for none), its folder put in front of a
    // bare name; the read stops after the CR that ends the name. False when there is no
    // header line or its name is malformed.
    bool ReadHeader(std::u16string* documentName);
    // The bytes LF CR LF that end the header.
    bool SkipHeaderEnd();
    // The group marks in the whole file; the read position stays where it was.
    int CountSteps();
    // The head of the next record: "!", the keyword up to CR, and the LF. False when the next
    // byte is not "!" (it is consumed), or the keyword is cut off or too long.
    bool ReadKeyword(std::string* keyword);
    // The rest of the record whose keyword was read last.
    bool ReadRecord(EditorOperation& operation, int formatVersion, const ReplayContext& context);

private:
    NameClaim OpenForWriting(bool mustBeNew);
    // Removes a link or a file of the user's that stands at the name and is no private journal;
    // true when nothing stands there any more.
    bool RemoveNonJournal();
    // Reads single bytes until stop (consumed) or the end; false when the end comes first or
    // more than maxBytes come before stop.
    bool ReadUpTo(char stop, size_t maxBytes, std::string* bytes);
    bool WriteWhole(const void* data, size_t size);
    bool WriteAt(const uint8_t* bytes, size_t size, off_t offset);
    // Writes what the batch gathered so far.
    bool WriteBatch();

    std::u16string fileName_;
    bool open_ = false;
    // The writer's descriptor, or -1, and the end of what it has written whole.
    int writeFd_ = -1;
    off_t writeEnd_ = 0;
    FileStream reader_;
    int batchDepth_ = 0;
    std::vector<uint8_t> batch_;
    JournalFlusher flusher_;
};
