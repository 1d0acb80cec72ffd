// Prerequisites: things that must be on the device before some content shows, resolved on fibers
// one at a time by the resolver registered for their exact class, with a combined progress.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"

namespace VantrelModules::Prerequisites {

class IPrerequisite {
public:
    virtual ~IPrerequisite() = default;
    // Equal identifiers (ordinal comparison) denote the same thing; empty means none.
    virtual std::string GetIdentifier() const = 0;
};

class Prerequisite : public IPrerequisite {
public:
    explicit Prerequisite(std::string identifier) : identifier(std::move(identifier)) {}
    std::string GetIdentifier() const override { return identifier; }

private:
    std::string identifier;
};

using PrerequisitePtr = std::shared_ptr<IPrerequisite>;
using PrerequisiteList = std::vector<PrerequisitePtr>;
using ProgressCallback = std::function<void(float)>;

// The concrete class of a prerequisite, the key of every lookup; a derived class is not its base.
inline std::type_index PrerequisiteType(const IPrerequisite& prerequisite) { return std::type_index(typeid(prerequisite)); }
// The unqualified class name, as errors show it.
std::string PrerequisiteTypeName(std::type_index type);

class IPrerequisitesProvider {
public:
    virtual ~IPrerequisitesProvider() = default;
    virtual PrerequisiteList GetAllPrerequisites() = 0;
};

class IResolver {
public:
    virtual ~IResolver() = default;
    // The resolver must outlive the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Resolve(PrerequisitePtr prerequisite, ProgressCallback onProgress,
                                                    Fibers::EnumeratorResult<bool> result) = 0;
};

class IResolvedState {
public:
    virtual ~IResolvedState() = default;
    virtual bool IsResolved(const PrerequisitePtr& prerequisite) = 0;
};

class IPrerequisiteResolver : public IResolver, public IResolvedState {};

// Entries by exact prerequisite class; `role` names T in the error for a missing entry.
template <class T>
class Repository {
public:
    explicit Repository(std::string role) : role(std::move(role)) {}

    // Throws std::invalid_argument when the type already has an entry, which is then kept.
    void RegisterForType(std::shared_ptr<T> registrant, std::type_index prerequisiteType) {
        if (resolvers.contains(prerequisiteType))
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        PrerequisiteTypeName(prerequisiteType));
        resolvers.emplace(prerequisiteType, std::move(registrant));
    }
    // Throws std::runtime_error when nothing is registered for the prerequisite's class.
    T& Get(const IPrerequisite& prerequisite) const {
        const auto found = resolvers.find(PrerequisiteType(prerequisite));
        if (found == resolvers.end())
            throw std::runtime_error("No " + role + " has been registered for prerequisite type " +
                                     PrerequisiteTypeName(PrerequisiteType(prerequisite)));
        return *found->second;
    }

private:
    std::string role;
    std::map<std::type_index, std::shared_ptr<T>> resolvers;
};

class IPrerequisites {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Prerequisites.IPrerequisites";
    virtual ~IPrerequisites() = default;
    // True for an empty sequence. Throws for a prerequisite whose class has no resolver.
    virtual bool ArePrerequisitesResolved(const PrerequisiteList& prerequisites) = 0;
    // 0..1; 1 for an empty or resolved sequence.
    virtual float GetProgressForPrerequisites(const PrerequisiteList& prerequisites) = 0;
    // The system must outlive both walks.
    [[nodiscard]] virtual Fibers::Coroutine ResolvePrerequisites(PrerequisiteList prerequisites) = 0;
    [[nodiscard]] virtual Fibers::Coroutine ResolveAllProviders() = 0;
    virtual void RegisterProvider(std::shared_ptr<IPrerequisitesProvider> provider) = 0;
    // Throws std::invalid_argument for a second resolver of one class; the first stays.
    virtual void RegisterResolver(std::shared_ptr<IPrerequisiteResolver> resolver, std::type_index prerequisiteType) = 0;

    template <class P>
    void RegisterResolver(std::shared_ptr<IPrerequisiteResolver> resolver) {
        RegisterResolver(std::move(resolver), std::type_index(typeid(P)));
    }
};

}  // namespace VantrelModules::Prerequisites
