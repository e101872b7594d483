#pragma once

#include <string>
#include <vector>

// Every asset file the game loads, by the library that decodes it.
namespace assets {
const std::vector<std::string>& images();
const std::vector<std::string>& effects();  // Ogg Vorbis
const std::string kMusic = "PX-KT-SPrincipal.mp3";
const std::string kHandFont = "PX-KT-FChalkduster.ttf";
const std::string kMonoFont = "PX-KT-FMonaco.dfont";
std::string path(const std::string& name);
}  // namespace assets
