/*
 * Resolves prerequisites through resolvers looked up by exact class, and reports how far they have
 * got. The facade builds the parts around two shared registries, one answering whether a thing is
 * resolved and one doing the resolving. A walk filters its list, marks what is left as being
 * resolved, runs the resolvers in list order and then removes the marks. Progress callbacks fill a
 * table that progress queries read, though a resolved state overrides it. Resolvers must be
 * registered before a prerequisite of their class is queried or walked, since a failed lookup
 * throws.
 */
#include "services/content/prerequisites/PrerequisitesSystem.h"

#include "core/reflection/ClassBuilder.h"

#include <algorithm>
#include <cxxabi.h>

namespace VantrelModules::Prerequisites {

std::string PrerequisiteTypeName(std::type_index type) {
    int status = 0;
    // Returns a malloc'd buffer, or null on failure, when the raw type name is used instead. The
    // string copies the text before the buffer is freed.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const auto colons = name.rfind("::");
    // Keeps what follows the last "::", so "VantrelModules::Prerequisites::Prerequisite" gives
    // "Prerequisite".
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool ResolvingState::IsResolving(const IPrerequisite& prerequisite) const {
    return std::find(prerequisiteIdsBeingResolved.begin(), prerequisiteIdsBeingResolved.end(), prerequisite.GetIdentifier()) !=
           prerequisiteIdsBeingResolved.end();
}

void ResolvingState::ResolvingStarted(const PrerequisiteList& prerequisites) {
    for (const auto& prerequisite : prerequisites) prerequisiteIdsBeingResolved.push_back(prerequisite->GetIdentifier());
}

void ResolvingState::ResolvingEnded(const PrerequisiteList& prerequisites) {
    for (const auto& prerequisite : prerequisites) {
        const auto found = std::find(prerequisiteIdsBeingResolved.begin(), prerequisiteIdsBeingResolved.end(), prerequisite->GetIdentifier());
        // Erases one entry per listed prerequisite, not every match: if two entries hold the same
        // identifier, the other still marks it as being resolved.
        if (found != prerequisiteIdsBeingResolved.end()) prerequisiteIdsBeingResolved.erase(found);
    }
}

Fibers::Coroutine CompositeResolver::Resolve(PrerequisitePtr prerequisite, ProgressCallback onProgress, Fibers::EnumeratorResult<bool> result) {
    // Looked up before the pointer is moved into the call below, which leaves it empty.
    IResolver& registered = repository->Get(*prerequisite);
    co_yield registered.Resolve(std::move(prerequisite), std::move(onProgress), std::move(result));
}

bool PrerequisitesState::ArePrerequisitesResolved(const PrerequisiteList& prerequisites) const {
    // Stops at the first unresolved prerequisite, so a later one whose class has no resolver
    // throws only if all before it are resolved.
    return std::all_of(prerequisites.begin(), prerequisites.end(),
                       [this](const PrerequisitePtr& prerequisite) { return repository->Get(*prerequisite).IsResolved(prerequisite); });
}

void ResolverProgress::UpdateProgressForPrerequisite(const IPrerequisite& prerequisite, float value) {
    progressDictionary[prerequisite.GetIdentifier()] = value;
}

float ResolverProgress::GetProgressForPrerequisite(const PrerequisitePtr& prerequisite) const {
    // The resolved state wins over the table, so a resolver that never reports still ends at 1. An
    // unresolved prerequisite with no report counts as 0.
    if (state->ArePrerequisitesResolved({prerequisite})) return 1.0f;
    const auto found = progressDictionary.find(prerequisite->GetIdentifier());
    return found == progressDictionary.end() ? 0.0f : found->second;
}

float ResolverProgress::GetProgressForPrerequisites(const PrerequisiteList& prerequisites) const {
    // Also catches the empty list, which would otherwise divide by zero below.
    if (state->ArePrerequisitesResolved(prerequisites)) return 1.0f;
    const float weight = 1.0f / static_cast<float>(prerequisites.size());
    float sum = 0.0f;
    // Each prerequisite weighs the same. With four, one resolved, one at 0.5 and two unreported,
    // the sum is 0.25 + 0.125 + 0 + 0 = 0.375.
    for (const auto& prerequisite : prerequisites) sum += weight * GetProgressForPrerequisite(prerequisite);
    return sum;
}

PrerequisiteList GetUniquePrerequisites(const PrerequisiteList& prerequisites) {
    // The map sorts by type, so first appearances are recorded separately. For classes A and B,
    // the input B(x), A(x), B(y), B(x) gives B(x), B(y), A(x): the identifier x survives once in
    // each class.
    std::vector<std::type_index> order;
    std::map<std::type_index, PrerequisiteList> groups;
    for (const auto& prerequisite : prerequisites) {
        const auto type = PrerequisiteType(*prerequisite);
        auto [group, added] = groups.try_emplace(type);
        if (added) order.push_back(type);
        const std::string id = prerequisite->GetIdentifier();
        const bool seen = std::any_of(group->second.begin(), group->second.end(),
                                      [&id](const PrerequisitePtr& kept) { return kept->GetIdentifier() == id; });
        if (!seen) group->second.push_back(prerequisite);
    }
    PrerequisiteList unique;
    for (const auto& type : order) unique.insert(unique.end(), groups[type].begin(), groups[type].end());
    return unique;
}

PrerequisiteList PrerequisitesResolver::GetPrerequisitesToBeResolved(const PrerequisiteList& prerequisites) {
    // The whole list is filtered before anything is marked, so a repeated prerequisite passes each time.
    PrerequisiteList kept;
    // The identifier check comes first, so a resolver is not asked about something another walk is
    // already resolving.
    for (const auto& prerequisite : prerequisites)
        if (!resolvingState->IsResolving(*prerequisite) && !resolvedState->IsResolved(prerequisite)) kept.push_back(prerequisite);
    return kept;
}

Fibers::Coroutine PrerequisitesResolver::ResolvePrerequisites(PrerequisiteList prerequisites) {
    const PrerequisiteList kept = GetPrerequisitesToBeResolved(prerequisites);
    // The whole list is marked before the first resolver runs, so a walk started meanwhile also
    // skips the items still waiting their turn here.
    resolvingState->ResolvingStarted(kept);
    for (const auto& prerequisite : kept) {
        // A failed resolver leaves its prerequisite unresolved; the walk goes on.
        Fibers::EnumeratorResult<bool> result;
        // Holds shared pointers to the table and the prerequisite, so the callback does not depend
        // on this walk's locals staying alive.
        auto onProgress = [progress = progress, prerequisite](float value) { progress->UpdateProgressForPrerequisite(*prerequisite, value); };
        auto step = resolver->Resolve(prerequisite, std::move(onProgress), result);
        co_yield std::move(step);
    }
    resolvingState->ResolvingEnded(kept);
}

PrerequisitesFacade::PrerequisitesFacade()
    : resolvedStateRegistry(std::make_shared<Repository<IResolvedState>>("IResolvedState")),
      resolverRegistry(std::make_shared<Repository<IResolver>>("IResolver")),
      prerequisiteProviderRepository(std::make_shared<PrerequisiteProviderRepository>()) {
    // Every part gets the same registry objects, so a resolver registered later is visible to all
    // of them without rewiring.
    auto resolvingState = std::make_shared<ResolvingState>();
    auto resolvedState = std::make_shared<CompositeResolvedState>(resolvedStateRegistry);
    prerequisitesState = std::make_shared<PrerequisitesState>(resolvedStateRegistry);
    resolverProgress = std::make_shared<ResolverProgress>(prerequisitesState);
    prerequisitesResolver = std::make_shared<PrerequisitesResolver>(std::make_shared<CompositeResolver>(resolverRegistry), resolvingState,
                                                                    resolvedState, resolverProgress);
}

bool PrerequisitesFacade::ArePrerequisitesResolved(const PrerequisiteList& prerequisites) {
    return prerequisitesState->ArePrerequisitesResolved(prerequisites);
}

float PrerequisitesFacade::GetProgressForPrerequisites(const PrerequisiteList& prerequisites) {
    return resolverProgress->GetProgressForPrerequisites(prerequisites);
}

Fibers::Coroutine PrerequisitesFacade::ResolvePrerequisites(PrerequisiteList prerequisites) {
    auto walk = prerequisitesResolver->ResolvePrerequisites(std::move(prerequisites));
    co_yield std::move(walk);
}

Fibers::Coroutine PrerequisitesFacade::ResolveAllProviders() {
    // Providers are asked when the walk starts, not when it is made.
    PrerequisiteList all;
    for (const auto& provider : prerequisiteProviderRepository->GetAll()) {
        PrerequisiteList listed = provider->GetAllPrerequisites();
        all.insert(all.end(), listed.begin(), listed.end());
    }
    // Providers may list the same thing, and the walk's own filter lets repeats through, so they
    // are removed here.
    auto walk = prerequisitesResolver->ResolvePrerequisites(GetUniquePrerequisites(all));
    co_yield std::move(walk);
}

void PrerequisitesFacade::RegisterProvider(std::shared_ptr<IPrerequisitesProvider> provider) {
    prerequisiteProviderRepository->Register(std::move(provider));
}

void PrerequisitesFacade::RegisterResolver(std::shared_ptr<IPrerequisiteResolver> resolver, std::type_index prerequisiteType) {
    // Resolved state first: a duplicate raises there and the resolver registry stays untouched.
    resolvedStateRegistry->RegisterForType(resolver, prerequisiteType);
    // The same resolver object goes into both registries, once for each of its two interfaces.
    resolverRegistry->RegisterForType(resolver, prerequisiteType);
}

std::shared_ptr<PrerequisitesSystem> PrerequisitesSystemBuilder::BuildSystem() const {
    auto system = std::make_shared<PrerequisitesSystem>();
    // Each build gives a new facade with empty registries; providers and resolvers are registered
    // afterwards.
    system->prerequisites = std::make_shared<PrerequisitesFacade>();
    return system;
}

void PrerequisitesSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<PrerequisitesSystem>().Implements<Foundation::ISystem>().Field("prerequisites", &PrerequisitesSystem::prerequisites);
}

void PrerequisitesSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<PrerequisitesSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::Prerequisites
