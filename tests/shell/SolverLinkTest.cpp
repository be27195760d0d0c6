/*
 * Plays the solver with SolverPeer against a SolverLink over sockets in a scratch folder. Messages
 * enter through the session's socket and come out of Poll, which the tests call tick by tick: no
 * value means nothing to report, an empty body a wrong or empty message. LinkFixture joins folder,
 * link and peer and opens the channel before a peer connects. Requests go the other way, from
 * SendRequest to a peer that has called Listen.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "shell/solver/SolverLink.h"
#include "support/ScratchFolder.h"
#include "support/SolverPeer.h"

// The editor's end of the solver link against a stand-in solver: messages arriving whole, in
// pieces over several ticks, or hostile; requests reaching the solver; and the sockets' names.

namespace {

using shelltest::ScratchFolder;
using shelltest::SolverPeer;
using Body = std::optional<std::vector<uint8_t>>;

constexpr char16_t kSession[] = u"_own";

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Ticks until a message comes out, a few milliseconds apart.
Body PollFor(SolverLink& link, int ticks = 50) {
    for (int tick = 0; tick < ticks; ++tick) {
        // The condition asks whether there is a body at all, so an empty one is returned too. With
        // nothing to come, the default of 50 ticks with 2 ms pauses gives up after about a tenth
        // of a second.
        if (Body body = link.Poll()) return body;
        poll(nullptr, 0, 2);
    }
    return std::nullopt;
}

// folder is declared first because link and peer are built from its path; it is also destroyed
// last, after both ends are gone.
struct LinkFixture {
    explicit LinkFixture(PeerCheck check = IsSameUser)
        : link({folder.Path(), std::move(check)}, kSession), peer(folder.Path()) {
        EXPECT_TRUE(link.CreateSolverPipe(u""));
    }

    ScratchFolder folder;
    SolverLink link;
    SolverPeer peer;
};

TEST(SolverLinkTest, MessagesArriveWholeEachOnAFreshConnection) {
    LinkFixture f;
    EXPECT_EQ(f.link.Poll(), std::nullopt);
    for (const std::string text : {"Pfirst", "Nsecond", ""}) {
        ASSERT_TRUE(f.peer.Send(kSession, SolverPeer::Message(kSession, Bytes(text))));
        EXPECT_EQ(PollFor(f.link), Body(Bytes(text))) << text;
    }
    // Two messages on one connection: the connection ends with the first.
    std::vector<uint8_t> two = SolverPeer::Message(kSession, Bytes("Pone"));
    const std::vector<uint8_t> second = SolverPeer::Message(kSession, Bytes("Ptwo"));
    two.insert(two.end(), second.begin(), second.end());
    ASSERT_TRUE(f.peer.Send(kSession, two));
    EXPECT_EQ(PollFor(f.link), Body(Bytes("Pone")));
    EXPECT_EQ(PollFor(f.link, 5), std::nullopt);
}

// Poll runs before each write, so even in the last round it has not been given the whole message
// and must return nothing. The header's 30 bytes end inside the fifth piece, bytes 28 to 34, so
// header and body both have to be put together from parts.
TEST(SolverLinkTest, PiecesAccumulateAcrossTicks) {
    LinkFixture f;
    const std::vector<uint8_t> message = SolverPeer::Message(kSession, Bytes("Pa solution"));
    const std::unique_ptr<LocalSocket> solver = f.peer.Connect(kSession);
    ASSERT_TRUE(solver);
    for (size_t at = 0; at < message.size(); at += 7) {
        EXPECT_EQ(f.link.Poll(), std::nullopt) << at;
        const size_t piece = std::min<size_t>(7, message.size() - at);
        ASSERT_TRUE(solver->WriteAll(message.data() + at, piece, 1000));
    }
    EXPECT_EQ(PollFor(f.link), Body(Bytes("Pa solution")));
}

TEST(SolverLinkTest, ALargeBodyIsReadOverSeveralTicksWhileTheSolverWrites) {
    LinkFixture f;
    // One and a half times what a tick may read, so one tick cannot be enough. The solver writes
    // on its own thread, since a write larger than the socket's buffers waits until the other end
    // has read some of it.
    std::vector<uint8_t> body(3 * SolverLink::kMaxBytesPerTick / 2, 'x');
    body[0] = 'P';
    const std::vector<uint8_t> message = SolverPeer::Message(kSession, body);
    std::thread solver([&] { EXPECT_TRUE(f.peer.Send(kSession, message)); });
    // Ticks 10 ms apart, so that the link's patience of kMaxSilentTicks ticks outlasts a solver
    // thread that a busy machine holds back; the bound of minutes only ends a run that hangs.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int ticks = 0;
    Body received;
    while (!received && std::chrono::steady_clock::now() < giveUp) {
        received = f.link.Poll();
        ++ticks;
        poll(nullptr, 0, 10);
    }
    solver.join();
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(received, Body(body));
}

TEST(SolverLinkTest, HostilePeersAreDroppedOrReportedAndNeverBlockTheNext) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Body expected;  // an empty body is reported as a wrong message
    };
    const std::vector<uint8_t> whole = SolverPeer::Message(kSession, Bytes("Pxyz"));
    // No value is expected for a message to another session or a header cut after 20 of its 30
    // bytes. A bad length or kind, a body that ends early and the garbage are reported as an empty
    // body. The huge length comes with no body at all, so the header alone must be enough to
    // refuse it. The name _own_and_more begins with _own, so comparing only the beginning would
    // match it.
    const std::vector<Case> cases = {
        {"another session", SolverPeer::Message(u"_other", Bytes("Pxyz")), std::nullopt},
        {"a name that cannot fit", SolverPeer::Message(u"_own_and_more", Bytes("P")), std::nullopt},
        {"huge length", SolverPeer::Header(0, 0xFFFFFFF0, kSession), Body(std::vector<uint8_t>())},
        {"another kind", SolverPeer::Header(0xFF, 4, kSession), Body(std::vector<uint8_t>())},
        {"garbage", Bytes("\x45garbage that is no header at all, none"),
         Body(std::vector<uint8_t>())},
        {"cut in the header", std::vector<uint8_t>(whole.begin(), whole.begin() + 20),
         std::nullopt},
        {"cut in the body", std::vector<uint8_t>(whole.begin(), whole.end() - 2),
         Body(std::vector<uint8_t>())},
        {"nothing at all", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        LinkFixture f;
        ASSERT_TRUE(f.peer.Send(kSession, c.bytes)) << c.name;
        EXPECT_EQ(PollFor(f.link, 5), c.expected) << c.name;
        ASSERT_TRUE(f.peer.Send(kSession, SolverPeer::Message(kSession, Bytes("Pnext"))));
        EXPECT_EQ(PollFor(f.link), Body(Bytes("Pnext"))) << c.name;
    }
}

// Both ends run as the same user here, so a check that refuses everyone stands in for a foreign
// one; the recorded id shows that the link asked about the peer's real user. The list is declared
// before the fixture because the check writes to it.
TEST(SolverLinkTest, APeerOfAnotherUserIsRefused) {
    std::vector<uid_t> asked;
    LinkFixture f([&](uid_t user) {
        asked.push_back(user);
        return false;
    });
    ASSERT_TRUE(f.peer.Send(kSession, SolverPeer::Message(kSession, Bytes("Pxyz"))));
    EXPECT_EQ(PollFor(f.link, 5), std::nullopt);
    EXPECT_EQ(asked, std::vector<uid_t>{geteuid()});
    // Nor does a request go to a solver of another user.
    ASSERT_TRUE(f.peer.Listen());
    // The solver counts as running although its user is refused; only the sending fails.
    EXPECT_TRUE(f.link.IsSolverRunning());
    EXPECT_FALSE(f.link.SendRequest(Bytes("ESrow")));
    EXPECT_EQ(f.peer.NextRequest(), std::nullopt);
}

TEST(SolverLinkTest, ASilentPeerIsGivenUpAndTheNextOneServed) {
    LinkFixture f;
    const std::unique_ptr<LocalSocket> silent = f.peer.Connect(kSession);
    const std::vector<uint8_t> whole = SolverPeer::Message(kSession, Bytes("Pxyz"));
    ASSERT_TRUE(silent->WriteAll(whole.data(), 31, 1000));  // the header and one byte of body
    ASSERT_TRUE(f.peer.Send(kSession, SolverPeer::Message(kSession, Bytes("Pnext"))));
    Body first;
    int ticks = 0;
    // There is no pause between the polls, as the patience is counted in ticks, not in time. When
    // a message comes out, ticks is the number of polls made, and it must exceed kMaxSilentTicks.
    for (; !first && ticks <= SolverLink::kMaxSilentTicks + 2; ++ticks) first = f.link.Poll();
    // The silent message was this session's, so it counts as a wrong one.
    EXPECT_EQ(first, Body(std::vector<uint8_t>()));
    EXPECT_GT(ticks, SolverLink::kMaxSilentTicks);
    EXPECT_EQ(PollFor(f.link), Body(Bytes("Pnext")));
}

TEST(SolverLinkTest, RequestsReachTheSolverWhichIsAskedForWithoutTakingItsName) {
    ScratchFolder folder;
    SolverLink link({folder.Path(), IsSameUser}, kSession);
    const std::string solverPath = folder.Path() + "mailslot.zem.Trelvane";
    EXPECT_FALSE(link.IsSolverRunning());
    EXPECT_FALSE(link.SendRequest(Bytes("ESrow")));
    EXPECT_FALSE(shelltest::Exists(solverPath));

    SolverPeer solver(folder.Path());
    ASSERT_TRUE(solver.Listen());
    EXPECT_TRUE(link.IsSolverRunning());
    // The question is a connection that carries nothing.
    EXPECT_TRUE(solver.HasWaitingConnection());
    // Read back below, the session bytes end at the 0 and the row record is what follows it: 1, 2,
    // 3.
    ASSERT_TRUE(link.SendRequest(std::vector<uint8_t>{'E', 'P', '_', 'o', 0, 1, 2, 3}));
    const std::optional<SolverPeer::Request> request = solver.NextRequest();
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->wantAnswer);
    EXPECT_EQ(request->sessionBytes, "_o");
    EXPECT_EQ(request->rowRecord, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(SolverLinkTest, ChannelNamesBecomeSocketsInTheFolderOnly) {
    struct Case {
        std::u16string name;
        std::string expected;
    };
    const std::string folder = "/run/user/1000/velmora/";
    // The leading backslashes and dot are taken off, each later backslash becomes a dot and the
    // folder goes in front; U+0416 turns into its two UTF-8 bytes. An empty result refuses the
    // name: one without the prefix, with nothing after it, with a slash or line break, or too
    // long, as a Unix socket address holds only about a hundred bytes of path.
    const std::vector<Case> cases = {
        {u"\\\\.\\mailslot\\zem\\Trelvane", folder + "mailslot.zem.Trelvane"},
        {u"\\\\.\\pipe\\zemeditor_1a2b", folder + "pipe.zemeditor_1a2b"},
        {u"\\\\.\\pipe\\zemeditor\u0416", folder + "pipe.zemeditor\xd0\x96"},
        {u"\\\\.\\pipe\\a/../../b", ""},
        {u"\\\\.\\pipe\\a\nb", ""},
        {u"..\\x", ""},
        {u"", ""},
        {u"\\\\.\\", ""},
        {u"\\\\.\\pipe\\" + std::u16string(200, u'x'), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ChannelPath(folder, c.name), c.expected);
    EXPECT_EQ(ChannelPath("", u"\\\\.\\pipe\\x"), "");
}

TEST(SolverLinkTest, ASessionChannelReplacesOnlyAStaleSocketOfItsOwn) {
    ScratchFolder folder;
    // The socket is called pipe.zemeditor plus the session name, so the session _file below meets
    // the plain file laid at pipe.zemeditor_file.
    const std::string path = folder.Path() + "pipe.zemeditor_own";
    {
        // A socket left by a session that ended without removing it.
        SolverLink crashed({folder.Path(), IsSameUser}, kSession);
        ASSERT_TRUE(crashed.CreateSolverPipe(u""));
        // The hard link keeps the socket file on disk even when the end of the block removes the
        // channel's own name. The rename then puts it back with no one listening on it.
        const std::string kept = folder.Path() + "kept";
        ASSERT_EQ(link(path.c_str(), kept.c_str()), 0);
    }
    ASSERT_EQ(rename((folder.Path() + "kept").c_str(), path.c_str()), 0);
    SolverLink own({folder.Path(), IsSameUser}, kSession);
    EXPECT_TRUE(own.CreateSolverPipe(u""));
    // A live session of the same name keeps its channel.
    SolverLink twin({folder.Path(), IsSameUser}, kSession);
    EXPECT_FALSE(twin.CreateSolverPipe(u""));
    SolverPeer peer(folder.Path());
    // The message must still reach own while the refused twin exists, so the failed attempt may
    // not touch the socket in use.
    ASSERT_TRUE(peer.Send(kSession, SolverPeer::Message(kSession, Bytes("Pstill"))));
    EXPECT_EQ(PollFor(own), Body(Bytes("Pstill")));
    // A file that is no socket is never removed.
    const std::string other = folder.Path() + "pipe.zemeditor_file";
    shelltest::WriteBytes(other, {1, 2});
    SolverLink blocked({folder.Path(), IsSameUser}, u"_file");
    EXPECT_FALSE(blocked.CreateSolverPipe(u""));
    EXPECT_EQ(shelltest::ReadBytes(other), (std::vector<uint8_t>{1, 2}));
    // Without a folder there is no link, and nothing fails.
    SolverLink none({}, kSession);
    EXPECT_FALSE(none.CreateSolverPipe(u""));
    EXPECT_EQ(none.Poll(), std::nullopt);
    EXPECT_FALSE(none.IsSolverRunning());
}

}  // namespace
