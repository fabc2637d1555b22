// The SQLite store's own duties: keeping values across runs, setting unreadable files aside,
// and saying on the log when a value could not be saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/store/profile_store.hpp"
#include "tests/engine/store/store_test_support.hpp"

namespace furrow {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using testing::error_lines;
using testing::file_bytes;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::TempDir;
using testing::write_file;

// Runs each statement of `sql` on the database at `path`, outside the store.
void run_sql(const std::filesystem::path& path, const char* sql) {
  sqlite3* db = nullptr;
  // A failed assertion returns from this helper only; the calling test carries on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Counts the rows over a connection of its own. A missing table or failed query gives -1, so that
// it cannot pass for an empty table's 0.
int profile_rows(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  sqlite3_stmt* count = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_prepare_v2(db, "SELECT count(*) FROM profile", -1, &count, nullptr);
  const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
  // An unfinalized statement would make sqlite3_close refuse and leave the connection open. When
  // preparing failed the pointer is null, which finalize accepts.
  sqlite3_finalize(count);
  sqlite3_close(db);
  return rows;
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { log().clear(); }

  // Declared before path_, whose initializer uses it; members are initialized in this order.
  TempDir dir_;
  std::filesystem::path path_ = dir_.path() / "profile.db";
};

TEST_F(SqliteStoreTest, CreatesMissingFileAndFolders) {
  const auto path = dir_.path() / "saves" / "slot1" / "profile.db";
  // The temporary store is destroyed at the end of this statement, so the read below has to come
  // from the file.
  open_sqlite_store(path)->write_int("coins", 3);

  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(open_sqlite_store(path)->read_int("coins"), 3);
  EXPECT_THAT(error_lines(), IsEmpty());
}

TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
  const auto entries = testing::awkward_entries();
  {
    // The block closes this store before the next one opens, so the values checked afterwards were
    // kept on disk.
    const auto store = open_sqlite_store(path_);
    for (const auto& [key, value] : entries) store->put(key, value);
    // One key goes from int to text and another from text to int; after reopening, only the later
    // type may remain.
    store->write_int("slot", 1);
    store->write_text("slot", "replaced by a text");
    store->write_text("level", "farm");
    store->write_int("level", 4);
  }
  const auto store = open_sqlite_store(path_);
  for (const auto& [key, value] : entries) {
    SCOPED_TRACE("key '" + key + "'");
    EXPECT_EQ(store->get(key), std::optional<StoredValue>(value));
  }
  EXPECT_EQ(store->read_text("slot"), "replaced by a text");
  EXPECT_EQ(store->read_int("slot", -1), -1);
  EXPECT_EQ(store->read_int("level"), 4);
  EXPECT_FALSE(store->has_key("never written"));
  EXPECT_THAT(error_lines(), IsEmpty());
}

// The bytes follow a fixed formula, starting 13, 151, so the file is the same on every run and
// lacks SQLite's header.
void write_garbage(const std::filesystem::path& path) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
  write_file(path, bytes);
}

// A healthy database of some other use: it opens without trouble, so only a look at its tables
// shows that it is no store.
void write_other_schema(const std::filesystem::path& path) {
  run_sql(path,
          "CREATE TABLE scores (player TEXT, points INTEGER);"
          "INSERT INTO scores VALUES ('Ada', 120), ('Bo', 95);");
}

// Here the table name matches but the columns differ, so checking for the name alone would not be
// enough.
void write_other_profile_table(const std::filesystem::path& path) {
  run_sql(path,
          "CREATE TABLE profile (id INTEGER PRIMARY KEY, coins INTEGER);"
          "INSERT INTO profile VALUES (1, 500);");
}

// A real store whose table page was overwritten, as a failing flash chip might leave it.
void write_damaged_store(const std::filesystem::path& path) {
  {
    // The store is closed at the end of this block, before its file is read and rewritten as plain
    // bytes.
    const auto store = open_sqlite_store(path);
    for (int i = 0; i < 50; ++i) store->write_int("k" + std::to_string(i), i);
  }
  std::string bytes = file_bytes(path);
  // Bytes 4096 to 8191 are overwritten, so the file must reach that far. The first 4096 bytes,
  // with the database header, stay intact, and the file still looks like SQLite at first sight.
  ASSERT_GE(bytes.size(), 8192u);
  for (std::size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5);
  write_file(path, bytes);
}

struct BadFileCase {
  const char* name;
  // Puts the bad file at the given path; it runs before the store under test is opened.
  void (*make)(const std::filesystem::path&);
  // Text that the error line must contain, so each kind of damage has to be reported with its own
  // cause.
  const char* reason;
};

// The parameter interface is added to the plain fixture, which lets these tests reuse its log
// clearing and paths.
class UnreadableFileTest : public SqliteStoreTest,
                           public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(UnreadableFileTest, IsSetAsideReportedAndReplacedByAnEmptyStore) {
  GetParam().make(path_);
  // Taken before the store opens, since opening moves the file and puts a new one in its place.
  const std::string old_bytes = file_bytes(path_);
  // Making the damaged file opens a store too; clearing here leaves only lines from the opening
  // under test.
  log().clear();

  const auto store = open_sqlite_store(path_);

  const auto aside = dir_.path() / "profile.db.corrupt-1";
  EXPECT_THAT(error_lines(), ElementsAre(AllOf(HasSubstr(path_.string() + ":"),
                                               HasSubstr("set it aside as " + aside.string()),
                                               HasSubstr(GetParam().reason))));
  // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of a failure message.
  EXPECT_TRUE(file_bytes(aside) == old_bytes) << "the old bytes are not under " << aside;
  // Zero rather than -1 shows that the new file already has its profile table, with no rows in it.
  EXPECT_EQ(profile_rows(path_), 0);
  EXPECT_FALSE(store->has_key("k1"));

  store->write_int("coins", 12);
  // A second store on the same path reads the value while the first is still open, so the
  // replacement file really holds it.
  EXPECT_EQ(open_sqlite_store(path_)->read_int("coins"), 12);
  // Still the one line from the first opening: the replacement is accepted without another report.
  EXPECT_EQ(error_lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, UnreadableFileTest,
    ::testing::Values(BadFileCase{"GarbageBytes", write_garbage, "not a database"},
                      BadFileCase{"OtherSchema", write_other_schema, "no profile table"},
                      BadFileCase{"OtherProfileTable", write_other_profile_table, "another shape"},
                      BadFileCase{"DamagedStore", write_damaged_store, "malformed"}),
    [](const auto& info) { return std::string(info.param.name); });

// Number 1 is taken by a file and number 2 only by a stray log, yet both count as used, so the bad
// file goes to number 3. Its own log must move along under the same number.
TEST_F(SqliteStoreTest, SettingAsideOverwritesNothing) {
  const auto first_aside = dir_.path() / "profile.db.corrupt-1";
  write_file(first_aside, "an older set-aside file");
  write_file(dir_.path() / "profile.db.corrupt-2-wal", "a stray log");
  write_garbage(path_);
  write_file(dir_.path() / "profile.db-wal", "the bad file's log");
  const std::string old_bytes = file_bytes(path_);

  const auto store = open_sqlite_store(path_);

  const auto aside = dir_.path() / "profile.db.corrupt-3";
  EXPECT_THAT(error_lines(), ElementsAre(HasSubstr("set it aside as " + aside.string())));
  EXPECT_EQ(file_bytes(first_aside), "an older set-aside file");
  EXPECT_EQ(file_bytes(dir_.path() / "profile.db.corrupt-2-wal"), "a stray log");
  EXPECT_TRUE(file_bytes(aside) == old_bytes) << "the old bytes are not under " << aside;
  EXPECT_EQ(file_bytes(dir_.path() / "profile.db.corrupt-3-wal"), "the bad file's log");
  store->write_int("coins", 1);
  EXPECT_EQ(store->read_int("coins"), 1);
}

// SQLite treats a file of zero bytes as an empty database, so it must be filled in and not set
// aside.
TEST_F(SqliteStoreTest, EmptyFileIsAFreshStore) {
  write_file(path_, "");
  open_sqlite_store(path_)->write_int("coins", 2);
  EXPECT_EQ(open_sqlite_store(path_)->read_int("coins"), 2);
  EXPECT_THAT(error_lines(), IsEmpty());
}

// A good store that is merely busy must not be mistaken for a bad one and set aside.
TEST_F(SqliteStoreTest, LockedStoreIsLeftAloneAndWritesSayTheyWereNotSaved) {
  open_sqlite_store(path_)->write_int("coins", 40);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
  // In WAL mode BEGIN EXCLUSIVE alone would still admit readers; the exclusive locking mode shuts
  // them out as well, so the store cannot even read the file.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  log().clear();

  {
    // This store is gone before the lock is released below, so it gets no later chance to save 41.
    const auto store = open_sqlite_store(path_);
    store->write_int("coins", 41);
    EXPECT_EQ(store->read_int("coins"), 41);  // the session plays on with what it wrote
  }

  // Exactly two lines in this order: one for the opening that failed, one for the key whose write
  // was kept in memory only.
  EXPECT_THAT(error_lines(),
              ElementsAre(AllOf(HasSubstr(path_.string()), HasSubstr("could not open")),
                          AllOf(HasSubstr("'coins'"), HasSubstr("not saved"))));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "profile.db.corrupt-1"));
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  // The file still has the value from before the lock, which shows that 41 lasted for the session
  // alone.
  EXPECT_EQ(open_sqlite_store(path_)->read_int("coins"), 40);
}

TEST_F(SqliteStoreTest, UnopenablePathKeepsValuesForTheSessionOnly) {
  // A plain file stands where a folder is needed, so the database's parent folder cannot be
  // created.
  write_file(dir_.path() / "not-a-folder", "");
  const auto path = dir_.path() / "not-a-folder" / "profile.db";

  const auto store = open_sqlite_store(path);
  store->write_text("name", "Ada");

  EXPECT_EQ(store->read_text("name"), "Ada");
  EXPECT_THAT(error_lines(), ElementsAre(HasSubstr("could not open"),
                                         AllOf(HasSubstr("'name'"), HasSubstr("not saved"))));
}

// Wraps the default VFS so that every file operation fails while `failing` is set.
class FailingDisk {
 public:
  // Static because the file callbacks are plain function pointers without an object to ask. It
  // outlives each instance, so the destructor resets it.
  static inline std::atomic<bool> failing = false;

  FailingDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    // Copying the default VFS keeps its other callbacks, such as deleting files; only the fields
    // set below differ.
    vfs_ = *real_;
    vfs_.zName = "furrow-failing-disk";
    // SQLite allocates this many bytes per open file: room for the wrapper and, right behind it,
    // the real VFS's own file object.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = open;
    vfs_.pAppData = this;
    methods_ = make_methods();
    // The 1 makes this the default VFS, so a store that names no VFS goes through it without
    // knowing.
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Stores opened through this VFS must be closed first, because their files point to methods_. In
  // the test below the store is declared after the disk and so is destroyed before it.
  ~FailingDisk() {
    failing = false;
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  // SQLite keeps the addresses of vfs_ and methods_, so a copy would not be the registered object.
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

 private:
  struct File {
    // Must stay first: SQLite hands out a pointer to this base, and the casts below turn it back
    // into a File.
    sqlite3_file base;
    sqlite3_file* real;
  };

  static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
  static const sqlite3_io_methods& io(sqlite3_file* file) { return *real(file)->pMethods; }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                  int* out_flags) {
    auto* self = static_cast<FailingDisk*>(vfs->pAppData);
    auto* wrapped = reinterpret_cast<File*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    // The real VFS is passed to its own open function, because the copy's pAppData now points to
    // this object.
    const int code = self->real_->xOpen(self->real_, name, wrapped->real, flags, out_flags);
    // SQLite calls xClose after a failed open too if the methods are set, so they stay null when
    // the real file has none.
    file->pMethods = wrapped->real->pMethods ? &self->methods_ : nullptr;
    return code;
  }

  static sqlite3_io_methods make_methods() {
    sqlite3_io_methods m{};
    // Version 3 announces the shared-memory and fetch methods, so those have to be filled in below
    // as well.
    m.iVersion = 3;
    // Closing goes through even during a failure, so the real file is still released.
    m.xClose = [](sqlite3_file* f) { return io(f).xClose(real(f)); };
    m.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
      return failing ? SQLITE_IOERR_READ : io(f).xRead(real(f), out, n, at);
    };
    m.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
      return failing ? SQLITE_IOERR_WRITE : io(f).xWrite(real(f), in, n, at);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      return failing ? SQLITE_IOERR_TRUNCATE : io(f).xTruncate(real(f), size);
    };
    m.xSync = [](sqlite3_file* f, int flags) {
      return failing ? SQLITE_IOERR_FSYNC : io(f).xSync(real(f), flags);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return io(f).xFileSize(real(f), size);
    };
    // File locks are not made to fail; the failure is confined to reads, writes, truncation, syncs
    // and taking shared-index locks.
    m.xLock = [](sqlite3_file* f, int level) { return io(f).xLock(real(f), level); };
    m.xUnlock = [](sqlite3_file* f, int level) { return io(f).xUnlock(real(f), level); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return io(f).xCheckReservedLock(real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return io(f).xFileControl(real(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return io(f).xSectorSize(real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
      return io(f).xDeviceCharacteristics(real(f));
    };
    m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return io(f).xShmMap(real(f), page, size, extend, out);
    };
    // Taking a lock on the shared index starts every read, even one served from the cache.
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      // Only taking a lock fails. Releasing goes through, so locks held when the failure began do
      // not stay behind and block the recovery.
      const bool taking = (flags & SQLITE_SHM_LOCK) != 0;
      return failing && taking ? SQLITE_IOERR_SHMLOCK : io(f).xShmLock(real(f), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { io(f).xShmBarrier(real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int remove) { return io(f).xShmUnmap(real(f), remove); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
      return io(f).xFetch(real(f), at, n, out);
    };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* page) {
      return io(f).xUnfetch(real(f), at, page);
    };
    return m;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
};

TEST_F(SqliteStoreTest, DiskFailuresAreReportedPerKeyAndTheStoreRecovers) {
  const FailingDisk disk;
  const auto store = open_sqlite_store(path_);
  store->write_int("coins", 10);
  ASSERT_THAT(error_lines(), IsEmpty());

  FailingDisk::failing = true;
  // One write and one read fall within the failure. Each must be reported under its own key, and
  // the read falls back to -1.
  store->write_int("coins", 11);
  EXPECT_EQ(store->read_int("fuel", -1), -1);
  FailingDisk::failing = false;

  EXPECT_THAT(error_lines(),
              ElementsAre(AllOf(HasSubstr("'coins'"), HasSubstr("was not saved"),
                                HasSubstr(path_.string())),
                          AllOf(HasSubstr("'fuel'"), HasSubstr("could not be read"))));
  store->write_int("coins", 12);
  EXPECT_EQ(store->read_int("coins"), 12);
  // A separate store reads 12 from the file, so the recovered write did not merely stay in the
  // first store's memory.
  EXPECT_EQ(open_sqlite_store(path_)->read_int("coins"), 12);
  EXPECT_EQ(error_lines().size(), 2u);
}

}  // namespace
}  // namespace furrow
