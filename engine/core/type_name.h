// Readable, namespace-qualified C++ type names for log lines and error messages.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// Demangled name of a type_info, e.g. "game::Observer".
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return DemangledName(typeid(T));
}

}  // namespace engine
