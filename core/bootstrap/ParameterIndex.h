// ParameterIndex: which occurrence of its type a constructor parameter is.
#pragma once

#include <cstddef>
#include <span>

#include "core/bootstrap/ComposerUtilities.h"

namespace VantrelModules::Bootstrapping {

class ParameterIndex {
public:
    // The number of parameters before `position` whose type is exactly the type at
    // `position`: 0 for the first parameter of a type, 1 for the second.
    std::size_t GetIndexForParameterOfType(std::span<const TypeRef> parameterTypes, std::size_t position) const;
};

} // namespace VantrelModules::Bootstrapping
