#pragma once

#include <string>
#include <string_view>

#include "shell/config/CFileConf.h"
#include "shell/config/RandomSource.h"

// Two configuration documents changed together: one kept in a file of the caller's naming and
// one in a record of the user's configuration folder (the install key's place). Either is used
// only when it is named.
class DualConfigStore {
public:
    // registryFolder: where the records go ($XDG_CONFIG_HOME/velmora/).
    DualConfigStore(std::string registryFolder, RandomSource& random);

    // Attaches a record stream named subkeyName to the registry document (when the name is not
    // empty) and a file stream to the file document (when fileName is not empty), with the mode
    // and encoding. 1 when every named stream could be made and attached.
    int Open(std::u16string_view fileName, std::u16string_view subkeyName, bool useRegistry,
             int mode, int registryEncoding);
    // The operation on every attached document; 1 when each of them succeeded.
    int SelectOrAddSection(std::u16string_view name);
    int SetValue(std::u16string_view key, std::u16string_view value);
    // Saves and closes both; 1 when every attached document was written and closed.
    int Close();

    CFileConf& RegistryDocument() { return registry_; }

private:
    std::string registryFolder_;
    RandomSource& random_;
    CFileConf file_;
    CFileConf registry_;
    bool useRegistry_ = false;
};
