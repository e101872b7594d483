#pragma once

#include <string>
#include <vector>

// Encoders for the baked sounds. Both are deterministic: same samples, same
// bytes (the Ogg stream serial number is given, nothing carries a date).
namespace audio {
// Mono Ogg Vorbis at 44.1 kHz, VBR quality -0.1 to 1.
std::string oggVorbis(const std::vector<float>& mono, float quality, int serial);
// Stereo MP3 at 44.1 kHz and a constant bit rate, with a LAME info tag so
// players can trim the encoder delay.
std::string mp3(const std::vector<float>& left, const std::vector<float>& right, int kbps);
}  // namespace audio
