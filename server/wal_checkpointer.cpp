#include "server/wal_checkpointer.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "engine/log.h"
#include "server/sqlite_db.h"

namespace zorvik::server {

WalCheckpointer::WalCheckpointer(std::string path, std::chrono::milliseconds period,
                                 int restartPages, std::function<void(int copiedPages)> restart)
    : _path(std::move(path)),
      _period(period),
      _restartPages(restartPages),
      _restart(std::move(restart)) {
  _thread = std::thread([this] { Loop(); });
}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  _thread.join();
}

void WalCheckpointer::Loop() {
  std::unique_ptr<SqliteDb> db;
  try {
    db = std::make_unique<SqliteDb>(_path, SqliteDb::Opening::ExistingOnly);
  } catch (const SqliteError& error) {
    engine::Log::Error(std::string("no background checkpoints: ") + error.what());
    return;
  }
  int databaseFile = open(_path.c_str(), O_RDONLY | O_CLOEXEC);
  bool again = false;
  int lastCopied = -1;
  std::unique_lock lock(_mutex);
  while (!_wake.wait_for(lock, again ? std::chrono::milliseconds(0) : _period,
                         [this] { return _stopping; })) {
    lock.unlock();
    again = false;
    try {
      // Passive: copies what it can without waiting for, or holding up, the writer.
      auto checkpoint = db->Prepare("PRAGMA wal_checkpoint(PASSIVE)");
      int walPages = 0, copiedPages = 0;
      if (checkpoint.Step()) {
        walPages = static_cast<int>(checkpoint.Int(1));
        copiedPages = static_cast<int>(checkpoint.Int(2));
      }
      checkpoint.Run();
      // A pass that cannot reach the end of a growing log leaves the database unflushed;
      // flushing it here keeps the flush at the writer's restart short.
      if (copiedPages != lastCopied && databaseFile >= 0) fdatasync(databaseFile);
      // While writes keep coming, each pass leaves what came during it; another pass at once
      // leaves less, unless this one got no further (the writer is idle, or a reader holds
      // the log), which would only spin.
      if (walPages > _restartPages) {
        again = copiedPages != lastCopied;
        _restart(copiedPages);
      }
      lastCopied = copiedPages;
    } catch (const SqliteError& error) {
      engine::Log::Error(std::string("checkpoint failed: ") + error.what());
    }
    lock.lock();
  }
  if (databaseFile >= 0) close(databaseFile);
}

}  // namespace zorvik::server
