#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drive/drive_client.h"
#include "drive/game_server_process.h"
#include "support/temp_dir.h"

namespace zorvik::testing {

inline constexpr const char* kFirstDay = "2026-12-23 10:00:00";

// One test's game server and phone: every session plays against that server and keeps its
// records in the same folder, as a phone does from one launch to the next.
class DriveSuite : public ::testing::Test {
 protected:
  std::unique_ptr<DriveClient> Launch(const std::string& clock = kFirstDay) {
    return std::make_unique<DriveClient>(
        std::vector<std::string>{"--server", Server.Url(), "--data-dir",
                                 (Dir.Path() / "phone").string(), "--clock", clock, "--seed", "7"});
  }

  TempDir Dir;
  GameServerProcess Server{Dir.Path() / "server"};
};

}  // namespace zorvik::testing
