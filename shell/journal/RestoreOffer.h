#pragma once

#include <string>

// The journal that a session which did not end left behind, to be offered for restoring: the
// first journal in the folder (by name) other than this session's own that no running editor
// holds and that holds an edit. Empty when there is none. Journals that no running editor holds
// and that hold nothing to restore are deleted on the way; journals whose header does not read
// stay where they are and are not offered.
std::u16string FindJournalToOffer(const std::u16string& tempFolder,
                                  const std::u16string& ownJournal);

// Deletes a journal the user refused to restore, unless a running editor has taken it up in the
// meantime. True when it is gone.
bool DeleteRefusedJournal(const std::u16string& path);
