#pragma once

#include <string>
#include <vector>

// The one notice that tells the user what a reading (a LaTeX file opened, HTML pasted) left out
// of the document; nothing is shown when it left out nothing.
void NoticeReadOmissions(const std::vector<std::u16string>& omissions);
