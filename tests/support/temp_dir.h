/*
 * Gives a test its own randomly named folder, created on construction and removed with its
 * contents on destruction.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace zorvik::testing {

// A folder under the system temp dir that is removed with the object.
class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    _path = std::filesystem::temp_directory_path() /
            ("zorvik-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(_path);
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path Write(const std::string& relative, const std::string& text) const {
    auto file = _path / relative;
    // `relative` may name subfolders, and ofstream does not create them.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  std::filesystem::path _path;
};

}  // namespace zorvik::testing
