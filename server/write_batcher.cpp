#include "server/write_batcher.h"

#include <chrono>

#include "server/server_metrics.h"

namespace zorvik::server {

namespace {

// Writes that come while a batch commits wait for the next one, so batches grow with the load
// by themselves; this bounds the time the first write of a batch waits for the last.
constexpr size_t kMaxBatch = 256;
// Pages (of 4 KiB) of write-ahead log the writer copies itself when asked: few enough for a
// pause of little more than the two disk flushes a checkpoint takes.
constexpr int kMaxPagesLeft = 1024;
// Pages of write-ahead log past which the writer checkpoints unasked.
constexpr int kMaxWalPages = 131072;

}  // namespace

WriteBatcher::WriteBatcher(std::unique_ptr<SqliteDb> db) : _db(std::move(db)) {
  _db->TrackWalFrames();
  _thread = std::thread([this] { Loop(); });
}

WriteBatcher::~WriteBatcher() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _queued.notify_all();
  _checkpointSeen.notify_all();
  _thread.join();
}

void WriteBatcher::Submit(Write write, Done done) {
  auto pending = std::make_unique<Pending>();
  pending->Run = std::move(write);
  pending->Told = std::move(done);
  {
    std::lock_guard lock(_mutex);
    if (_stopping) throw SqliteError("the store is closing", 0);
    _queue.push_back(std::move(pending));
  }
  _queued.notify_one();
}

void WriteBatcher::Run(const Write& write) {
  // Each waiter has its own wake-up, so a commit wakes exactly the writes it holds.
  struct Waiter {
    std::mutex Mutex;
    std::condition_variable Committed;
    bool Done = false;
    std::exception_ptr Error;
  } waiter;
  Submit([&write](SqliteDb& db) { write(db); },
         [&waiter](std::exception_ptr error) {
           std::lock_guard lock(waiter.Mutex);
           waiter.Error = error;
           waiter.Done = true;
           waiter.Committed.notify_one();
         });
  std::unique_lock lock(waiter.Mutex);
  waiter.Committed.wait(lock, [&] { return waiter.Done; });
  if (waiter.Error) std::rethrow_exception(waiter.Error);
}

void WriteBatcher::Drain() {
  Run([](SqliteDb&) {});
}

void WriteBatcher::FinishCheckpoint(int copiedPages, std::chrono::milliseconds wait) {
  std::unique_lock lock(_mutex);
  int64_t seen = _checkpointsSeen;
  _checkpointCopiedPages = copiedPages;
  if (!_checkpointSeen.wait_for(lock, wait, [&] { return _stopping || _checkpointsSeen != seen; }))
    _checkpointCopiedPages.reset();
}

void WriteBatcher::Loop() {
  std::unique_lock lock(_mutex);
  while (true) {
    _queued.wait(lock, [this] { return _stopping || !_queue.empty(); });
    if (_queue.empty()) return;
    std::vector<std::unique_ptr<Pending>> batch;
    while (!_queue.empty() && batch.size() < kMaxBatch) {
      batch.push_back(std::move(_queue.front()));
      _queue.pop_front();
    }
    lock.unlock();
    std::vector<Pending*> writes;
    for (auto& pending : batch) writes.push_back(pending.get());
    RunBatch(std::move(writes));
    // Each completion is released right after it is told, so that once a later write is told,
    // nothing an earlier one held is still alive.
    for (auto& pending : batch) {
      pending->Told(pending->Error);
      pending.reset();
    }
    batch.clear();
    lock.lock();
    bool finish = _db->WalFrames() > kMaxWalPages;
    if (_checkpointCopiedPages) {
      // A log that started over since the request is shorter than what was copied of it.
      int left = _db->WalFrames() - *_checkpointCopiedPages;
      finish = finish || (left >= 0 && left <= kMaxPagesLeft);
      _checkpointCopiedPages.reset();
      ++_checkpointsSeen;
    }
    if (finish) {
      lock.unlock();
      CatchUpCheckpoint();
      lock.lock();
    }
    _checkpointSeen.notify_all();
  }
}

void WriteBatcher::CatchUpCheckpoint() {
  try {
    _db->Exec("PRAGMA wal_checkpoint(PASSIVE)");
  } catch (const SqliteError&) {
    // The background checkpoints go on; the next batch tries again.
  }
}

void WriteBatcher::RunBatch(std::vector<Pending*> batch) {
  while (!batch.empty()) {
    CommitTimer timer;
    try {
      _db->Prepare("BEGIN IMMEDIATE").Run();
    } catch (...) {
      for (Pending* pending : batch) pending->Error = std::current_exception();
      return;
    }
    auto failed = batch.end();
    for (auto pending = batch.begin(); pending != batch.end(); ++pending) {
      try {
        (*pending)->Run(*_db);
      } catch (...) {
        (*pending)->Error = std::current_exception();
        failed = pending;
        break;
      }
    }
    if (failed != batch.end()) {
      try {
        _db->Prepare("ROLLBACK").Run();
      } catch (const SqliteError&) {
        // The store ended the transaction itself.
      }
      batch.erase(failed);
      continue;
    }
    try {
      _db->Prepare("COMMIT").Run();
      timer.Committed();
    } catch (...) {
      std::exception_ptr failure = std::current_exception();
      try {
        _db->Prepare("ROLLBACK").Run();
      } catch (const SqliteError&) {
        // Nothing left to undo.
      }
      for (Pending* pending : batch) pending->Error = failure;
    }
    return;
  }
}

}  // namespace zorvik::server
