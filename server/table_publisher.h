#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "server/server_store.h"

namespace zorvik::server {

struct PublishResult {
  bool Published = false;
  int Version = 0;
  std::vector<std::string> Errors;
};

// Checks the content folder and stores it as table version `version`, which must be newer
// than every version published so far. `audit` is the flag the version file carries.
PublishResult PublishTableFolder(ServerStore& store, const std::filesystem::path& dir, int version,
                                 int audit, int64_t nowMs);

// Publishes the folder as the next version when its tables differ from the newest published
// ones (keeping that version's audit flag); nothing is published when they are the same.
PublishResult PublishTableFolderIfChanged(ServerStore& store, const std::filesystem::path& dir,
                                          int64_t nowMs);

}  // namespace zorvik::server
