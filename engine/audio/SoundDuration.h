#pragma once
// Length of a sound file read from its bytes, without decoding it.
//
// Knows Ogg Vorbis (the game's format: the sample rate from the
// identification header, the length from the granule position of the last
// page) and RIFF WAVE (data chunk size over the byte rate). Anything else,
// or a file too damaged to tell, gives no value.
#include <cstddef>
#include <optional>

namespace engine {

std::optional<double> soundDurationSeconds(const unsigned char* data, std::size_t size);

} // namespace engine
