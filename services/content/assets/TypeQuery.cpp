/*
 * Makes a type's name readable through the C++ ABI demangler and falls back to the raw type_info
 * name; the unique_ptr frees the malloc'd buffer.
 */
#include "services/content/assets/TypeQuery.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace VantrelModules::Content::Assets {

std::string TypeQuery::FullName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace VantrelModules::Content::Assets
