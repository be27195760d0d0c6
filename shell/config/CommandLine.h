#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for. Switches are whole arguments, matched exactly: "/i" "/I"
// write the install key and "/u" "/U" remove it (both act at once: nothing after them is
// looked at); "/a" "/A" and "/D" take the next argument as the session name and the program
// folder. Every absolute path begins with '/', so another argument beginning with '/' is a
// document when it holds a second '/' or names an existing file, and an unknown switch (ignored)
// otherwise. The first document wins.
struct CommandLine {
    enum class InstallAction { kNone, kWrite, kRemove };

    InstallAction installAction = InstallAction::kNone;
    std::optional<std::string> sessionName;
    std::optional<std::string> programFolder;
    std::optional<std::string> document;
};

using FileExistsTest = std::function<bool(const std::string& path)>;

// args: the arguments after the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const FileExistsTest& exists);

// The test the program uses: a regular file of that name exists.
bool IsExistingFile(const std::string& path);
