#pragma once

#include <string>
#include <string_view>

// The session a temporary picture of a generated session belongs to: the name up to its first
// "~" when the name is "_" + rest of the session name + "~" + anything + one of the picture
// extensions; empty for any other name.
std::string PictureSession(std::string_view fileName);

// Deletes the temporary pictures that generated sessions left in the folder, unless the
// session's journal is held by a running editor. Pictures of sessions named at the command line
// are never touched. Answers how many were deleted.
int DeleteLeftoverTempImages(const std::u16string& tempFolder);
