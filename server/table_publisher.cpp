/*
 * Publishes a checked content folder to the store as one JSON bundle under a version number. One
 * entry point takes the version and audit flag from the caller; the other derives both from the
 * newest published version and skips an unchanged bundle. Problems with the input or a refused
 * version come back in Errors, with Published left false.
 */
#include "server/table_publisher.h"

#include "engine/json.h"
#include "server/table_folder.h"

namespace zorvik::server {

PublishResult PublishTableFolder(ServerStore& store, const std::filesystem::path& dir, int version,
                                 int audit, int64_t nowMs) {
  PublishResult result;
  result.Version = version;
  if (version < 1) {
    result.Errors.push_back("the version must be 1 or more");
    return result;
  }
  if (audit != 0 && audit != 1) {
    result.Errors.push_back("the audit flag must be 0 or 1");
    return result;
  }
  TableFolder folder = ValidateTableFolder(dir);
  if (!folder.Ok()) {
    result.Errors = std::move(folder.Errors);
    return result;
  }
  if (!store.PublishTables(version, kUpdateTypeConfig, audit, engine::ToJson(folder.Tables),
                           nowMs)) {
    // Read only after the refusal, to name the version in the way; 0 stands for none.
    auto newest = store.NewestVersion();
    result.Errors.push_back("version " + std::to_string(version) +
                            " is not newer than the published version " +
                            std::to_string(newest ? newest->Version : 0));
    return result;
  }
  result.Published = true;
  return result;
}

PublishResult PublishTableFolderIfChanged(ServerStore& store, const std::filesystem::path& dir,
                                          int64_t nowMs) {
  PublishResult result;
  TableFolder folder = ValidateTableFolder(dir);
  if (!folder.Ok()) {
    result.Errors = std::move(folder.Errors);
    return result;
  }
  std::string tablesJson = engine::ToJson(folder.Tables);
  auto newest = store.NewestVersion();
  if (newest && store.TablesJson(newest->Version) == tablesJson) {
    // Unchanged tables leave Published false with Errors empty, which is how a caller tells this
    // from a failure.
    result.Version = newest->Version;
    return result;
  }
  // With version 7 as the newest this tries 8 with 7's audit flag; an empty store starts at
  // version 1 with flag 0.
  result.Version = newest ? newest->Version + 1 : 1;
  int audit = newest ? newest->Audit : 0;
  result.Published =
      store.PublishTables(result.Version, kUpdateTypeConfig, audit, tablesJson, nowMs);
  // The number was chosen before the store was asked to publish, so a publish in between can take
  // it. Version then still holds the number that was tried.
  if (!result.Published) result.Errors.push_back("another publish came first; start again");
  return result;
}

}  // namespace zorvik::server
