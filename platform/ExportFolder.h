#pragma once

#include <string>

// A folder that an export writes its files into for the user (an HTML page's pictures): one made
// here, or one that is already the user's own and is no symbolic link. False, making nothing of
// it, for anything else: a folder of another user's, or a link someone planted, is not written
// into. The files go in with a save that replaces links instead of following them
// (SaveKind::kExportFile).
bool MakeExportFolder(const std::string& path);
