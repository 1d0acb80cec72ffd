// The error list of a resolution step.
#include "core/di/resolution/ResolveStep.h"

namespace VantrelModules::DI {

const std::vector<std::shared_ptr<Error>>& ResolveStep::Errors() const {
    if (!errorCache) {
        errorCache.emplace();
        if (construction) errorCache->insert(errorCache->end(), construction->errors.begin(), construction->errors.end());
        if (match && match->Error) errorCache->push_back(match->Error);
    }
    return *errorCache;
}

} // namespace VantrelModules::DI
