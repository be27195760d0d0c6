#pragma once

#include <string>
#include <string_view>

// The first line of a session journal: "EDITTED FILENAME=" and the document the journal starts
// from in UTF-8 ("EMPTY" for a document without a name), then CR LF CR LF.
std::string JournalHeaderLine(std::u16string_view documentName);

// The document name of a header's name bytes (between "=" and CR): empty for "EMPTY" or
// nothing; a name that is not a path from the root is taken to lie in journalFolder (ending
// with '/'). False for bytes that are not UTF-8 or hold a NUL.
bool DecodeJournalHeaderName(std::string_view bytes, std::u16string_view journalFolder,
                             std::u16string* documentName);

inline constexpr std::string_view kJournalHeaderKey = "EDITTED FILENAME";
inline constexpr std::string_view kJournalNoDocument = "EMPTY";
