/*
 * Checks which given names are accepted and how a generated one is found: the time and a drawn
 * number r make a name, which goes to a claim function until one is claimed, a claim fails or the
 * tries run out. Most searches here use FakeClaims or a lambda in place of the file system; the
 * last test claims real files. RandomSource repeats its draws for the same seed, so a test can
 * work out r beforehand.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Utf16.h"
#include "shell/config/AppEnvironment.h"
#include "shell/config/SessionName.h"
#include "support/ScratchFolder.h"

namespace {

TEST(SessionNameTest, GivenNamesAreLettersDigitsUnderscoreAndDashUpToEleven) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"work", true}, {"a-b_C9", true},        {"abcdefghijk", true}, {"_x", true},
        {"", false},    {"abcdefghijkl", false}, {"a b", false},        {"a/b", false},
        {"a.b", false}, {"a~b", false},          {"\xC3\xA4", false},   {"../x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsAcceptableSessionName(c.name), c.accepted) << c.name;
}

// The number is the seconds of day, hour, minute and second together, times 100, plus r, written
// in hex without leading zeros. Day 5 at 13:07:42 is 479262 seconds; with r = 7 that makes
// 47926207, or 2db4bbf.
TEST(SessionNameTest, GeneratedNameIsHexOfTheTimeAndR) {
    EXPECT_EQ(GeneratedSessionName({1, 0, 0, 0}, 0), "_83d600");
    EXPECT_EQ(GeneratedSessionName({5, 13, 7, 42}, 7), "_2db4bbf");
    // The largest: the 31st at 23:59:59 with r = 99 still fits in nine characters.
    EXPECT_EQ(GeneratedSessionName({31, 23, 59, 59}, 99), "_107abfff");
}

// Claims by a list of names that are taken; records every name asked for.
struct FakeClaims {
    std::set<std::string> taken;
    std::string failing;
    std::vector<std::string> asked;

    NameClaim operator()(const std::string& name) {
        asked.push_back(name);
        if (name == failing) return NameClaim::kFailed;
        return taken.count(name) ? NameClaim::kTaken : NameClaim::kClaimed;
    }
};

// std::ref makes the search call the caller's own object; a copy would keep the list of asked
// names to itself.
std::string Choose(FakeClaims& claims, uint32_t seed = 7) {
    RandomSource random(seed);
    return ChooseGeneratedSessionName({2, 10, 0, 0}, random, std::ref(claims));
}

TEST(SessionNameTest, TakenNamesAreSkippedInOrderOfR) {
    FakeClaims free;
    const std::string first = Choose(free);
    ASSERT_EQ(free.asked.size(), 1u);

    // The same draw with the first name and the next r taken gives the one after.
    RandomSource random(7);
    const int r = random.Next(100);
    FakeClaims busy;
    // r counts on modulo 100, so 99 is followed by 0 within the same second.
    busy.taken = {GeneratedSessionName({2, 10, 0, 0}, r),
                  GeneratedSessionName({2, 10, 0, 0}, (r + 1) % 100)};
    EXPECT_EQ(Choose(busy), GeneratedSessionName({2, 10, 0, 0}, (r + 2) % 100));
    EXPECT_EQ(busy.asked.front(), first);
}

TEST(SessionNameTest, AfterAHundredTakenNamesTheNextSecondIsTried) {
    FakeClaims busy;
    // With all hundred values of r taken, the 101st try moves on to 10:00:01 and starts again from
    // the same drawn r.
    for (int r = 0; r < 100; ++r) busy.taken.insert(GeneratedSessionName({2, 10, 0, 0}, r));
    RandomSource random(7);
    const int r = random.Next(100);
    EXPECT_EQ(Choose(busy), GeneratedSessionName({2, 10, 0, 1}, r));
    EXPECT_EQ(busy.asked.size(), 101u);
}

// In both endings the caller gets the first name back, although nothing was claimed under it.
TEST(SessionNameTest, AFailingClaimEndsTheSearchAndTriesAreBounded) {
    RandomSource random(7);
    const std::string first = GeneratedSessionName({2, 10, 0, 0}, random.Next(100));
    FakeClaims failing;
    failing.failing = first;
    EXPECT_EQ(Choose(failing), first);

    // Every name taken: the search stops after its bound and gives the first name.
    int asked = 0;
    RandomSource again(7);
    const std::string name = ChooseGeneratedSessionName({2, 10, 0, 0}, again, [&](const auto&) {
        ++asked;
        return NameClaim::kTaken;
    });
    EXPECT_EQ(asked, kMaxNameTries);
    EXPECT_EQ(name, first);
}

TEST(SessionNameTest, TwoSessionsStartedInTheSameSecondGetTwoNames) {
    shelltest::ScratchFolder scratch;
    const EnvironmentSetup setup{"/opt/velmora/velmora", scratch / "state", scratch / "tmp",
                                 FixedFileVersion::Of(0, 1, 0, 0)};
    AppEnvironment one(setup);
    AppEnvironment two(setup);
    // Both seeded with the same second, as two starts in the same second are.
    RandomSource randomOne(1234);
    RandomSource randomTwo(1234);
    const LocalTime now{9, 8, 7, 6};
    const std::string nameOne = ChooseGeneratedSessionName(
        now, randomOne, [&](const std::string& n) { return one.ClaimJournalName(Utf8ToUtf16(n)); });
    // Equal seeds and times make this search ask first for the name the first session already
    // holds. Its claim must find that name taken through the shared folder, although it comes from
    // another AppEnvironment, and go on to the next r.
    const std::string nameTwo = ChooseGeneratedSessionName(
        now, randomTwo, [&](const std::string& n) { return two.ClaimJournalName(Utf8ToUtf16(n)); });
    EXPECT_NE(nameOne, nameTwo);
    const std::string folder = scratch / "state/velmora/0.1.0.0/";
    EXPECT_TRUE(shelltest::Exists(folder + nameOne + ".log"));
    EXPECT_TRUE(shelltest::Exists(folder + nameTwo + ".log"));
}

}  // namespace
