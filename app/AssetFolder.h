#pragma once

#include <string>

// Where the game files are when no --assets is given, from the folder the
// program runs from: the build tree keeps them beside it (build/tolvo,
// build/assets); an install keeps them in the prefix's data folder
// (<prefix>/bin/tolvo, <prefix>/share/tolvo). When neither folder exists the
// build tree's is named, and loading fails there with its path.
std::string defaultAssetFolder(const std::string& programFolder,
                               const std::string& installedFromProgram);
