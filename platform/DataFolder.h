#pragma once

#include <string>

// Where the store file lives: the folder asked for, else
// $XDG_DATA_HOME/tolvo (an absolute path), else $HOME/.local/share/tolvo,
// else ./tolvo-data. The environment values are passed in (null when unset)
// so the rule can be tested.
std::string dataFolderFor(const std::string& requested, const char* xdgDataHome,
                          const char* home);

// The same rule on the process environment.
std::string dataFolder(const std::string& requested);

// Makes sure the data folder exists as a folder, creating it (and its
// parents) if needed. On failure returns false with one line naming the
// folder in problem. A folder that exists but cannot be written is fine
// here: the store then keeps the records in memory for the session.
bool prepareDataFolder(const std::string& folder, std::string& problem);
