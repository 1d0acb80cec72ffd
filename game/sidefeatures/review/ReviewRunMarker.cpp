/*
 * Lets one marker pass a single run to the review manager, however often the map settles, and
 * registers the review types for reflection.
 */
#include "game/sidefeatures/review/ReviewRunMarker.h"

#include "core/reflection/Registry.h"
#include "game/sidefeatures/review/ReviewConfig.h"
#include "game/sidefeatures/review/ReviewManager.h"

#include <stdexcept>

namespace VantrelModules::Review {

ReviewRunMarker::ReviewRunMarker(std::shared_ptr<ReviewManagerBase> manager) : manager(std::move(manager)) {
    if (!this->manager) throw std::invalid_argument("ReviewRunMarker needs the review manager");
}

Fibers::Coroutine ReviewRunMarker::OnMapSettled() {
    if (marked) return {};
    // Set before the routine is handed out, so a call during an open prompt gets an empty routine
    // too.
    marked = true;
    return manager->MarkRun(nullptr);
}

void RegisterReviewTypes(core::reflection::Registry& registry) {
    ReviewConfig::Describe(registry);
    registry.Class<ReviewManager>();
}

}  // namespace VantrelModules::Review
