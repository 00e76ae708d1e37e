#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "server/sqlite_db.h"

namespace zorvik::server {

// Runs the writes of many threads on one connection and thread, committing the writes that
// queue up meanwhile together (a group commit). Each write is acknowledged only once the
// transaction that holds it is committed. A write that fails undoes its whole batch, which then
// runs again without it: cheaper than a savepoint around every write, as writes rarely fail.
// Writes may therefore run more than once before their commit, and must leave their result
// only in what they assign.
//
// The write-ahead log only starts over once a checkpoint has copied all of it while nothing
// was written, which a background checkpoint under steady load never sees. So the writer thread
// finishes a checkpoint itself between two batches when asked (right after a background pass,
// when little is left to copy) or when the log has grown far too long.
class WriteBatcher {
 public:
  explicit WriteBatcher(std::unique_ptr<SqliteDb> db);
  // Finishes the writes already queued.
  ~WriteBatcher();
  WriteBatcher(const WriteBatcher&) = delete;
  WriteBatcher& operator=(const WriteBatcher&) = delete;

  using Write = std::function<void(SqliteDb&)>;
  // Told on the writer thread once the write is committed, or why it is not; must not block.
  using Done = std::function<void(std::exception_ptr)>;

  // Runs `write` inside the next transaction and calls `done` once it is committed, with what
  // `write` threw or the failure of the commit.
  void Submit(Write write, Done done);

  // Runs `write` inside the next transaction and returns once it is committed. Rethrows what
  // `write` threw, or the failure of the commit.
  void Run(const Write& write);

  // Returns once every write submitted before has been told and its completion released.
  void Drain();

  // Run() for a write with a result.
  // Has the writer thread, after its next batch, finish the checkpoint that has copied
  // `copiedPages` of the log, if only a few pages are left to copy. Returns once the writer has
  // seen the request, or after `wait` if no batch came.
  void FinishCheckpoint(int copiedPages, std::chrono::milliseconds wait);

  template <class Result, class Op>
  Result RunWith(Op&& op) {
    std::optional<Result> result;
    Run([&](SqliteDb& db) { result.emplace(op(db)); });
    return std::move(*result);
  }

  // Submit() for a write with a result: `then(result, error)` on the writer thread.
  template <class Result, class Op, class Then>
  void SubmitWith(Op op, Then then) {
    auto result = std::make_shared<Result>();
    Submit([result, op = std::move(op)](SqliteDb& db) { *result = op(db); },
           [result, then = std::move(then)](std::exception_ptr error) {
             then(std::move(*result), error);
           });
  }

 private:
  struct Pending {
    Write Run;
    Done Told;
    std::exception_ptr Error;
  };

  void Loop();
  void RunBatch(std::vector<Pending*> batch);
  void CatchUpCheckpoint();

  std::unique_ptr<SqliteDb> _db;
  std::mutex _mutex;
  std::condition_variable _queued;
  std::deque<std::unique_ptr<Pending>> _queue;
  bool _stopping = false;
  std::optional<int> _checkpointCopiedPages;
  int64_t _checkpointsSeen = 0;
  std::condition_variable _checkpointSeen;
  std::thread _thread;
};

}  // namespace zorvik::server
