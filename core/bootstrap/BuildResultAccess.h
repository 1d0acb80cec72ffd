// Reading build results by type and publishing them in the manager repository.
#pragma once

#include <memory>

#include "core/bootstrap/ManagerRepository.h"

namespace VantrelModules::Foundation {

// The result under exactly `type`; throws std::runtime_error
// "Could not find build result of type {full name}" when there is none.
const core::reflection::Value& GetBuildResultValue(const Bootstrapping::BuildResultTable& buildResults,
                                                   const core::reflection::TypeInfo* type);

// The result under exactly T, cast to T (a null result stays null).
template <class T> std::shared_ptr<T> GetBuildResult(const Bootstrapping::BuildResultTable& buildResults) {
    return GetBuildResultValue(buildResults, core::reflection::TypeOf<T>()).template As<std::shared_ptr<T>>();
}

// The result under `type`, else the single result whose key can stand for it (a class
// implementing it); throws when none or several do.
const core::reflection::Value& GetBuildResultStandingFor(const Bootstrapping::BuildResultTable& buildResults, const core::reflection::TypeInfo* type);
template <class T> std::shared_ptr<T> GetBuildResultStandingFor(const Bootstrapping::BuildResultTable& buildResults) {
    return GetBuildResultStandingFor(buildResults, core::reflection::TypeOf<T>()).template As<std::shared_ptr<T>>();
}

// Publishes the result under `type` (else the single result whose key can stand for it)
// in the manager repository under `type` and under the value's run-time class. Throws
// when no result or several match, and on a duplicate registration.
void RegisterInRepository(const Bootstrapping::BuildResultTable& buildResults, const core::reflection::TypeInfo* type);

template <class T> void RegisterInRepository(const Bootstrapping::BuildResultTable& buildResults) {
    RegisterInRepository(buildResults, core::reflection::TypeOf<T>());
}

} // namespace VantrelModules::Foundation
