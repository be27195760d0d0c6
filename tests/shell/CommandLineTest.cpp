/*
 * Feeds argument lists to ParseCommandLine and compares the install action, session name, program
 * folder and document that come back. Each row of one table becomes its own test instance, named
 * after the row, so a failing case can be run alone. A stub answers whether a path exists, which
 * keeps the results independent of the disk.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/config/CommandLine.h"

namespace {

using Action = CommandLine::InstallAction;

struct CommandLineCase {
    const char* name;
    // The arguments without the program's own path: the first entry can already be the document.
    std::vector<std::string> args;
    Action action;
    // An empty optional means not given, which differs from given but empty: {"/a", ""} must yield
    // "".
    std::optional<std::string> session;
    std::optional<std::string> folder;
    std::optional<std::string> document;
};

// Only this one name stands for an existing file.
bool FakeExists(const std::string& path) {
    return path == "/existing";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ReadsArguments) {
    const CommandLineCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.args, FakeExists);
    EXPECT_EQ(line.installAction, c.action);
    EXPECT_EQ(line.sessionName, c.session);
    EXPECT_EQ(line.programFolder, c.folder);
    EXPECT_EQ(line.document, c.document);
}

// Order matters: reading ends at the first install switch, so {"/u", "/i"} removes, yet a folder
// named ahead of the switch is kept. A session switch takes the next argument whatever it looks
// like, even "/i".
const CommandLineCase kCases[] = {
    {"Nothing", {}, Action::kNone, {}, {}, {}},
    {"Document", {"a.zdm"}, Action::kNone, {}, {}, "a.zdm"},
    {"SessionAndDocument",
     {"/a", "work", "/home/x/a.zdm"},
     Action::kNone,
     "work",
     {},
     "/home/x/a.zdm"},
    {"CapitalSession", {"/A", "work"}, Action::kNone, "work", {}, {}},
    {"FirstDocumentWins", {"a.zdm", "b.zdm"}, Action::kNone, {}, {}, "a.zdm"},
    {"SessionSwitchLastHasNoValue", {"a.zdm", "/a"}, Action::kNone, {}, {}, "a.zdm"},
    {"EmptySessionValue", {"/a", ""}, Action::kNone, "", {}, {}},
    {"LaterSessionWins", {"/A", "one", "/a", "two"}, Action::kNone, "two", {}, {}},
    {"ValueIsNeverTheDocument", {"/a", "name.zdm"}, Action::kNone, "name.zdm", {}, {}},
    {"SwitchTakenAsValue", {"/a", "/i"}, Action::kNone, "/i", {}, {}},
    {"Install", {"/i", "a.zdm"}, Action::kWrite, {}, {}, {}},
    {"InstallCapital", {"/I"}, Action::kWrite, {}, {}, {}},
    {"Uninstall", {"/u"}, Action::kRemove, {}, {}, {}},
    {"UninstallCapital", {"/U"}, Action::kRemove, {}, {}, {}},
    {"FirstInstallSwitchActs", {"/u", "/i"}, Action::kRemove, {}, {}, {}},
    {"NothingBehindInstallIsRead", {"/i", "/a", "later"}, Action::kWrite, {}, {}, {}},
    {"FolderThenInstall", {"/D", "/opt/v/", "/i"}, Action::kWrite, {}, "/opt/v/", {}},
    {"Folder", {"/D", "/opt/velmora/", "a.zdm"}, Action::kNone, {}, "/opt/velmora/", "a.zdm"},
    {"FolderSwitchLast", {"/D"}, Action::kNone, {}, {}, {}},
    {"LowerCaseFolderSwitchIsIgnored", {"/d", "folder"}, Action::kNone, {}, {}, "folder"},
    {"UnknownSwitchBeforeDocument", {"/q", "a.zdm"}, Action::kNone, {}, {}, "a.zdm"},
    {"UnknownSwitchAlone", {"/q"}, Action::kNone, {}, {}, {}},
    {"SwitchesAreWholeArguments", {"/ii", "/i ", "/install"}, Action::kNone, {}, {}, {}},
    {"PathWithSecondSlash", {"/q/a.zdm"}, Action::kNone, {}, {}, "/q/a.zdm"},
    {"ExistingFileAtTheRoot", {"/existing"}, Action::kNone, {}, {}, "/existing"},
    {"TexIsStillTheDocument", {"notes.tex"}, Action::kNone, {}, {}, "notes.tex"},
};

// GoogleTest needs these names to be unique and made of letters and digits, so the row names hold
// no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
