// The composer list and its admission check.
#include "core/bootstrap/ComposerRepository.h"

#include <stdexcept>
#include <string>

namespace VantrelModules::Bootstrapping {

void ComposerRepository::AssertComposerType(TypeRef type) {
    if (!ComposerUtilities::IsComposerType(type)) {
        throw std::invalid_argument("Type " + (type ? type->name : std::string("null")) +
                                    " does not implement ISystemBuilder or ISystemComposer!");
    }
}

void ComposerRepository::AddComposerTypes(std::span<const TypeRef> types) {
    composerTypes.reserve(composerTypes.size() + types.size());
    for (TypeRef type : types) {
        AssertComposerType(type);
        composerTypes.push_back(type);
    }
}

} // namespace VantrelModules::Bootstrapping
