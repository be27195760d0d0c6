#pragma once

#include <string>

// Folders the editor keeps for itself (the session's temporary files, the install key).
enum class FolderCheck { kReady, kCannotCreate, kUnsafe };

// Makes the folder with mode 0700 when it is missing (its missing parents too, also 0700), then
// accepts it only when it is a real folder (not a symbolic link), owned by the user and not
// writable by group or others.
FolderCheck EnsurePrivateFolder(const std::string& path);

// A new folder of the user's own (mode 0700) under tmpDir, or under /tmp when that fails; its
// path with a trailing '/', or empty when none can be made.
std::string MakeFreshPrivateFolder(const std::string& tmpDir);

// A base folder by the XDG rules: the variable's value when it is an absolute path, else
// home + "/" + fallback (for example ".local/state"); empty when neither is usable.
std::string XdgBaseFolder(const char* variableValue, const std::string& home, const char* fallback);
