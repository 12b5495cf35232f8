#include "engine/kv_store.h"

#include <sqlite3.h>

#include <cassert>
#include <filesystem>

#include "engine/files.h"

namespace eng {

namespace {

// A key holds exactly one of the two columns; the other is NULL.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID";

// Another process (a second copy of the game, a backup tool) may hold the
// file for a moment; waiting beats failing a save.
constexpr int kBusyTimeoutMs = 5000;

// Leaves a cached statement ready for its next use. A read statement that is
// not reset keeps its read transaction open and holds back WAL checkpoints.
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

void bind_text(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void bind_key(sqlite3_stmt* statement, const std::string& key) { bind_text(statement, 1, key); }

std::string column_text(sqlite3_stmt* statement, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

// Looks one key up with the cached select statement.
class KeyLookup {
 public:
  KeyLookup(sqlite3_stmt* select, const std::string& key) : select_(select), reset_(select) {
    bind_key(select, key);
    found_ = sqlite3_step(select) == SQLITE_ROW;
  }
  bool found() const { return found_; }
  // True when the key exists and the column holds a value of the SQLite type.
  bool holds(int column, int type) const {
    return found_ && sqlite3_column_type(select_, column) == type;
  }
  sqlite3_stmt* row() const { return select_; }

 private:
  sqlite3_stmt* select_;
  ResetOnExit reset_;
  bool found_ = false;
};

}  // namespace

void KvStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void KvStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

KvStore::KvStore(sqlite3* db) : db_(db) {}

KvStore::~KvStore() = default;

std::unique_ptr<KvStore> KvStore::open(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<KvStore> {
    if (error) *error = path + ": " + why;
    return nullptr;
  };
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty() && !ensure_dir(folder.string())) return fail("cannot create the folder");

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite hands out a handle even when opening fails; the store owns it
  // from here so that every exit closes it.
  std::unique_ptr<KvStore> store(new KvStore(db));
  if (rc != SQLITE_OK) return fail(sqlite3_errmsg(db));
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // The first statements are the ones that read the file, so a file that is
  // not a database fails here. FULL makes every commit reach the disk before
  // it returns, also in WAL mode.
  bool ready = store->execute("PRAGMA journal_mode=WAL") &&
               store->execute("PRAGMA synchronous=FULL") && store->execute(kCreateTable) &&
               store->prepare_statements();
  if (!ready) return fail(store->last_error_);
  return store;
}

bool KvStore::prepare_statements() {
  auto prepare = [&](const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (rc != SQLITE_OK) last_error_ = sqlite3_errmsg(db_.get());
    return rc == SQLITE_OK;
  };
  return prepare("SELECT int_value, text_value FROM entries WHERE key = ?1", select_) &&
         prepare("INSERT OR REPLACE INTO entries (key, int_value, text_value) VALUES (?1, ?2, ?3)",
                 put_) &&
         prepare("DELETE FROM entries WHERE key = ?1", delete_key_) &&
         prepare("DELETE FROM entries", delete_all_);
}

bool KvStore::execute(const char* sql) {
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  last_error_ = sqlite3_errmsg(db_.get());
  return false;
}

bool KvStore::transaction_lost() const {
  return batch_failed_ || sqlite3_get_autocommit(db_.get());
}

void KvStore::run_write(sqlite3_stmt* statement) {
  ResetOnExit reset(statement);
  // Without its transaction a batch's changes would each commit on their
  // own, and a crash could then leave half a save.
  if (batch_depth_ > 0 && transaction_lost()) {
    last_error_ = "the open batch failed earlier; its changes are refused";
    return;
  }
  if (sqlite3_step(statement) == SQLITE_DONE) {
    last_error_.clear();
    return;
  }
  last_error_ = sqlite3_errmsg(db_.get());
  // Some failures (a full disk, an I/O error) make SQLite undo the whole
  // transaction, which must not go unnoticed by the batch.
  if (batch_depth_ > 0 && sqlite3_get_autocommit(db_.get())) batch_failed_ = true;
}

void KvStore::set_int(const std::string& key, int value) {
  bind_key(put_.get(), key);
  sqlite3_bind_int(put_.get(), 2, value);
  sqlite3_bind_null(put_.get(), 3);
  run_write(put_.get());
}

void KvStore::set_string(const std::string& key, const std::string& value) {
  bind_key(put_.get(), key);
  sqlite3_bind_null(put_.get(), 2);
  bind_text(put_.get(), 3, value);
  run_write(put_.get());
}

int KvStore::get_int(const std::string& key, int default_value) const {
  KeyLookup lookup(select_.get(), key);
  return lookup.holds(0, SQLITE_INTEGER) ? sqlite3_column_int(lookup.row(), 0) : default_value;
}

std::string KvStore::get_string(const std::string& key, const std::string& default_value) const {
  KeyLookup lookup(select_.get(), key);
  return lookup.holds(1, SQLITE_TEXT) ? column_text(lookup.row(), 1) : default_value;
}

bool KvStore::has(const std::string& key) const { return KeyLookup(select_.get(), key).found(); }

void KvStore::delete_key(const std::string& key) {
  bind_key(delete_key_.get(), key);
  run_write(delete_key_.get());
}

void KvStore::delete_all() { run_write(delete_all_.get()); }

KvStore::Batch KvStore::batch() { return Batch(*this); }

std::string KvStore::integrity_check() const {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_.get(), "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db_.get());
  Statement check(raw);
  std::string report;
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (!report.empty()) report += '\n';
    report += column_text(raw, 0);
  }
  return rc == SQLITE_DONE ? report : sqlite3_errmsg(db_.get());
}

KvStore::Batch::Batch(KvStore& store) : store_(store), level_(++store.batch_depth_) {
  if (outermost()) {
    // IMMEDIATE takes the write lock now, while waiting is still harmless,
    // instead of at the first change.
    store_.batch_failed_ = !store_.execute("BEGIN IMMEDIATE");
    return;
  }
  if (store_.transaction_lost() || !store_.execute("SAVEPOINT batch")) store_.batch_failed_ = true;
}

KvStore::Batch::~Batch() { roll_back(); }

bool KvStore::Batch::commit() {
  if (level_ == 0) return false;
  assert(level_ == store_.batch_depth_ && "batches must end in reverse order");
  bool written =
      !store_.transaction_lost() && store_.execute(outermost() ? "COMMIT" : "RELEASE batch");
  if (!written) {
    roll_back();
    return false;
  }
  store_.last_error_.clear();
  --store_.batch_depth_;
  level_ = 0;
  return true;
}

void KvStore::Batch::roll_back() {
  if (level_ == 0) return;
  assert(level_ == store_.batch_depth_ && "batches must end in reverse order");
  sqlite3* db = store_.db_.get();
  // Rolling back runs on failure paths, so its own errors must not replace
  // the message that tells what went wrong first.
  if (outermost()) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    store_.batch_failed_ = false;
  } else if (!store_.transaction_lost()) {
    sqlite3_exec(db, "ROLLBACK TO batch; RELEASE batch", nullptr, nullptr, nullptr);
  }
  --store_.batch_depth_;
  level_ = 0;
}

}  // namespace eng
