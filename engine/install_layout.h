#pragma once

#include <filesystem>
#include <string_view>

namespace zorvik::engine {

// The project's version (the VERSION file at the top of the sources).
std::string_view ProjectVersion();

// The folder holding content/ and scripts/ for this program: <exe dir>/../share/zorvik in an
// installed copy, else the folder of a build tree (which links them to the sources), else the
// folder above it (a build folder inside the source tree). The programs look nowhere else, so
// an installed copy never reads a source tree it happens to find.
std::filesystem::path DataFolder();

}  // namespace zorvik::engine
