// ComposerRepository: the ordered list of composer types handed to the bootstrapper.
#pragma once

#include <span>
#include <vector>

#include "core/bootstrap/ComposerUtilities.h"

namespace VantrelModules::Bootstrapping {

class IComposerRepository {
public:
    virtual ~IComposerRepository() = default;
    virtual std::vector<TypeRef> ToList() const = 0;
    // Checks each type in turn and appends it; duplicates are kept. A type that is no
    // composer throws, leaving the types before it appended.
    virtual void AddComposerTypes(std::span<const TypeRef> types) = 0;
};

class ComposerRepository : public IComposerRepository {
public:
    std::vector<TypeRef> ToList() const override { return composerTypes; }
    void AddComposerTypes(std::span<const TypeRef> types) override;

    // Throws std::invalid_argument "Type {name} does not implement ISystemBuilder or ISystemComposer!".
    static void AssertComposerType(TypeRef type);

private:
    std::vector<TypeRef> composerTypes;
};

} // namespace VantrelModules::Bootstrapping
