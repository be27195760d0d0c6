#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CVFile;

// How a save through SaveAtomically ended.
enum class SaveOutcome {
    kSaved,
    kCannotCreate,  // the target is not a writable regular file, or no file can be made beside it
    kWriterFailed,  // the writer answered false
    kCannotFinish,  // flushing, syncing or putting the new file in place failed
};

// What a save writes:
// - kUserFile: a file the user named (a document): a symbolic link at the path is followed and
//   the file it points to replaced;
// - kExportFile: a file the editor makes for the user (an export's pictures, a Word document):
//   a link at the path is replaced by the file, never followed, so that a link planted where
//   such a file goes cannot turn the save onto another file;
// - kPrivateFile: a file the editor keeps for itself (configuration, install key, temporary
//   pictures): as kExportFile, and readable and writable by its owner only.
enum class SaveKind { kUserFile, kExportFile, kPrivateFile };

// Saves a file whole or not at all. The writer fills a new file in the target's folder (named
// "." + the target's name + ".saving-" + a number, and locked while the save runs), which is
// flushed, synced to disk and renamed over the target; a regular file replaced keeps its
// permissions (and, where allowed, its owner). On any failure the new file is removed and the
// old one is left as it was. Once saved, the new files that earlier saves of the target left
// behind when they were cut short are removed.
SaveOutcome SaveAtomically(const std::string& path, const std::function<bool(CVFile&)>& write,
                           SaveKind kind = SaveKind::kUserFile);

// Removes the new files of saves of the target (the file a user's path names, after its
// links) that a killed program left behind: names of exactly the form a save gives them, regular
// files of the user's that no running save holds. Answers how many went.
int RemoveLeftoverSaves(const std::string& path);

// The bytes saved as a private file; true when they are in place.
bool SavePrivateFile(const std::string& path, const std::vector<uint8_t>& bytes);
