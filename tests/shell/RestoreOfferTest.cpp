#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/Utf16.h"
#include "shell/journal/JournalLock.h"
#include "shell/journal/LeftoverPictures.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/journal/RestoreOffer.h"
#include "shell/operations/MarkOperations.h"
#include "shell/operations/TypingOperations.h"
#include "support/RunningSession.h"
#include "support/ScratchFolder.h"

// What sessions that did not end leave in the temporary folder, beside sessions that still run:
// which journal is offered, which is deleted, which pictures go.

namespace {

using shelltest::Bytes;
using shelltest::Exists;
using shelltest::Listing;
using shelltest::ScratchFolder;
using shelltest::WriteBytes;

// The folder of two running sessions (this one and another editor, each holding its journal)
// and of sessions that ended without cleaning up.
struct SharedFolder {
    SharedFolder() {
        chmod(scratch.Path().c_str(), 0700);
        EXPECT_TRUE(own.Create(u""));
        EXPECT_TRUE(other.Create(u""));
        Journal("_c1.log");
        Journal("_b2.log");
        // A name claimed by a session that never wrote its header.
        WriteBytes(scratch / "_a0.log", {});
        chmod((scratch / "_a0.log").c_str(), 0600);
    }
    // A journal of a session in which something was typed.
    void Journal(const std::string& name) {
        ProtocolFile journal(Utf8ToUtf16(scratch / name));
        EXPECT_TRUE(journal.Create(u""));
        NoOperation mark;
        TypeTextOperation typed(u'x', false, 0);
        EXPECT_TRUE(journal.AppendRecord(mark, 14));
        EXPECT_TRUE(journal.AppendRecord(typed, 14));
    }
    std::u16string Path(const std::string& name) const { return Utf8ToUtf16(scratch / name); }
    std::u16string Offered() const {
        return FindJournalToOffer(Utf8ToUtf16(scratch.Path()), own.GetFileName());
    }

    ScratchFolder scratch;
    ProtocolFile own{Path("_own.log")};
    ProtocolFile other{Path("_live.log")};
};

TEST(RestoreOfferTest, OnlyJournalsNoRunningEditorHoldsAreOfferedOneAfterTheOther) {
    SharedFolder folder;
    EXPECT_EQ(ProbeJournal(folder.scratch / "_own.log"), JournalHold::kHeld);
    EXPECT_EQ(ProbeJournal(folder.scratch / "_live.log"), JournalHold::kHeld);
    EXPECT_EQ(ProbeJournal(folder.scratch / "_b2.log"), JournalHold::kFree);
    EXPECT_EQ(ProbeJournal(folder.scratch / "_none.log"), JournalHold::kMissing);

    // The empty claim is no journal to restore: it goes on the way.
    EXPECT_EQ(folder.Offered(), folder.Path("_b2.log"));
    EXPECT_FALSE(Exists(folder.scratch / "_a0.log"));
    EXPECT_TRUE(DeleteRefusedJournal(folder.Path("_b2.log")));
    EXPECT_EQ(folder.Offered(), folder.Path("_c1.log"));
    // A journal another editor has taken up meanwhile is neither offered nor deleted.
    ProtocolFile replaying(folder.Path("_c1.log"));
    ASSERT_TRUE(replaying.OpenForReading());
    EXPECT_FALSE(DeleteRefusedJournal(folder.Path("_c1.log")));
    EXPECT_EQ(folder.Offered(), u"");
    replaying.Close();
    EXPECT_TRUE(DeleteRefusedJournal(folder.Path("_c1.log")));
    EXPECT_EQ(folder.Offered(), u"");
    EXPECT_EQ(Listing(folder.scratch.Path()), (std::vector<std::string>{"_live.log", "_own.log"}));
    // Once this session's journal is closed (the session ended), it is dealt with like any
    // other: holding nothing, it goes.
    folder.own.Close();
    EXPECT_EQ(folder.Offered(), u"");
    EXPECT_EQ(FindJournalToOffer(Utf8ToUtf16(folder.scratch.Path()), u""), u"");
    EXPECT_EQ(Listing(folder.scratch.Path()), (std::vector<std::string>{"_live.log"}));
}

// A journal that holds nothing to restore (a session in which nothing was typed, one killed
// before its header) is not offered but deleted, unless a running editor holds it: here one in
// another process, whose journal has its header alone.
TEST(RestoreOfferTest, EmptyJournalsAreDeletedNotOffered) {
    ScratchFolder scratch;
    shelltest::RunningSession running(scratch / "state", 0);
    ASSERT_TRUE(running.Started());
    const std::string folder = running.TempFolder();
    std::vector<uint8_t> header = Bytes("EDITTED FILENAME=EMPTY\r\n\r\n");
    std::vector<uint8_t> marks = header;
    for (int i = 0; i < 3; ++i) {
        const std::vector<uint8_t> mark = Bytes("!NO_OPERATION\r\n\r\n");
        marks.insert(marks.end(), mark.begin(), mark.end());
    }
    std::vector<uint8_t> edited = header;
    const std::vector<uint8_t> record = Bytes("!TYPE_TEXT\r\n");
    edited.insert(edited.end(), record.begin(), record.end());
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool stays;
    } cases[] = {
        {"_0bytes.log", {}, false},
        {"_1header.log", header, false},
        {"_2marks.log", marks, false},
        {"_3cut.log", std::vector<uint8_t>(header.begin(), header.end() - 2), false},
        {"_4unreadable.log", Bytes("EDITED"), true},
        {"_5edited.log", edited, true},
    };
    for (const auto& c : cases) {
        WriteBytes(folder + c.name, c.bytes);
        chmod((folder + c.name).c_str(), 0600);
    }

    EXPECT_EQ(FindJournalToOffer(Utf8ToUtf16(folder), u""), Utf8ToUtf16(folder + "_5edited.log"));
    for (const auto& c : cases) EXPECT_EQ(Exists(folder + c.name), c.stays) << c.name;
    EXPECT_TRUE(Exists(running.JournalPath()));
    EXPECT_EQ(ProbeJournal(running.JournalPath()), JournalHold::kHeld);
}

TEST(RestoreOfferTest, LeftoverPicturesGoUnlessTheirSessionStillRuns) {
    SharedFolder folder;
    const std::vector<std::string> pictures = {
        "_b2~0.png",   "_b2~17.jpg", "_b2~3.bmp",  "_b2~4.gif",  // a crashed session's
        "_gone~1.png",                                           // a session without a journal
        "_live~0.png", "_own~2.jpg",                             // running sessions'
        "named~0.png",                                           // a session named with /a
        "_b2~0.txt",   "_b2.png",    "_b2~x.pngs",               // no pictures of a session
    };
    for (const std::string& name : pictures) WriteBytes(folder.scratch / name, Bytes("p"));
    mkdir((folder.scratch / "_b2~9.png").c_str(), 0700);

    EXPECT_EQ(DeleteLeftoverTempImages(Utf8ToUtf16(folder.scratch.Path())), 5);
    EXPECT_EQ(Listing(folder.scratch.Path()),
              (std::vector<std::string>{"_a0.log", "_b2.log", "_b2.png", "_b2~0.txt", "_b2~9.png",
                                        "_b2~x.pngs", "_c1.log", "_live.log", "_live~0.png",
                                        "_own.log", "_own~2.jpg", "named~0.png"}));
    // The crashed session's journal stays for the offer.
    EXPECT_EQ(folder.Offered(), folder.Path("_b2.log"));
}

TEST(RestoreOfferTest, PictureNamesOfGeneratedSessions) {
    struct Case {
        const char* name;
        const char* session;
    };
    const Case cases[] = {
        {"_1a2b~0.png", "_1a2b"}, {"_1a2b~12.bmp", "_1a2b"},
        {"_x~~3.gif", "_x"},      {"_x~.jpg", "_x"},
        {"_~1.png", "_"},         {"abc~1.png", ""},
        {"_abc1.png", ""},        {"_abc~1.PNG", ""},
        {"_abc~1.png.tmp", ""},   {"_", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PictureSession(c.name), c.session) << c.name;
}

}  // namespace
