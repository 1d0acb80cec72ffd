// Producer matching with type overrides, and the builder-over-class tie-break.
#include "core/di/producers/ProducerMatchMaker.h"

#include "core/di/diagnostics/Errors.h"
#include "core/di/producers/ProducerKinds.h"
#include "core/di/producers/Producers.h"

namespace VantrelModules::DI {

std::shared_ptr<IProducer> ChooseBuilderOverClassWithNoAmbiguity::TryChoosingBestProducer(
    const std::vector<std::shared_ptr<IProducer>>& candidates) const {
    std::vector<std::shared_ptr<IProducer>> classes, others;
    for (const auto& candidate : candidates) (dynamic_cast<ClassProducer*>(candidate.get()) ? classes : others).push_back(candidate);
    if (others.size() == 1) return others.front();
    if (others.empty() && classes.size() == 1) return classes.front();
    return nullptr;
}

MatchResult ProducerMatchMaker::FindMatchingProducer(const ConsumingInjection& injection) {
    auto configuration = configurationQuery.TryGetSpecifiedType(injection);
    TypeRef searched = configuration ? configuration->specification->typeToUse : injection.parameter.Type;
    const auto& candidates = producers.FindProducers(searched);
    if (candidates.size() == 1) return MatchResult::Chosen(candidates.front(), std::move(configuration), false);
    if (candidates.size() > 1) {
        if (auto chosen = selectionStrategy->TryChoosingBestProducer(candidates)) return MatchResult::Chosen(std::move(chosen), std::move(configuration), true);
        return MatchResult::Failed(std::make_shared<AmbiguityError>(injection, candidates, resolveStack), std::move(configuration));
    }
    return MatchResult::Failed(std::make_shared<MissingCandidatesError>(injection, resolveStack), std::move(configuration));
}

} // namespace VantrelModules::DI
