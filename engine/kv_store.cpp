#include "engine/kv_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <cstdio>
#include <filesystem>
#include <functional>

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

// Looks one key up with the cached select statement. When the file cannot
// be read the key reads as missing and `on_failure` is told why.
class KeyLookup {
 public:
  KeyLookup(sqlite3_stmt* select, const std::string& key,
            const std::function<void(const std::string&)>& on_failure)
      : select_(select), reset_(select) {
    bind_key(select, key);
    const int rc = sqlite3_step(select);
    found_ = rc == SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && on_failure)
      on_failure(sqlite3_errmsg(sqlite3_db_handle(select)));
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

bool damage_code(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool writable(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// SQLite's URI for reading a file that nothing changes while it is open, which
// needs none of the side files a read otherwise creates. '%', '?' and '#'
// would be read as URI syntax.
std::string immutable_uri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

void KvStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void KvStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

KvStore::KvStore(sqlite3* db) : db_(db) {}

KvStore::~KvStore() = default;

std::unique_ptr<KvStore> KvStore::open_sqlite(const std::string& name, int flags,
                                              std::string* error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  // SQLite hands out a handle even when opening fails; the store owns it
  // from here so that every exit closes it.
  std::unique_ptr<KvStore> store(new KvStore(db));
  if (rc != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return store;
}

std::unique_ptr<KvStore> KvStore::open(const std::string& path, std::string* error,
                                       OpenFault* fault) {
  namespace fs = std::filesystem;
  auto fail = [&](OpenFault kind, const std::string& why) -> std::unique_ptr<KvStore> {
    if (fault) *fault = kind;
    if (error) *error = path + ": " + why;
    return nullptr;
  };
  if (fault) *fault = OpenFault::none;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty() && !ensure_dir(folder.string()))
    return fail(OpenFault::unusable, "cannot create the folder");
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status))
    return fail(OpenFault::damaged, "not a file");
  // Writes need the file and, for SQLite's side files, its folder.
  auto write_fault = [&]() {
    const bool file_refuses = fs::exists(status) && !writable(path);
    return file_refuses || !writable(folder.empty() ? fs::path(".") : folder)
               ? OpenFault::not_writable
               : OpenFault::unusable;
  };

  std::string why;
  std::unique_ptr<KvStore> store =
      open_sqlite(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &why);
  if (!store) return fail(write_fault(), why);
  sqlite3* db = store->db_.get();
  // SQLite quietly opens a file it may not write for reading only.
  if (sqlite3_db_readonly(db, "main") == 1)
    return fail(OpenFault::not_writable, "the file is read-only");
  // The first statements are the ones that read the file, so a file that is
  // not a database fails here. FULL makes every commit reach the disk before
  // it returns, also in WAL mode.
  const bool ready = store->execute("PRAGMA journal_mode=WAL") &&
                     store->execute("PRAGMA synchronous=FULL") && store->execute(kCreateTable) &&
                     store->prepare_statements();
  if (!ready)
    return fail(damage_code(sqlite3_errcode(db)) ? OpenFault::damaged : write_fault(),
                store->last_error_);
  // Damage deep inside the file opens without a word and then fails every
  // read and write that reaches it; better to find it now.
  if (!store->sound()) return fail(OpenFault::damaged, "the file is damaged");
  return store;
}

std::unique_ptr<KvStore> KvStore::open_read_only(const std::string& path, std::string* error) {
  std::string why;
  std::unique_ptr<KvStore> store = open_sqlite(path, SQLITE_OPEN_READONLY, &why);
  if (!store || !store->prepare_statements()) {
    // A store kept in WAL mode needs a side file to be read, which a folder
    // that refuses writes cannot hold. What the last clean close left in the
    // file itself is still readable.
    store = open_sqlite(immutable_uri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &why);
    if (store && !store->prepare_statements()) {
      why = store->last_error_;
      store.reset();
    }
  }
  if (store && !store->sound()) {
    why = "the file is damaged";
    store.reset();
  }
  if (!store) {
    if (error) *error = path + ": " + why;
    return nullptr;
  }
  store->read_only_ = true;
  return store;
}

bool KvStore::sound() const {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_.get(), "PRAGMA quick_check", -1, &raw, nullptr) != SQLITE_OK)
    return false;
  Statement check(raw);
  return sqlite3_step(raw) == SQLITE_ROW && column_text(raw, 0) == "ok";
}

void KvStore::report_failure(const std::string& why) const {
  if (failure_handler_) failure_handler_(why);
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
  if (read_only_) {
    last_error_ = "the store is open for reading only";
    return;
  }
  // Without its transaction a batch's changes would each commit on their
  // own, and a crash could then leave half a save.
  if (batch_depth_ > 0 && transaction_lost()) {
    // The first failure is the one worth telling.
    if (last_error_.empty()) last_error_ = "the open batch failed earlier; its changes are refused";
    return;
  }
  if (sqlite3_step(statement) == SQLITE_DONE) {
    last_error_.clear();
    return;
  }
  last_error_ = sqlite3_errmsg(db_.get());
  // A batch is all or nothing, so one lost change fails all of it. Some
  // failures (a full disk, an I/O error) also make SQLite undo the whole
  // transaction already.
  if (batch_depth_ > 0)
    batch_failed_ = true;
  else
    report_failure(last_error_);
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
  KeyLookup lookup(select_.get(), key, failure_handler_);
  return lookup.holds(0, SQLITE_INTEGER) ? sqlite3_column_int(lookup.row(), 0) : default_value;
}

std::string KvStore::get_string(const std::string& key, const std::string& default_value) const {
  KeyLookup lookup(select_.get(), key, failure_handler_);
  return lookup.holds(1, SQLITE_TEXT) ? column_text(lookup.row(), 1) : default_value;
}

bool KvStore::has(const std::string& key) const {
  return KeyLookup(select_.get(), key, failure_handler_).found();
}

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
    store_.last_error_.clear();
    if (store_.read_only_) {
      store_.last_error_ = "the store is open for reading only";
      store_.batch_failed_ = true;
      return;
    }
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
    const bool outer = outermost();
    roll_back();
    if (outer && !store_.read_only_) store_.report_failure(store_.last_error_);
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
