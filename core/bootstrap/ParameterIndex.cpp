// Occurrence counting of constructor parameter types.
#include "core/bootstrap/ParameterIndex.h"

#include <algorithm>

namespace VantrelModules::Bootstrapping {

std::size_t ParameterIndex::GetIndexForParameterOfType(std::span<const TypeRef> parameterTypes,
                                                       std::size_t position) const {
    TypeRef type = parameterTypes[position];
    return static_cast<std::size_t>(
        std::count(parameterTypes.begin(), parameterTypes.begin() + static_cast<std::ptrdiff_t>(position), type));
}

} // namespace VantrelModules::Bootstrapping
