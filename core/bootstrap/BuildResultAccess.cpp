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

const Value& GetBuildResultStandingFor(const Bootstrapping::BuildResultTable& buildResults, const TypeInfo* type) {
    if (const Value* exact = buildResults.Find(type)) return *exact;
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
    return *candidates.front();
}

void RegisterInRepository(const Bootstrapping::BuildResultTable& buildResults, const TypeInfo* type) {
    const Value& value = GetBuildResultStandingFor(buildResults, type);
    ManagerRepository::Register(value, type);
    // A null result has no run-time class to be found under.
    if (!value.IsNull()) ManagerRepository::Register(value, value.Type());
}

} // namespace VantrelModules::Foundation
