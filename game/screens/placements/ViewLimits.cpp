// View limits, shown counts, the skippable check and the run state.
#include "game/screens/placements/ViewLimits.h"

#include <stdexcept>

namespace placements {

namespace {
// Turns the configured "below 1" into a real upper bound, so that callers can compare shown >=
// limit without a special case. 0 and -1 become kUnlimitedViews, 1 stays 1; a raw 0 would make 0
// >= 0 true and skip everything.
int LimitOrUnlimited(int viewLimit) { return viewLimit < 1 ? kUnlimitedViews : viewLimit; }
}  // namespace

// Null keeps this object's address. Both are static, and within one source file they are
// initialised in order of definition, so the identifier exists before Null is built.
const placements::PlacementIdentifier StateObject::NullStateIdentifier{"NullStateIdentifier"};
const StateObject StateObject::Null{"", &StateObject::NullStateIdentifier};

ViewLimitProvider::ViewLimitProvider(std::shared_ptr<IConfigPropertyGetter<PlacementConfigData>> propertyGetter)
    : propertyGetter(std::move(propertyGetter)) {}

// Asks the property getter on each call, unlike the category limit, which is cached.
int ViewLimitProvider::GetPlacementViewLimit(const PlacementIdentifier& placement) {
    std::shared_ptr<PlacementConfigData> data = propertyGetter->Get(placement.ID());
    return data ? LimitOrUnlimited(data->ViewLimit) : kUnlimitedViews;
}

// The first answer for a placement and category is kept for the life of this object, so later
// changes in the configuration do not alter it. The unlimited result for a placement without data
// is cached as well.
int ViewLimitProvider::GetCategoryViewLimit(const PlacementIdentifier& placement, PlacementCategory category) {
    auto key = std::make_pair(placement.ID(), category);
    if (auto cached = categoryViewLimitCache.find(key); cached != categoryViewLimitCache.end()) return cached->second;
    int limit = kUnlimitedViews;
    if (std::shared_ptr<PlacementConfigData> data = propertyGetter->Get(placement.ID())) {
        // Stays 0 when the category has no entry, which becomes unlimited below. When a category
        // is listed twice, the first entry counts.
        int configured = 0;
        for (const auto& entry : data->CategoryViewLimits) {
            if (entry.Category == category) {
                configured = entry.ViewLimit;
                break;
            }
        }
        limit = LimitOrUnlimited(configured);
    }
    categoryViewLimitCache.emplace(std::move(key), limit);
    return limit;
}

ViewLimitProviderWithOverrides::ViewLimitProviderWithOverrides(std::shared_ptr<IViewLimitProvider> provider)
    : provider(std::move(provider)) {}

int ViewLimitProviderWithOverrides::GetPlacementViewLimit(const PlacementIdentifier& placement) {
    return provider->GetPlacementViewLimit(placement);
}

int ViewLimitProviderWithOverrides::GetCategoryViewLimit(const PlacementIdentifier& placement, PlacementCategory category) {
    // An override is keyed by category alone, so it applies to every placement and the wrapped
    // provider is not asked, nor its cache filled.
    if (auto found = overrides.find(category); found != overrides.end()) return found->second;
    return provider->GetCategoryViewLimit(placement, category);
}

void ViewLimitProviderWithOverrides::SetOverrideCategoryViewLimit(PlacementCategory category, int viewLimit) {
    // The value is stored as given, without the conversion of values below 1. An override of 0
    // therefore blocks the category in the skippable check, since 0 >= 0, whereas a configured 0
    // means unlimited.
    overrides[category] = viewLimit;
}

void ViewLimitProviderWithOverrides::RemoveOverrideCategoryViewLimit(PlacementCategory category) { overrides.erase(category); }

ViewShownCount::ViewShownCount(std::shared_ptr<IPlacementViewMediatorRepository> repository) : repository(std::move(repository)) {}

// The total is summed afresh from the mediators, which own the counts: 2 for Monetization and 1
// for Default give 3.
int ViewShownCount::GetTotalViewShownCount() {
    int total = 0;
    for (const auto& mediator : repository->GetAll()) total += mediator->GetViewShownCount();
    return total;
}

int ViewShownCount::GetCategoryViewShownCount(PlacementCategory category) {
    return repository->GetForCategory(category)->GetViewShownCount();
}

void ViewShownCount::ResetViewShownCount() {
    for (const auto& mediator : repository->GetAll()) mediator->ResetViewShownCount();
}

SkippablePlacementChecker::SkippablePlacementChecker(std::shared_ptr<IRunnableCategoryProvider> categoryProvider,
                                                     std::shared_ptr<IViewLimitProvider> viewLimitProvider,
                                                     std::shared_ptr<IViewShownCountGetter> viewShownCount)
    : categoryProvider(std::move(categoryProvider)),
      viewLimitProvider(std::move(viewLimitProvider)),
      viewShownCount(std::move(viewShownCount)) {}

// The placement's limit is tested first, and the category is looked up only below it; that look-up
// throws for a runnable without a registered category. With a placement limit of 3, a Monetization
// limit of 1 and one Monetization view shown, 1 >= 3 fails but 1 >= 1 holds, so a further
// Monetization runnable is skipped while a Default one without a limit still runs.
bool SkippablePlacementChecker::ShouldSkipPlacementRunnable(const PlacementIdentifier& identifier,
                                                            const IPlacementRunnable& runnable) {
    if (viewShownCount->GetTotalViewShownCount() >= viewLimitProvider->GetPlacementViewLimit(identifier)) return true;
    PlacementCategory category = categoryProvider->GetCategoryForRunnable(runnable);
    return viewShownCount->GetCategoryViewShownCount(category) >= viewLimitProvider->GetCategoryViewLimit(identifier, category);
}

// One blocking answer is enough, and blockers after it are not asked. With no blocker registered,
// placements are enabled.
bool PlacementsEnabledState::IsEnabled() {
    for (const auto& blocker : blockers)
        if (blocker->ShouldBlockPlacements()) return false;
    return true;
}

void PlacementsEnabledState::RegisterPlacementsBlocker(std::shared_ptr<IPlacementBlocker> placementBlocker) {
    // Refusing null here lets IsEnabled dereference every entry without a check. The same blocker
    // may be added twice, which only means it can be asked twice.
    if (!placementBlocker) throw std::invalid_argument("A placement blocker must not be none");
    blockers.push_back(std::move(placementBlocker));
}

}  // namespace placements
