// Writes to a profile store until it is killed, for scripts/kill_test: each line
// "KEY VALUE" on standard output is flushed only after the write returned, so every printed
// write must be found in the store afterwards. Usage: store_writer STORE ROUND
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/store/profile_store.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_writer STORE ROUND\n");
    return 2;
  }
  const int round = std::atoi(argv[2]);
  auto store = furrow::open_sqlite_store(argv[1]);
  for (int i = 0;; ++i) {
    // A few keys written over and over, texts and ints, as the game writes its profile.
    const std::string key = "key" + std::to_string(i % 50);
    const int value = round * 100000 + i;
    if (i % 3 == 0) {
      store->write_text(key, "text " + std::to_string(value));
      std::printf("%s \"text %d\"\n", key.c_str(), value);
    } else {
      store->write_int(key, value);
      std::printf("%s %d\n", key.c_str(), value);
    }
    std::fflush(stdout);
  }
}
