/*
 * Scans the arguments once from left to right, deciding for each whether it is a switch, a
 * switch's value or a document.
 */
#include "shell/config/CommandLine.h"

#include <sys/stat.h>

namespace {

bool IsDocument(const std::string& arg, const FileExistsTest& exists) {
    if (arg.empty() || arg[0] != '/') return true;
    // "/x" has no second slash and is a document only if exists says so; "/tmp/x" passes without
    // asking.
    return arg.find('/', 1) != std::string::npos || exists(arg);
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, const FileExistsTest& exists) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "/i" || arg == "/I") {
            line.installAction = CommandLine::InstallAction::kWrite;
            return line;
        }
        if (arg == "/u" || arg == "/U") {
            line.installAction = CommandLine::InstallAction::kRemove;
            return line;
        }
        if (arg == "/a" || arg == "/A") {
            // The increment steps past the value, so "/i" in that place is not taken as a switch;
            // a final "/a" is ignored.
            if (hasValue) line.sessionName = args[++i];
        } else if (arg == "/D") {
            if (hasValue) line.programFolder = args[++i];
        } else if (!line.document && IsDocument(arg, exists)) {
            line.document = arg;
        }
    }
    return line;
}

bool IsExistingFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
