// The parts of the prerequisites module and the builder that composes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/ISystemBuilder.h"
#include "services/content/prerequisites/Prerequisites.h"

namespace VantrelModules::Prerequisites {

// Holds providers strongly and in registration order, which is the order ResolveAllProviders joins
// their lists in.
class PrerequisiteProviderRepository {
public:
    // The same provider twice is asked twice.
    void Register(std::shared_ptr<IPrerequisitesProvider> provider) { providers.push_back(std::move(provider)); }
    // The live list, not a copy: a Register call can invalidate iterators over it.
    const std::vector<std::shared_ptr<IPrerequisitesProvider>>& GetAll() const { return providers; }

private:
    std::vector<std::shared_ptr<IPrerequisitesProvider>> providers;
};

// The identifiers being resolved, one entry per walk that resolves them.
class ResolvingState {
public:
    // Compares identifiers only, so prerequisites of different classes with equal identifiers
    // count as the same thing here.
    bool IsResolving(const IPrerequisite& prerequisite) const;
    void ResolvingStarted(const PrerequisiteList& prerequisites);
    // Must be given the list that ResolvingStarted was given, so that each entry added is taken
    // out again.
    void ResolvingEnded(const PrerequisiteList& prerequisites);

private:
    // A vector rather than a set, because repeated identifiers must each keep their own entry.
    std::vector<std::string> prerequisiteIdsBeingResolved;
};

// Forwards the question to the resolver of the prerequisite's exact class. The lookup is made on
// each call, so registrations made after construction count.
class CompositeResolvedState final : public IResolvedState {
public:
    explicit CompositeResolvedState(std::shared_ptr<Repository<IResolvedState>> repository) : repository(std::move(repository)) {}
    bool IsResolved(const PrerequisitePtr& prerequisite) override { return repository->Get(*prerequisite).IsResolved(prerequisite); }

private:
    std::shared_ptr<Repository<IResolvedState>> repository;
};

// Picks the resolver for the prerequisite's exact class and hands it the whole job, callback and
// result included, so the walk needs no knowledge of classes.
class CompositeResolver final : public IResolver {
public:
    explicit CompositeResolver(std::shared_ptr<Repository<IResolver>> repository) : repository(std::move(repository)) {}
    [[nodiscard]] Fibers::Coroutine Resolve(PrerequisitePtr prerequisite, ProgressCallback onProgress,
                                            Fibers::EnumeratorResult<bool> result) override;

private:
    std::shared_ptr<Repository<IResolver>> repository;
};

// Answers for a whole list by asking the resolvers afresh each time; nothing is cached, so the
// answer can change between calls.
class PrerequisitesState {
public:
    explicit PrerequisitesState(std::shared_ptr<Repository<IResolvedState>> repository) : repository(std::move(repository)) {}
    bool ArePrerequisitesResolved(const PrerequisiteList& prerequisites) const;

private:
    std::shared_ptr<Repository<IResolvedState>> repository;
};

// Combines the live resolved state with the last value each resolver reported. Values are keyed by
// identifier alone, so classes that share an identifier share a value.
class ResolverProgress {
public:
    explicit ResolverProgress(std::shared_ptr<PrerequisitesState> state) : state(std::move(state)) {}
    void UpdateProgressForPrerequisite(const IPrerequisite& prerequisite, float progress);
    float GetProgressForPrerequisite(const PrerequisitePtr& prerequisite) const;
    float GetProgressForPrerequisites(const PrerequisiteList& prerequisites) const;

private:
    std::map<std::string, float> progressDictionary;  // last value reported, never cleared
    std::shared_ptr<PrerequisitesState> state;
};

// Per class in order of first appearance, the first prerequisite of each identifier.
PrerequisiteList GetUniquePrerequisites(const PrerequisiteList& prerequisites);

// Runs the walks. Walks know of each other only through the shared ResolvingState, so they must go
// through the same instance to skip each other's work.
class PrerequisitesResolver {
public:
    PrerequisitesResolver(std::shared_ptr<CompositeResolver> resolver, std::shared_ptr<ResolvingState> resolvingState,
                          std::shared_ptr<CompositeResolvedState> resolvedState, std::shared_ptr<ResolverProgress> progress)
        : resolver(std::move(resolver)), resolvingState(std::move(resolvingState)), resolvedState(std::move(resolvedState)),
          progress(std::move(progress)) {}
    // Neither queued nor serialised: a walk skips what another is resolving, without waiting.
    [[nodiscard]] Fibers::Coroutine ResolvePrerequisites(PrerequisiteList prerequisites);

private:
    // Drops what is being resolved or already resolved, keeping the order of the rest; it marks
    // nothing itself.
    PrerequisiteList GetPrerequisitesToBeResolved(const PrerequisiteList& prerequisites);

    std::shared_ptr<CompositeResolver> resolver;
    std::shared_ptr<ResolvingState> resolvingState;
    std::shared_ptr<CompositeResolvedState> resolvedState;
    std::shared_ptr<ResolverProgress> progress;
};

// Owns the registries and the parts built on them, and mostly forwards to those parts. Its
// coroutines use its members, hence the rule that it outlives them.
class PrerequisitesFacade final : public IPrerequisites {
public:
    PrerequisitesFacade();
    bool ArePrerequisitesResolved(const PrerequisiteList& prerequisites) override;
    float GetProgressForPrerequisites(const PrerequisiteList& prerequisites) override;
    [[nodiscard]] Fibers::Coroutine ResolvePrerequisites(PrerequisiteList prerequisites) override;
    [[nodiscard]] Fibers::Coroutine ResolveAllProviders() override;
    void RegisterProvider(std::shared_ptr<IPrerequisitesProvider> provider) override;
    // Declaring this overload hides the base's template of the same name; the using declaration
    // below brings back RegisterResolver<P>(resolver).
    void RegisterResolver(std::shared_ptr<IPrerequisiteResolver> resolver, std::type_index prerequisiteType) override;
    using IPrerequisites::RegisterResolver;

private:
    std::shared_ptr<Repository<IResolvedState>> resolvedStateRegistry;
    std::shared_ptr<Repository<IResolver>> resolverRegistry;
    std::shared_ptr<PrerequisiteProviderRepository> prerequisiteProviderRepository;
    std::shared_ptr<PrerequisitesState> prerequisitesState;
    std::shared_ptr<ResolverProgress> resolverProgress;
    std::shared_ptr<PrerequisitesResolver> prerequisitesResolver;
};

// Carries the facade to its users as an interface pointer, which is null until the builder fills
// it.
class PrerequisitesSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Prerequisites.PrerequisitesSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<IPrerequisites> prerequisites;
};

// Needs nothing injected, hence the empty constructor in Describe. Build returns the same system
// as BuildSystem, typed as the base interface.
class PrerequisitesSystemBuilder final : public Foundation::SystemBuilderFor<PrerequisitesSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Prerequisites.PrerequisitesSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<PrerequisitesSystem> BuildSystem() const;
};

}  // namespace VantrelModules::Prerequisites
