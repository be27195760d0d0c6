#pragma once

#include <string>

#include "shell/config/DualConfigStore.h"

// The record of where the editor is installed, one per program version, so that other programs
// can find its folder: a configuration document with the section "Header" and the key
// "WorkDir", kept scrambled in the user's configuration folder under the marker and the
// version ("Z_E_M_E_D_I_0_1_0_0").
class InstallKey {
public:
    static constexpr char16_t kMarker[] = u"Z_E_M_E_D_I_";

    // folder: $XDG_CONFIG_HOME/velmora/ (with the trailing '/').
    explicit InstallKey(std::string folder) : folder_(std::move(folder)) {}

    // Opens the store on the version's record for writing, in the 8-bit encoding; 1 when the
    // store has its stream.
    int Open(const std::u16string& versionText, DualConfigStore& store) const;
    // Removes the version's record; 1 when there was one and it is gone.
    int Delete(const std::u16string& versionText) const;
    std::string RecordPath(const std::u16string& versionText) const;

private:
    std::string folder_;
};

// $XDG_CONFIG_HOME/velmora/, or empty when the user has no home to keep it in.
std::string InstallKeyFolder();
