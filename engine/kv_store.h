#pragma once
// The game's key-value store: the player's settings, progress and one-time
// flags, kept in a SQLite file in the user's data folder.
//
// Why SQLite and not a file of our own: every change must survive the game
// being killed at any moment (phones do it all the time), and a save of a few
// hundred keys must still take only milliseconds. SQLite in WAL mode gives
// both: each change outside a batch is one durable transaction, and a batch
// writes all of its changes in one transaction, so after a crash it is there
// entirely or not at all.
//
// Not thread-safe: one store is used from one thread.

#include <functional>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// A flat map from text keys to ints or strings. A key holds one of the two
// kinds; reading it as the other kind gives the default. A change outside a
// batch is durable when the call returns; a failed change leaves the store as
// it was and is told by last_error() and the failure handler.
class KvStore {
 public:
  class Batch;

  // Why open() gave no store.
  enum class OpenFault {
    none,
    damaged,       // the file is not a sound database (or not a file at all)
    not_writable,  // readable, perhaps, but the file or its folder refuses writes
    unusable,      // anything else: the folder cannot be made, ...
  };

  // Opens the store at `path` for reading and writing, creating the file and
  // its folder when missing, and checks the file's consistency. nullptr when
  // it cannot; `error` then says why and `fault` what kind of trouble it is.
  static std::unique_ptr<KvStore> open(const std::string& path, std::string* error = nullptr,
                                       OpenFault* fault = nullptr);
  // Opens an existing, sound store only to read it, also in a folder where
  // SQLite cannot keep its side files. Every change is refused (last_error()
  // says so, the failure handler is not called: the caller knows).
  static std::unique_ptr<KvStore> open_read_only(const std::string& path,
                                                 std::string* error = nullptr);

  ~KvStore();
  KvStore(const KvStore&) = delete;
  KvStore& operator=(const KvStore&) = delete;

  // Stores an int under the key, replacing whatever it held.
  void set_int(const std::string& key, int value);
  // The int under the key; `default_value` when the key is missing or holds a string.
  int get_int(const std::string& key, int default_value = 0) const;
  // Stores a string under the key, replacing whatever it held.
  void set_string(const std::string& key, const std::string& value);
  // The string under the key; `default_value` when the key is missing or holds an int.
  std::string get_string(const std::string& key, const std::string& default_value = "") const;
  // True when the key holds a value of either kind.
  bool has(const std::string& key) const;
  // Removes the key; nothing happens when it is missing.
  void delete_key(const std::string& key);
  // Removes every key.
  void delete_all();

  // Starts a batch: the changes made until its commit() become durable
  // together. See Batch.
  Batch batch();

  // SQLite's own consistency check of the file: "ok" when it is sound.
  std::string integrity_check() const;
  // Why the latest change (set, delete or commit) failed; empty when it succeeded.
  const std::string& last_error() const { return last_error_; }
  bool read_only() const { return read_only_; }

  // Called with the reason whenever a change outside a batch, a batch's final
  // commit or a read fails, so that no lost save goes unnoticed. Changes
  // inside a batch report through its commit.
  void set_failure_handler(std::function<void(const std::string& why)> handler) {
    failure_handler_ = std::move(handler);
  }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  explicit KvStore(sqlite3* db);
  static std::unique_ptr<KvStore> open_sqlite(const std::string& name, int flags,
                                              std::string* error);
  bool prepare_statements();
  bool sound() const;
  void report_failure(const std::string& why) const;
  bool execute(const char* sql);
  void run_write(sqlite3_stmt* statement);
  bool transaction_lost() const;

  // Declared first so that it closes after the statements are finalized.
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  Statement select_;
  Statement put_;
  Statement delete_key_;
  Statement delete_all_;
  int batch_depth_ = 0;
  // The open batch could not start, or a failure undid its transaction: every
  // change is refused until the outermost batch ends.
  bool batch_failed_ = false;
  bool read_only_ = false;
  std::string last_error_;
  std::function<void(const std::string&)> failure_handler_;
};

// A group of changes written as one transaction. Created by KvStore::batch();
// commit() makes all of them durable at once, and a batch destroyed without
// commit() undoes them, so an interrupted save leaves the old values. A batch
// started while another is open joins it: its commit() keeps its changes
// inside the outer batch (they become durable with the outer commit), and
// dropping it undoes only its own changes. Batches end in the reverse order
// they were started, and never outlive their store.
class KvStore::Batch {
 public:
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // Ends the batch keeping its changes; false when they could not be written
  // (they are then undone) or the batch had already ended.
  bool commit();

 private:
  friend class KvStore;
  explicit Batch(KvStore& store);
  bool outermost() const { return level_ == 1; }
  void roll_back();

  KvStore& store_;
  int level_ = 0;  // nesting level of this batch while it is open, else 0
};

}  // namespace eng
