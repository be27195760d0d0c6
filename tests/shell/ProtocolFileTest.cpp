/*
 * Writes journals into scratch folders and compares the files byte for byte with what the header
 * text and the records' own Write calls give. A journal is created or opened for writing, takes
 * records and is closed; reading it back goes through ReadHeader, SkipHeaderEnd and then
 * ReadKeyword and ReadRecord in turn until no keyword is left. Appending puts a record into the
 * file before it answers, while a flusher carries the file to the disk on its own, so the flush
 * tests replace that flush with one they can hold or fail. Further tests limit the file's size,
 * open one path through two objects and put a link or a readable-by-group file in the journal's
 * place.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "shell/config/AppEnvironment.h"
#include "shell/journal/JournalHeader.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/operations/FormatOperations.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/MarkOperations.h"
#include "shell/operations/OperationOfKeyword.h"
#include "shell/operations/ReplayContext.h"
#include "shell/operations/TypingOperations.h"
#include "support/ScratchFolder.h"

// The session journal file: its header, appending, the lock, and reading records back.

namespace {

using shelltest::Bytes;
using shelltest::ReadBytes;
using shelltest::ScratchFolder;
using shelltest::WriteBytes;

// Gives the bytes one record should take in the file, by the record's own Write, so the tests need
// not spell out the format. The 14 has to match the one given to AppendRecord, or the two sides
// would not be written alike.
std::vector<uint8_t> RecordBytes(const EditorOperation& record) {
    MemoryStream stream;
    EXPECT_TRUE(record.Write(stream, 14));
    return stream.TakeData();
}

std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Keeps the permission bits alone, without the file type. A missing file gives 0, which cannot
// pass for the expected 0600.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST(ProtocolFileTest, AnUntitledJournalStartsWithItsHeaderAndIsPrivate) {
    ScratchFolder scratch;
    const std::string path = scratch / "s.log";
    ProtocolFile journal(Utf8ToUtf16(path));
    ASSERT_TRUE(journal.Create(u""));
    // An empty name is written as the word EMPTY and comes back as an empty string below. The
    // second CR LF is the blank line that closes the header.
    EXPECT_EQ(ReadBytes(path), Bytes("EDITTED FILENAME=EMPTY\r\n\r\n"));
    EXPECT_EQ(ModeOf(path), 0600u);
    journal.Close();

    ASSERT_TRUE(journal.OpenForReading());
    // Starts as something other than the expected result, so that the empty name proves ReadHeader
    // has written to it.
    std::u16string name = u"x";
    EXPECT_TRUE(journal.ReadHeader(&name));
    EXPECT_EQ(name, u"");
    EXPECT_TRUE(journal.SkipHeaderEnd());
    std::string keyword;
    // No record follows the header, and the end of the file is answered with false; the reading
    // loops rely on this to stop.
    EXPECT_FALSE(journal.ReadKeyword(&keyword));
}

TEST(ProtocolFileTest, HeaderNamesComeBackAsTheyWere) {
    // The name given to Create, the exact bytes expected in the file, and the name ReadHeader
    // should return. The last differs from the first just for a name without a folder.
    struct Case {
        std::u16string name;
        std::string line;
        std::u16string read;
    };
    const std::u16string cyrillic = u"/home/\x0432\x0435\x0441/\x0444.zdm";
    const std::u16string astral = u"/d/\xd835\xdc00.zdm";
    // Names are UTF-16 in memory and UTF-8 in the file. Each Cyrillic letter takes two bytes, 0432
    // becoming D0 B2, and the surrogate pair D835 DC00 is the single character U+1D400, which
    // takes the four bytes F0 9D 90 80.
    const Case cases[] = {
        {u"/home/x/a b.zdm", "EDITTED FILENAME=/home/x/a b.zdm\r\n\r\n", u"/home/x/a b.zdm"},
        {cyrillic, "EDITTED FILENAME=/home/\xd0\xb2\xd0\xb5\xd1\x81/\xd1\x84.zdm\r\n\r\n",
         cyrillic},
        {astral, "EDITTED FILENAME=/d/\xf0\x9d\x90\x80.zdm\r\n\r\n", astral},
        // A bare name lies beside the journal.
        {u"r.zdm", "EDITTED FILENAME=r.zdm\r\n\r\n", u"FOLDER/r.zdm"},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        ProtocolFile journal(Utf8ToUtf16(scratch / "s.log"));
        ASSERT_TRUE(journal.Create(c.name));
        journal.Close();
        EXPECT_EQ(ReadBytes(scratch / "s.log"), Bytes(c.line));
        ASSERT_TRUE(journal.OpenForReading());
        std::u16string name;
        EXPECT_TRUE(journal.ReadHeader(&name));
        std::u16string expected = c.read;
        // The scratch folder is known only at run time, so the table holds a placeholder. All
        // seven characters of it go, the slash included, so Path() has to bring its own closing
        // slash.
        if (expected.starts_with(u"FOLDER/")) expected.replace(0, 7, Utf8ToUtf16(scratch.Path()));
        EXPECT_EQ(name, expected) << c.line;
    }
}

TEST(ProtocolFileTest, AHeaderThatDoesNotReadIsRefused) {
    // In order: an empty file, a header cut before the equals sign, a name without its line end, a
    // misspelt first word, a byte that UTF-8 never contains, a zero byte inside the name, and a
    // name of 20000 characters. The zero is added as a char because a plain literal would end
    // there.
    const std::string headers[] = {
        "",
        "EDITTED FILENAME",
        "EDITTED FILENAME=/a.zdm",
        "EDITED FILENAME=/a.zdm\r\n\r\n",
        "EDITTED FILENAME=/a\xff.zdm\r\n\r\n",
        std::string("EDITTED FILENAME=/a") + '\0' + "b\r\n\r\n",
        "EDITTED FILENAME=" + std::string(20000, 'a') + "\r\n\r\n",
    };
    for (const std::string& header : headers) {
        ScratchFolder scratch;
        WriteBytes(scratch / "s.log", Bytes(header));
        // The mode is made private so that the opening succeeds and it is ReadHeader that does the
        // refusing.
        chmod((scratch / "s.log").c_str(), 0600);
        ProtocolFile journal(Utf8ToUtf16(scratch / "s.log"));
        ASSERT_TRUE(journal.OpenForReading());
        std::u16string name;
        EXPECT_FALSE(journal.ReadHeader(&name)) << header.substr(0, 40);
    }
}

// A journal in a fresh folder, and records to append to it.
struct JournalAndRecords {
    // Members are built in this order and destroyed in reverse: the path needs the folder, the
    // journal needs the path, and the journal is gone before the folder is.
    ScratchFolder scratch;
    const std::string path = scratch / "s.log";
    ProtocolFile journal{Utf8ToUtf16(path)};
    NoOperation mark;
    TypeTextOperation typed{u'a', false, 0};
    DoOptionOperation centre{7};
};

TEST(ProtocolFileTest, RecordsAreAppendedAfterReopeningAndReadBackInOrder) {
    JournalAndRecords f;
    const std::string& path = f.path;
    ProtocolFile& journal = f.journal;
    NoOperation& mark = f.mark;
    TypeTextOperation& typed = f.typed;
    DoOptionOperation& centre = f.centre;
    UndoOperation undo;
    ASSERT_TRUE(journal.Create(u"/d/a.zdm"));
    EXPECT_TRUE(journal.AppendRecord(mark, 14));
    EXPECT_TRUE(journal.AppendRecord(typed, 14));
    journal.Close();
    // A closed journal refuses the record, and the expected bytes below hold no trace of this one.
    EXPECT_FALSE(journal.AppendRecord(mark, 14));
    // Opening for writing continues after the records already there; nothing is cut off.
    ASSERT_TRUE(journal.OpenForWriting());
    EXPECT_TRUE(journal.AppendRecord(mark, 14));
    EXPECT_TRUE(journal.AppendRecord(centre, 14));
    EXPECT_TRUE(journal.AppendRecord(mark, 14));
    EXPECT_TRUE(journal.AppendRecord(undo, 14));
    journal.Close();
    EXPECT_EQ(ReadBytes(path), Joined({Bytes("EDITTED FILENAME=/d/a.zdm\r\n\r\n"),
                                       RecordBytes(mark), RecordBytes(typed), RecordBytes(mark),
                                       RecordBytes(centre), RecordBytes(mark), RecordBytes(undo)}));

    ProtocolFile reader(Utf8ToUtf16(path));
    ASSERT_TRUE(reader.OpenForReading());
    std::u16string name;
    ASSERT_TRUE(reader.ReadHeader(&name));
    ASSERT_TRUE(reader.SkipHeaderEnd());
    // Six records hold three marks, and the marks are what is counted. The count must leave the
    // reading place alone, as the loop below still starts at the first record.
    EXPECT_EQ(reader.CountSteps(), 3);
    std::vector<std::string> keywords;
    std::string keyword;
    // The keyword is read first because it decides which operation to make; that operation then
    // reads the rest of its own record. A record left half read would spoil the next keyword, so a
    // failure here ends the test.
    while (reader.ReadKeyword(&keyword)) {
        keywords.push_back(keyword);
        auto record = MakeOperationOfKeyword(keyword);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(reader.ReadRecord(*record, 14, ReplayContext{})) << keyword;
    }
    EXPECT_EQ(keywords, (std::vector<std::string>{"NO_OPERATION", "TYPE_TEXT", "NO_OPERATION",
                                                  "DO_OPTION", "NO_OPERATION", "UNDO_OPERATION"}));
}

TEST(ProtocolFileTest, ABatchReachesTheFileWholeOrNotAtAll) {
    JournalAndRecords f;
    const std::string& path = f.path;
    ProtocolFile& journal = f.journal;
    ASSERT_TRUE(journal.Create(u""));
    ASSERT_TRUE(journal.AppendRecord(f.typed, 14));
    const std::vector<uint8_t> before = ReadBytes(path);
    const std::vector<uint8_t> batch =
        Joined({RecordBytes(f.mark), RecordBytes(f.typed), RecordBytes(f.centre)});
    // Returns the answer of the outer EndBatch, the one call that writes. The appends before it
    // succeed even under the size limit, since they reach no file yet. The file must equal the
    // earlier content on every call, so each failed try has to leave it as it was.
    const auto writeBatch = [&] {
        // Nested: the inner end writes nothing yet.
        journal.BeginBatch();
        journal.BeginBatch();
        EXPECT_TRUE(journal.AppendRecord(f.mark, 14));
        EXPECT_TRUE(journal.AppendRecord(f.typed, 14));
        EXPECT_TRUE(journal.EndBatch());
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_TRUE(journal.AppendRecord(f.centre, 14));
        return journal.EndBatch();
    };
    // A full disk stops the write inside the first record, after it, after the second, and one
    // byte short of the end: no piece of the batch stays, and the journal still takes the next.
    const size_t cuts[] = {1, RecordBytes(f.mark).size(),
                           RecordBytes(f.mark).size() + RecordBytes(f.typed).size(),
                           batch.size() - 1};
    for (const size_t cut : cuts) {
        {
            // The limit lasts for this block alone. With a cut of 1 the file may grow by a single
            // byte, so the write breaks off inside the first record.
            const shelltest::FileSizeLimit limit(before.size() + cut);
            EXPECT_FALSE(writeBatch()) << cut;
        }
        EXPECT_EQ(ReadBytes(path), before) << cut;
    }
    // After four failures the batch is written once and in full; a record still pending from a
    // failed try would show up as extra bytes in the last comparison.
    EXPECT_TRUE(writeBatch());
    journal.Close();
    EXPECT_EQ(ReadBytes(path), Joined({before, batch}));
}

// Stands in for the disk's flush: notes the file's length at each flush, can be held to keep a
// flush under way, and can fail.
class DiskFlushes {
public:
    // The function keeps a pointer to this object, so the object must be declared before the
    // journal or flusher that uses it and outlive it. The length is noted before the wait, which
    // lets a test see a flush that is still held. Waiting gives up the mutex, so Hold, Fail and
    // Lengths can be called meanwhile, and a Fail during the hold still decides the answer of that
    // flush.
    JournalFlusher::Sync Sync() {
        return [this](int fd) {
            struct stat st {};
            fstat(fd, &st);
            std::unique_lock<std::mutex> lock(mutex_);
            lengths_.push_back(static_cast<size_t>(st.st_size));
            changed_.notify_all();
            changed_.wait(lock, [this] { return !held_; });
            return failing_ ? -1 : 0;
        };
    }
    // One condition variable serves both the held flush and WaitForFlushes, so all waiters are
    // woken; waking just one might pick the wrong one.
    void Hold(bool held) {
        const std::lock_guard<std::mutex> lock(mutex_);
        held_ = held;
        changed_.notify_all();
    }
    void Fail() {
        const std::lock_guard<std::mutex> lock(mutex_);
        failing_ = true;
    }
    // Waits (generously: the machine may be busy) until this many flushes have begun.
    bool WaitForFlushes(size_t count) {
        // Counts the flushes since the object was made, not since the last call, and those begun
        // rather than finished. False means a minute went by without them.
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60),
                                 [&] { return lengths_.size() >= count; });
    }
    // Returns a copy made under the lock, because a flush on another thread may be adding to the
    // list.
    std::vector<size_t> Lengths() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return lengths_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<size_t> lengths_;
    bool held_ = false;
    bool failing_ = false;
};

TEST(ProtocolFileTest, AnAppendIsInTheFileAtOnceAndReachesTheDiskWithoutWaitingForIt) {
    ScratchFolder scratch;
    const std::string path = scratch / "s.log";
    DiskFlushes disk;
    // Held before the journal exists, so that the very first flush, the header's, is caught.
    disk.Hold(true);
    {
        ProtocolFile journal(Utf8ToUtf16(path), disk.Sync());
        NoOperation mark;
        TypeTextOperation typed{u'a', false, 0};
        ASSERT_TRUE(journal.Create(u""));
        // The header's flush is held under way: the next appends answer all the same, each
        // record in the file when its append answers.
        ASSERT_TRUE(disk.WaitForFlushes(1));
        const size_t header = ReadBytes(path).size();
        EXPECT_EQ(disk.Lengths(), std::vector<size_t>{header});
        ASSERT_TRUE(journal.AppendRecord(mark, 14));
        ASSERT_TRUE(journal.AppendRecord(typed, 14));
        journal.BeginBatch();
        ASSERT_TRUE(journal.AppendRecord(mark, 14));
        ASSERT_TRUE(journal.AppendRecord(typed, 14));
        ASSERT_TRUE(journal.EndBatch());
        const size_t written = ReadBytes(path).size();
        // Two marks and two typed records: one pair appended singly, one pair as a batch.
        EXPECT_EQ(written, header + 2 * (RecordBytes(mark).size() + RecordBytes(typed).size()));
        // Once the disk is free, one more flush takes everything written meanwhile.
        disk.Hold(false);
        ASSERT_TRUE(disk.WaitForFlushes(2));
        // Four records came while the first flush was held, yet there is one further length and it
        // covers them all: flushes are gathered, not queued for each append.
        EXPECT_EQ(disk.Lengths(), (std::vector<size_t>{header, written}));

        // Closing flushes what the flusher has not reached yet.
        disk.Hold(true);
        ASSERT_TRUE(journal.AppendRecord(mark, 14));
        // The third flush has noted a length without the typed record that follows, so just a
        // later flush can cover that record.
        ASSERT_TRUE(disk.WaitForFlushes(3));
        ASSERT_TRUE(journal.AppendRecord(typed, 14));
        // Let go before Close, since a flush started or awaited by Close would otherwise wait here
        // for good.
        disk.Hold(false);
        journal.Close();
        EXPECT_EQ(disk.Lengths().back(), ReadBytes(path).size());
    }
    // Nothing is flushed after the file was closed.
    EXPECT_EQ(disk.Lengths().back(), ReadBytes(path).size());
}

TEST(ProtocolFileTest, AFailedFlushIsKnownUntilTheFlusherTakesAnotherFile) {
    ScratchFolder scratch;
    const std::string path = scratch / "s.log";
    WriteBytes(path, Bytes("x"));
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    DiskFlushes disk;
    JournalFlusher flusher(disk.Sync());
    // The flusher uses the descriptor but does not own it: the test opened it and closes it at the
    // end, after the flusher has been given another.
    flusher.Attach(fd);
    flusher.Written();
    flusher.WaitFlushed();
    EXPECT_FALSE(flusher.Failed());
    disk.Fail();
    flusher.Written();
    // Waiting after each Written keeps the two flushes apart; without it they could be merged and
    // the count of two below would not be certain.
    flusher.WaitFlushed();
    EXPECT_TRUE(flusher.Failed());
    EXPECT_EQ(disk.Lengths().size(), 2u);
    // A new file starts clean; none was written, none is flushed.
    flusher.Attach(-1);
    EXPECT_FALSE(flusher.Failed());
    // With no file attached, Written and WaitFlushed must return at once without a flush, so the
    // count stays at two.
    flusher.Written();
    flusher.WaitFlushed();
    EXPECT_EQ(disk.Lengths().size(), 2u);
    close(fd);
}

TEST(ProtocolFileTest, CountingStepsKeepsThePlaceAndSkipsMarksInsideValues) {
    ScratchFolder scratch;
    const std::string path = scratch / "s.log";
    ProtocolFile journal(Utf8ToUtf16(path));
    ASSERT_TRUE(journal.Create(u""));
    NoOperation mark;
    // A path whose bytes hold "!NO_OPERATION" and CR: no mark, as no LF CR LF follows.
    CreateObjectOperation typed(2, u"\x2100\x4f4e\x4f5f\x5250\x5441\x4f49\x0d4e", u"", u"", 0, 0);
    // The same mark is appended three times, which works because AppendRecord writes from the
    // record and does not keep it.
    for (EditorOperation* record : std::vector<EditorOperation*>{&mark, &typed, &mark, &mark}) {
        ASSERT_TRUE(journal.AppendRecord(*record, 14));
    }
    journal.Close();
    ASSERT_TRUE(journal.OpenForReading());
    std::u16string name;
    ASSERT_TRUE(journal.ReadHeader(&name));
    std::string keyword;
    // Four records, but the typed one between the marks adds no step.
    EXPECT_EQ(journal.CountSteps(), 3);
    // Still just after the name's CR.
    EXPECT_TRUE(journal.SkipHeaderEnd());
    EXPECT_TRUE(journal.ReadKeyword(&keyword));
    EXPECT_EQ(keyword, "NO_OPERATION");
}

TEST(ProtocolFileTest, AJournalIsHeldByOneOpenerAtATime) {
    ScratchFolder scratch;
    const std::u16string path = Utf8ToUtf16(scratch / "s.log");
    ProtocolFile writer(path);
    ASSERT_TRUE(writer.Create(u""));
    NoOperation mark;
    ASSERT_TRUE(writer.AppendRecord(mark, 14));
    const std::vector<uint8_t> written = ReadBytes(Utf16ToUtf8(path));
    // Both objects live in one process, so the hold must belong to the opening and not to the
    // process. A POSIX record lock set with fcntl would not keep them apart.
    ProtocolFile other(path);
    EXPECT_FALSE(other.OpenForWriting());
    EXPECT_FALSE(other.OpenForReading());
    // Nor is a held journal removed or started anew by another.
    EXPECT_FALSE(other.Create(u"/d/other.zdm"));
    EXPECT_FALSE(other.Delete());
    EXPECT_EQ(other.Claim(false), NameClaim::kTaken);
    // The refused calls have not changed a byte, though Create would have started the file with
    // another name.
    EXPECT_EQ(ReadBytes(Utf16ToUtf8(path)), written);
    EXPECT_TRUE(writer.AppendRecord(mark, 14));
    writer.Close();
    EXPECT_TRUE(other.OpenForReading());
    // Reading holds the journal as firmly as writing does, so the former writer is now the one
    // turned away, until the reader closes.
    EXPECT_FALSE(writer.OpenForWriting());
    other.Close();
    EXPECT_TRUE(writer.OpenForWriting());
}

TEST(ProtocolFileTest, ALinkInPlaceOfTheJournalIsNeverFollowed) {
    ScratchFolder scratch;
    const std::string target = scratch / "target";
    WriteBytes(target, Bytes("keep"));
    // The target has the private mode a journal needs, so the refusals below come from the link
    // and not from the permissions.
    chmod(target.c_str(), 0600);
    ASSERT_EQ(symlink(target.c_str(), (scratch / "s.log").c_str()), 0);
    ProtocolFile journal(Utf8ToUtf16(scratch / "s.log"));
    EXPECT_FALSE(journal.OpenForWriting());
    EXPECT_FALSE(journal.OpenForReading());
    // Creating replaces the link by a file of its own.
    ASSERT_TRUE(journal.Create(u""));
    NoOperation mark;
    EXPECT_TRUE(journal.AppendRecord(mark, 14));
    EXPECT_EQ(ReadBytes(target), Bytes("keep"));
    struct stat st {};
    // lstat looks at the entry itself. stat would follow a link left in place and report the
    // regular file behind it.
    ASSERT_EQ(lstat((scratch / "s.log").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST(ProtocolFileTest, MissingFilesAndFoldersFailWithoutWriting) {
    ScratchFolder scratch;
    ProtocolFile journal(Utf8ToUtf16(scratch / "none/s.log"));
    EXPECT_FALSE(journal.Create(u""));
    EXPECT_FALSE(journal.IsOpen());
    NoOperation mark;
    // The failed Create leaves the journal closed, and appending to it is answered with false.
    EXPECT_FALSE(journal.AppendRecord(mark, 14));
    EXPECT_FALSE(journal.Delete());
    ProtocolFile unnamed;
    EXPECT_FALSE(unnamed.Create(u""));
    EXPECT_FALSE(unnamed.OpenForReading());
    // Group-readable files are not the journal's.
    WriteBytes(scratch / "open.log", Bytes(""));
    chmod((scratch / "open.log").c_str(), 0640);
    // Differs from an accepted journal by the one bit that lets the group read.
    EXPECT_FALSE(ProtocolFile(Utf8ToUtf16(scratch / "open.log")).OpenForWriting());
}

TEST(ProtocolFileTest, TheEnvironmentJournalsIntoTheFileAndRemovesItAtACleanEnd) {
    ScratchFolder scratch;
    EnvironmentSetup setup;
    setup.programFile = scratch / "velmora";
    setup.stateBase = scratch / "state";
    setup.tmpBase = scratch.Path();
    std::string journalPath;
    {
        AppEnvironment environment(setup, std::make_unique<ProtocolFile>());
        environment.SetSessionName(u"work");
        // Asked for after the session name is set and kept outside the block, because the file is
        // looked for again once the environment is gone.
        journalPath = Utf16ToUtf8(environment.GetJournalPath());
        ASSERT_EQ(environment.RestartJournal(u"/d/a.zdm"), 1);
        NoOperation mark;
        TypeTextOperation typed(u'z', false, 0);
        EXPECT_EQ(environment.JournalOperation(mark), 1);
        EXPECT_EQ(environment.JournalOperation(typed), 1);
        // Read while the environment still has the journal open: each record is in the file when
        // JournalOperation answers.
        EXPECT_EQ(ReadBytes(journalPath), Joined({Bytes("EDITTED FILENAME=/d/a.zdm\r\n\r\n"),
                                                  RecordBytes(mark), RecordBytes(typed)}));
        EXPECT_EQ(ModeOf(journalPath), 0600u);
    }
    // The end of the block destroyed the environment, and that is what removes the journal.
    EXPECT_FALSE(shelltest::Exists(journalPath));
}

}  // namespace
