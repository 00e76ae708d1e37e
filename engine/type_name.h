#pragma once

#include <string>
#include <typeinfo>

namespace zorvik::engine {

// The readable, namespace-qualified name of a type, for log lines.
std::string TypeName(const std::type_info& type);

}  // namespace zorvik::engine
