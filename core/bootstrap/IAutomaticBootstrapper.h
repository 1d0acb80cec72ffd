// IAutomaticBootstrapper: composes the listed composers by constructor injection.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/bootstrap/BuildResultTable.h"

namespace VantrelModules::Foundation {

class IAutomaticBootstrapper {
public:
    using TypeRef = Bootstrapping::BuildResultTable::TypeRef;
    using ProgressCallback = std::function<void(float)>;

    virtual ~IAutomaticBootstrapper() = default;
    // Runs the composition and returns the live build-result table (shared with the
    // bootstrapper). Throws BootstrapException when it cannot finish.
    virtual std::shared_ptr<Bootstrapping::BuildResultTable> Boot(const ProgressCallback& progress = {}) = 0;
    // Adds an object under its own run-time class, not under an interface it implements.
    virtual void AddBuildResult(const core::reflection::Value& object) = 0;
    virtual void AddBuildResults(std::span<const core::reflection::Value> objects) = 0;
    virtual std::shared_ptr<Bootstrapping::BuildResultTable> GetBuildResults() const = 0;
    virtual std::vector<TypeRef> GetOrderAfterBuild() const = 0;

    template <class T> void AddBuildResult(const std::shared_ptr<T>& object) {
        AddBuildResult(core::reflection::Value::From(object));
    }
};

} // namespace VantrelModules::Foundation
