// MissingDependencies: which parameters of each remaining composer cannot be supplied.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/bootstrap/BootstrapException.h"
#include "core/bootstrap/DependencyToInstanceMapper.h"

namespace VantrelModules::Bootstrapping {

class IMissingDependencies {
public:
    virtual ~IMissingDependencies() = default;
    // In list order; types that lack nothing are skipped.
    virtual std::vector<ComposerInfo> GetComposersWithMissingDependencies(std::span<const TypeRef> composerTypes) const = 0;
};

// Answers with the composition's own resolution rules, so an ambiguity fails here too.
class MissingDependencies : public IMissingDependencies {
public:
    explicit MissingDependencies(std::shared_ptr<IDependencyToInstanceMapper> mapper) : mapper_(std::move(mapper)) {}
    std::vector<ComposerInfo> GetComposersWithMissingDependencies(std::span<const TypeRef> composerTypes) const override;
    std::vector<TypeRef> GetMissingBuildResults(TypeRef composerType) const;

private:
    std::shared_ptr<IDependencyToInstanceMapper> mapper_;
};

} // namespace VantrelModules::Bootstrapping
