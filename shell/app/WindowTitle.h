#pragma once

#include <string>
#include <string_view>

// The main window's title for a document name: the name without a final ".zdm" (compared
// exactly, so ".ZDM" stays), " - " and the program's name.
std::u16string WindowTitleFor(std::u16string_view documentName, std::u16string_view programName);
