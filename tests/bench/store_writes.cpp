// Durable write latency of the SQLite profile store, and its read latency for comparison.
// Each call is timed on its own; the figures printed are the median and 99th percentile.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/profile_store.hpp"

namespace {

// Times single calls against a SQLite store in a temporary directory of its own, which lasts for
// one benchmark run. ScratchStore creates the directory and fills every key, time_each_call cycles
// through those keys and keeps one sample per call, and percentile_us reduces the samples to the
// reported counters.
constexpr int kKeys = 64;

class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "furrow-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real directory name.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    store_ = furrow::open_sqlite_store(dir_ / "profile.db");
    for (int i = 0; i < kKeys; ++i) keys_.push_back("field" + std::to_string(i));
    // With every key written beforehand, timed reads find a value and timed writes replace one.
    for (int i = 0; i < kKeys; ++i) store_->write_int(keys_[i], i);
  }
  ~ScratchStore() {
    // The store closes before its directory is deleted from under it.
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

  furrow::ProfileStore& store() { return *store_; }
  const std::string& key(int i) const { return keys_[i]; }

 private:
  std::filesystem::path dir_;
  std::vector<std::string> keys_;
  std::unique_ptr<furrow::ProfileStore> store_;
};

// Nearest-rank percentile of the samples, in microseconds.
double percentile_us(std::vector<std::chrono::nanoseconds>& samples, double fraction) {
  if (samples.empty()) return 0;
  // The rank is rounded down: for 1000 samples, 0.99 gives index 989 and 1.0 gives 999, the
  // largest. nth_element only reorders the samples, so the same vector serves several calls.
  const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + rank, samples.end());
  return static_cast<double>(samples[rank].count()) / 1000.0;
}

template <typename Call>
void time_each_call(benchmark::State& state, Call call) {
  std::vector<std::chrono::nanoseconds> samples;
  samples.reserve(state.max_iterations);
  int i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    call(i++ % kKeys);
    samples.push_back(std::chrono::steady_clock::now() - start);
  }
  state.counters["median_us"] = percentile_us(samples, 0.50);
  state.counters["p99_us"] = percentile_us(samples, 0.99);
  state.counters["max_us"] = percentile_us(samples, 1.0);
}

void write_int(benchmark::State& state) {
  ScratchStore scratch;
  time_each_call(state, [&](int i) { scratch.store().write_int(scratch.key(i), i * 3); });
}

void read_int(benchmark::State& state) {
  ScratchStore scratch;
  std::int64_t sum = 0;
  time_each_call(state, [&](int i) { sum += scratch.store().read_int(scratch.key(i)); });
  benchmark::DoNotOptimize(sum);
}

// Real time counts the waits on the disk, which CPU time would miss.
BENCHMARK(write_int)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(read_int)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("store_dir", std::filesystem::temp_directory_path().string());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
