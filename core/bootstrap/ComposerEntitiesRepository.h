// ComposerEntitiesRepository: the build results and the order in which composers were constructed.
#pragma once

#include <memory>
#include <vector>

#include "core/bootstrap/BuildResultTable.h"

namespace VantrelModules::Bootstrapping {

// The table is shared with whoever asks for it (the caller of Boot keeps it); the
// repository never releases a result.
class ComposerEntitiesRepository {
public:
    using TypeRef = BuildResultTable::TypeRef;

    ComposerEntitiesRepository() : buildResults(std::make_shared<BuildResultTable>()) {}

    void Add(TypeRef type, core::reflection::Value value) { buildResults->Add(type, std::move(value)); }
    // Offers every instance field, then every readable instance property, of the
    // instance's run-time class under its declared type, in declaration order.
    void AddBuildResultsFrom(const core::reflection::Value& instance);
    void KeepSystem(core::reflection::Value system) { buildResults->KeepSystem(std::move(system)); }
    bool HasResult(TypeRef type) const { return buildResults->Has(type); }
    const core::reflection::Value* GetBuildResult(TypeRef type) const { return buildResults->Find(type); }
    // The values whose key type can stand for `type`, in table order.
    std::vector<core::reflection::Value> GetBuildResultsAssignableFrom(TypeRef type) const;
    const std::shared_ptr<BuildResultTable>& GetAllBuildResults() const { return buildResults; }

    void AddToBuildOrder(TypeRef type) { buildOrder.push_back(type); }
    void ReserveBuildOrder(std::size_t more) { buildOrder.reserve(buildOrder.size() + more); }
    const std::vector<TypeRef>& GetBuildOrder() const { return buildOrder; }

private:
    std::shared_ptr<BuildResultTable> buildResults;
    std::vector<TypeRef> buildOrder;
};

} // namespace VantrelModules::Bootstrapping
