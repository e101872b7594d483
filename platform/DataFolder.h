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
