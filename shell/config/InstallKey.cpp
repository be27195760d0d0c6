/*
 * Derives a record's name from the program version and opens or unlinks that record.
 */
#include "shell/config/InstallKey.h"

#include <unistd.h>

#include "platform/Utf16.h"
#include "shell/config/UserFolders.h"

int InstallKey::Open(const std::u16string& versionText, DualConfigStore& store) const {
    if (folder_.empty()) return 0;
    // The store puts its own folder before this name, so that folder must equal folder_ for Delete
    // to find the record.
    return store.Open(u"", kMarker + versionText, true, CFileConf::kWrite, CFileConf::kAnsi);
}

int InstallKey::Delete(const std::u16string& versionText) const {
    // An empty folder would leave a relative path, and unlink would act in the working directory.
    if (folder_.empty()) return 0;
    return unlink(RecordPath(versionText).c_str()) == 0 ? 1 : 0;
}

std::string InstallKey::RecordPath(const std::u16string& versionText) const {
    return folder_ + Utf16ToUtf8(kMarker + versionText);
}

std::string InstallKeyFolder() {
    const std::string base = ConfigBaseFolder();
    return base.empty() ? std::string() : base + "/velmora/";
}
