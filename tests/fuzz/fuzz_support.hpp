#pragma once
// Shared by the fuzz targets: a scratch folder for the files an input becomes, the registered
// classes, and a check that stops the run with a message when an invariant breaks.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/data/registry.hpp"
#include "engine/engine.hpp"
#include "game/game.hpp"

namespace furrow::fuzz {

// A folder of this process's own, made once and emptied by each caller as it needs.
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("furrow-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Registers the engine's and the game's classes once per process.
inline void register_types() {
  static const bool done = [] {
    register_engine_types(registry());
    game::register_game_types(registry());
    return true;
  }();
  (void)done;
}

// Stops the run (the fuzzer keeps the input) when `holds` is false.
inline void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace furrow::fuzz
