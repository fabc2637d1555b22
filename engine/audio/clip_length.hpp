#pragma once

#include <filesystem>
#include <optional>

namespace furrow {

// The playing time of a sound file in seconds, read from its header: WAV (RIFF) or Ogg Vorbis.
// None when the file cannot be read or is of another kind.
std::optional<double> clip_seconds(const std::filesystem::path& file);

}  // namespace furrow
