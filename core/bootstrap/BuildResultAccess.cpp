// Build-result look-up and registration of build results as managers.
#include "core/bootstrap/BuildResultAccess.h"

#include <stdexcept>
#include <vector>

#include "core/bootstrap/ComposerUtilities.h"

namespace VantrelModules::Foundation {

using core::reflection::TypeInfo;
using core::reflection::Value;

const Value& GetBuildResultValue(const Bootstrapping::BuildResultTable& buildResults, const TypeInfo* type) {
    const Value* value = buildResults.Find(type);
    if (!value) throw std::runtime_error("Could not find build result of type " + type->fullName);
    return *value;
}

void RegisterInRepository(const Bootstrapping::BuildResultTable& buildResults, const TypeInfo* type) {
    const Value* value = buildResults.Find(type);
    if (!value) {
        std::vector<const Value*> candidates;
        for (const auto& [key, result] : buildResults) {
            if (Bootstrapping::ComposerUtilities::CanStandFor(key, type)) candidates.push_back(&result);
        }
        if (candidates.empty()) {
            throw std::runtime_error(type->fullName +
                                     " does not exist as a build result. Are you sure you are building all the "
                                     "required composers?");
        }
        if (candidates.size() > 1) {
            throw std::runtime_error(type->fullName +
                                     " has several build results. This is not allowed. Figure out why more than one "
                                     "build results exists for this type.");
        }
        value = candidates.front();
    }
    ManagerRepository::Register(*value, type);
    // A null result has no run-time class to be found under.
    if (!value->IsNull()) ManagerRepository::Register(*value, value->Type());
}

} // namespace VantrelModules::Foundation
