// The profile on disk: one SQLite table, every write its own durable transaction.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/store/profile_store.hpp"

namespace furrow {
namespace {

// The value column has no declared type, so each value keeps the storage class it was bound
// with (INTEGER or TEXT). Keys compare bytewise, hence case-sensitively.
constexpr const char* kCreateTable =
    "CREATE TABLE profile (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectValue = "SELECT value FROM profile WHERE key = ?1";
constexpr const char* kSelectKeys = "SELECT key FROM profile ORDER BY key";
constexpr const char* kWriteValue = "INSERT OR REPLACE INTO profile (key, value) VALUES (?1, ?2)";
// Files SQLite keeps beside the database; they belong to whichever file they sit next to.
constexpr std::array<const char*, 3> kSidecarSuffixes = {"-wal", "-shm", "-journal"};
constexpr int kBusyTimeoutMs = 1000;
constexpr int kMaxAsideNames = 10000;

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Unreadable files are set aside; any other failure (locked, no permission, disk error) leaves
// the file alone, since it may hold a good profile.
enum class OpenFailure { none, unreadable, unavailable };

struct OpenResult {
  Database db;
  Statement select_value;
  Statement write_value;
  OpenFailure failure = OpenFailure::none;
  std::string reason;
};

// Returns a reused statement to its ready state however the call using it ends.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

std::string describe(sqlite3* db, int code) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

OpenResult failed(OpenFailure failure, std::string reason) {
  OpenResult result;
  result.failure = failure;
  result.reason = std::move(reason);
  return result;
}

OpenResult open_failure(sqlite3* db, int code) {
  const int primary = code & 0xff;
  const bool unreadable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return failed(unreadable ? OpenFailure::unreadable : OpenFailure::unavailable,
                describe(db, code));
}

// The caller's text stays alive until the statement is reset, so SQLite need not copy it.
int bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  const char* data = text.empty() ? "" : text.data();
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs `sql` and collects the first column of every row as text.
int query_column(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  const Statement statement(raw);
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
      rows.emplace_back(text ? text : "");
    }
  }
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Checks that an existing file is a sound profile store. Only reads, so a foreign file is set
// aside as it was found.
OpenResult check_store(sqlite3* db) {
  std::vector<std::string> table;
  int code = query_column(
      db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'profile'", table);
  if (code != SQLITE_OK) return open_failure(db, code);
  // Even a schema that reads as empty is no new store: a file with bytes in it is someone's.
  if (table.empty()) return failed(OpenFailure::unreadable, "database has no profile table");
  if (table.front() != kCreateTable) {
    return failed(OpenFailure::unreadable, "profile table has another shape");
  }
  // The full check, not quick_check: only it finds rows out of key order, which make reads
  // answer with other keys' values and writes vanish. The table is small, so it is quick.
  std::vector<std::string> problems;
  code = query_column(db, "PRAGMA integrity_check", problems);
  if (code != SQLITE_OK) return open_failure(db, code);
  if (problems != std::vector<std::string>{"ok"}) {
    return failed(OpenFailure::unreadable, "integrity check failed: " + problems.at(0));
  }
  return {};
}

OpenResult prepare(Database db) {
  OpenResult result;
  result.db = std::move(db);
  sqlite3_stmt* select_value = nullptr;
  sqlite3_stmt* write_value = nullptr;
  int code = sqlite3_prepare_v3(result.db.get(), kSelectValue, -1, SQLITE_PREPARE_PERSISTENT,
                                &select_value, nullptr);
  result.select_value.reset(select_value);
  if (code == SQLITE_OK) {
    code = sqlite3_prepare_v3(result.db.get(), kWriteValue, -1, SQLITE_PREPARE_PERSISTENT,
                              &write_value, nullptr);
    result.write_value.reset(write_value);
  }
  if (code != SQLITE_OK) return open_failure(result.db.get(), code);
  return result;
}

std::filesystem::path with_suffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path::string_type name = path.native();
  name.append(suffix);
  return name;
}

// The bytes of the store file and of each sidecar as found before SQLite opened them (reading
// a log can rewrite the -shm beside it, and a hot journal is rolled back into the file), so
// that a file set aside is exactly what was there.
struct FoundFiles {
  std::optional<std::string> store;
  std::array<std::optional<std::string>, kSidecarSuffixes.size()> sidecars;

  // Only a missing or zero-length file with no log beside it is a new store.
  bool is_new() const {
    if (store && !store->empty()) return false;
    return std::none_of(sidecars.begin(), sidecars.end(),
                        [](const auto& sidecar) { return sidecar && !sidecar->empty(); });
  }
};

// The file's bytes, or nothing when it does not exist; false when it exists but cannot be read.
bool read_found(const std::filesystem::path& path, std::optional<std::string>& bytes) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return !error;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The store and its sidecars as they are now; false when one of them cannot be read.
bool find_files(const std::filesystem::path& path, FoundFiles& found) {
  bool readable = read_found(path, found.store);
  for (std::size_t i = 0; i < kSidecarSuffixes.size(); ++i) {
    readable = read_found(with_suffix(path, kSidecarSuffixes[i]), found.sidecars[i]) && readable;
  }
  return readable;
}

OpenResult open_database(const std::filesystem::path& path, const FoundFiles& found) {
  // SQLite deletes a log beside an empty file as stale; it may be all that is left of a store.
  if (!found.is_new() && (!found.store || found.store->empty())) {
    return failed(OpenFailure::unreadable, "an empty file with a log beside it");
  }
  sqlite3* raw = nullptr;
  int code =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(raw);
  if (code != SQLITE_OK) return open_failure(raw, code);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (sqlite3_db_readonly(raw, "main") == 1) {
    return failed(OpenFailure::unavailable, "file is read-only");
  }
  // Until the file proves to be a store, closing must not fold a log beside it into it or
  // delete that log: both are set aside together.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const bool fresh = found.is_new();
  if (!fresh) {
    if (OpenResult checked = check_store(raw); checked.failure != OpenFailure::none) return checked;
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // WAL with synchronous=FULL syncs the log on every commit: one fsync per write, and a commit
  // that returned survives both a killed process and a power cut.
  std::vector<std::string> setup = {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"};
  if (fresh) setup.emplace_back(kCreateTable);
  for (const std::string& sql : setup) {
    std::vector<std::string> ignored;
    code = query_column(raw, sql.c_str(), ignored);
    if (code != SQLITE_OK) return open_failure(raw, code);
  }
  return prepare(std::move(db));
}

bool is_taken(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  // A name that cannot be checked counts as taken, so it is never overwritten.
  return status.type() != std::filesystem::file_type::not_found && (error || exists(status));
}

// The first `<name>.corrupt-<n>` that is free together with its sidecar names, or "" if none is.
std::filesystem::path free_aside_name(const std::filesystem::path& path) {
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    const std::filesystem::path candidate = with_suffix(path, ".corrupt-" + std::to_string(n));
    bool taken = is_taken(candidate);
    for (const char* suffix : kSidecarSuffixes) {
      taken = taken || is_taken(with_suffix(candidate, suffix));
    }
    if (!taken) return candidate;
  }
  return {};
}

// Writes `bytes` to the new file `path` and syncs it; false with `error` set when it cannot.
bool write_new_file(const std::filesystem::path& path, const std::string& bytes,
                    std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool written = fd >= 0;
  for (std::size_t done = 0; written && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  written = written && ::fsync(fd) == 0;
  if (!written) error = path.string() + ": " + std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return written;
}

// Copies the file and its sidecars, with the bytes they had when found, to a free name, then
// removes them: a stale log left behind would otherwise be replayed into the new store. Returns
// the new name, or "" with `error` set (the files found then stay where they are).
std::filesystem::path set_aside(const std::filesystem::path& path, const FoundFiles& found,
                                std::string& error) {
  const std::filesystem::path aside = free_aside_name(path);
  if (aside.empty()) {
    error = "no free name to set it aside under";
    return {};
  }
  bool copied = write_new_file(aside, found.store.value_or(""), error);
  for (std::size_t i = 0; copied && i < kSidecarSuffixes.size(); ++i) {
    if (found.sidecars[i]) {
      copied = write_new_file(with_suffix(aside, kSidecarSuffixes[i]), *found.sidecars[i], error);
    }
  }
  if (!copied) return {};
  // The sidecars go first: a store file left alone is found and set aside again next time.
  std::error_code code;
  for (const char* suffix : kSidecarSuffixes) {
    if (!code) std::filesystem::remove(with_suffix(path, suffix), code);
  }
  if (!code) std::filesystem::remove(path, code);
  if (code) {
    error = code.message();
    return {};
  }
  return aside;
}

class SqliteStore final : public ProfileStore {
 public:
  SqliteStore(OpenResult opened, std::filesystem::path path)
      : db_(std::move(opened.db)),
        select_value_(std::move(opened.select_value)),
        write_value_(std::move(opened.write_value)),
        path_(std::move(path)) {}

  // Reads are answered from memory after the first: the game reads some keys every frame, and
  // this process is the store's only writer.
  std::optional<StoredValue> get(std::string_view key) const override {
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
    std::optional<StoredValue> value;
    if (read(key, value)) cache_.emplace(std::string(key), value);
    return value;
  }

  std::vector<std::string> keys() const override {
    std::vector<std::string> all;
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), kSelectKeys, -1, &raw, nullptr);
    const Statement statement(raw);
    while (code == SQLITE_OK && (code = sqlite3_step(raw)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
      all.emplace_back(text, sqlite3_column_bytes(raw, 0));
      code = SQLITE_OK;
    }
    if (code != SQLITE_DONE) report("*", "could not be listed", describe(db_.get(), code));
    return all;
  }

  void put(std::string_view key, const StoredValue& value) override {
    sqlite3_stmt* statement = write_value_.get();
    const ResetOnExit reset(statement);
    int code = bind_text(statement, 1, key);
    if (code == SQLITE_OK) {
      const auto* number = std::get_if<std::int32_t>(&value);
      code = number ? sqlite3_bind_int(statement, 2, *number)
                    : bind_text(statement, 2, std::get<std::string>(value));
    }
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) {
      cache_.insert_or_assign(std::string(key), value);
    } else {
      cache_.erase(std::string(key));  // what the disk holds now is read again next time
      report(key, "was not saved", describe(db_.get(), code));
    }
  }

 private:
  // Reads `key` from disk into `value`; false when the read failed (nothing is then cached).
  bool read(std::string_view key, std::optional<StoredValue>& value) const {
    sqlite3_stmt* statement = select_value_.get();
    const ResetOnExit reset(statement);
    int code = bind_text(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return true;
    if (code != SQLITE_ROW) {
      report(key, "could not be read", describe(db_.get(), code));
      return false;
    }
    value = column_value(statement);
    if (!value) report(key, "holds neither a 32-bit int nor a text", "ignored");
    return true;
  }

  static std::optional<StoredValue> column_value(sqlite3_stmt* statement) {
    switch (sqlite3_column_type(statement, 0)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(statement, 0);
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
          return std::nullopt;
        }
        return StoredValue(static_cast<std::int32_t>(number));
      }
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        return StoredValue(std::string(text, sqlite3_column_bytes(statement, 0)));
      }
      default:
        return std::nullopt;
    }
  }

  void report(std::string_view key, std::string_view what, const std::string& why) const {
    log().error("profile store " + path_.string() + ": key '" + std::string(key) + "' " +
                std::string(what) + " (" + why + ")");
  }

  Database db_;
  Statement select_value_;
  Statement write_value_;
  std::filesystem::path path_;
  mutable std::map<std::string, std::optional<StoredValue>, std::less<>> cache_;
};

// Stands in when no store file can be opened: the game plays on, and every write says on the log
// that it lasts only for this session.
class UnsavedStore final : public ProfileStore {
 public:
  explicit UnsavedStore(std::filesystem::path path) : path_(std::move(path)) {}

  std::optional<StoredValue> get(std::string_view key) const override { return memory_->get(key); }
  std::vector<std::string> keys() const override { return memory_->keys(); }

  void put(std::string_view key, const StoredValue& value) override {
    memory_->put(key, value);
    log().error("profile store " + path_.string() + ": key '" + std::string(key) +
                "' was not saved (no store is open; kept for this session only)");
  }

 private:
  std::unique_ptr<ProfileStore> memory_ = make_memory_store();
  std::filesystem::path path_;
};

}  // namespace

std::unique_ptr<ProfileStore> open_sqlite_store(const std::filesystem::path& path) {
  std::error_code ignored;  // a missing folder that cannot be made shows up as an open failure
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  FoundFiles found;
  OpenResult opened = find_files(path, found)
                          ? open_database(path, found)
                          : failed(OpenFailure::unavailable, "the file cannot be read");
  if (opened.failure == OpenFailure::unreadable) {
    std::string error;
    const std::filesystem::path aside = set_aside(path, found, error);
    if (aside.empty()) {
      log().error("profile store " + path.string() + ": file cannot be read as a store (" +
                  opened.reason + ") and could not be set aside (" + error + ")");
      return std::make_unique<UnsavedStore>(path);
    }
    log().error("profile store " + path.string() + ": file cannot be read as a store (" +
                opened.reason + "); set it aside as " + aside.string() +
                " and started an empty store");
    opened = open_database(path, FoundFiles{});
  }
  if (opened.failure != OpenFailure::none) {
    log().error("profile store " + path.string() + ": could not open (" + opened.reason +
                "); progress is kept for this session only");
    return std::make_unique<UnsavedStore>(path);
  }
  return std::make_unique<SqliteStore>(std::move(opened), path);
}

}  // namespace furrow
