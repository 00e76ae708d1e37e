/*
 * Locates the program's data relative to the running executable, taking the first candidate that
 * has a content directory.
 */
#include "engine/install_layout.h"

#include <system_error>
#include <vector>

namespace zorvik::engine {

std::string_view ProjectVersion() {
  return ZORVIK_VERSION;
}

std::filesystem::path DataFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without a readable /proc/self/exe the working directory serves instead.
  if (error) return std::filesystem::current_path(error);
  std::filesystem::path bin = exe.parent_path();
  const std::vector<std::filesystem::path> candidates = {bin / ZORVIK_DATA_FROM_BIN, bin,
                                                         bin.parent_path()};
  for (const auto& candidate : candidates)
    if (std::filesystem::is_directory(candidate / "content", error))
      return candidate.lexically_normal();
  // No candidate matched, so the installed location is returned even though no content directory
  // was found there.
  return candidates.front().lexically_normal();
}

}  // namespace zorvik::engine
