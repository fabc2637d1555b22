/*
 * Works out a sound's playing time from its container's headers, without decoding any audio. The
 * whole file is read into memory and tried first as WAV, then as Ogg. Each parser checks the
 * leading signature and answers none for what it does not recognise, so an unreadable file, which
 * arrives as zero bytes, falls through both.
 */
#include "engine/audio/clip_length.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace furrow {

namespace {

// Goes from the highest byte down, so the first byte ends up lowest: 44 AC 00 00 (hex) gives
// 0xAC44, which is 44100.
std::uint64_t little_endian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

std::vector<unsigned char> read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// RIFF: the "fmt " chunk gives bytes per second, the "data" chunk the byte count.
std::optional<double> wav_seconds(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  std::uint64_t byte_rate = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    std::uint64_t size = little_endian(chunk + 4, 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && at + 16 <= bytes.size()) {
      byte_rate = little_endian(chunk + 16, 4);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The rate must have been read from an earlier chunk; with it, 176400 bytes at 88200 per
      // second make 2 seconds.
      if (byte_rate == 0) return std::nullopt;
      return static_cast<double>(size) / static_cast<double>(byte_rate);
    }
    // RIFF pads odd-sized chunks to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// Ogg Vorbis: the identification header gives the sample rate, the granule position of the
// last page the number of samples.
std::optional<double> ogg_seconds(const std::vector<unsigned char>& bytes) {
  static const unsigned char identification[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
  if (bytes.size() < 27 || std::memcmp(bytes.data(), "OggS", 4) != 0) return std::nullopt;
  std::size_t segments = bytes[26];
  // The page header is 27 bytes plus one byte per segment, so with one segment the packet begins
  // at byte 28.
  std::size_t packet = 27 + segments;
  if (packet + 16 > bytes.size() ||
      std::memcmp(bytes.data() + packet, identification, sizeof identification) != 0) {
    return std::nullopt;
  }
  std::uint64_t rate = little_endian(bytes.data() + packet + 12, 4);
  if (rate == 0) return std::nullopt;
  // Searching backwards meets the last page first. Starting 14 bytes from the end leaves room for
  // the 8-byte position at offset 6.
  for (std::size_t at = bytes.size() - 14; at > 0; --at) {
    if (std::memcmp(bytes.data() + at, "OggS", 4) == 0) {
      auto samples = little_endian(bytes.data() + at + 6, 8);
      return static_cast<double>(samples) / static_cast<double>(rate);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> clip_seconds(const std::filesystem::path& file) {
  auto bytes = read_all(file);
  if (auto seconds = wav_seconds(bytes)) return seconds;
  return ogg_seconds(bytes);
}

}  // namespace furrow
