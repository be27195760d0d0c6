#pragma once

#include <string>

// Where this process and its user keep things, read from the process and its environment.

// The running program file (/proc/self/exe resolved); empty when it cannot be read.
std::string ProgramFilePath();
// $HOME, else the user's entry in the password database.
std::string UserHomeFolder();
// $XDG_STATE_HOME, else ~/.local/state: persistent, unlike the runtime folder.
std::string StateBaseFolder();
// $XDG_CONFIG_HOME, else ~/.config.
std::string ConfigBaseFolder();
// $TMPDIR, possibly empty.
std::string TemporaryBaseFolder();
