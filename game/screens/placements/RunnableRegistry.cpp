// Runnable registration and the category of each runnable.
#include "game/screens/placements/RunnableRegistry.h"

#include "services/analytics/events/IAnalytics.h"

#include <optional>
#include <stdexcept>

namespace placements {

PlacementRunnableRegistry::PlacementRunnableRegistry(std::shared_ptr<IPlacementRunnableDataProvider> dataProvider)
    : dataProvider(std::move(dataProvider)) {}

void PlacementRunnableRegistry::RegisterRunnable(std::shared_ptr<IPlacementRunnable> runnable) {
    if (!runnable) throw std::invalid_argument("An IPlacementRunnable must not be none");
    // The ID is copied out first because the runnable itself is moved into the map below. It is
    // read only this once, so the map key stays as it was at registration.
    std::string id = runnable->ID();
    // The explicit check is needed because emplace on a used key would silently keep the old
    // runnable and drop the new one.
    if (runnables.contains(id)) throw std::invalid_argument("An IPlacementRunnable with ID " + id + " is already registered");
    runnables.emplace(std::move(id), std::move(runnable));
}

// The configuration drives the loop and the map only resolves IDs, so the order of registration
// has no effect. With A registered and entries A enabled, B disabled, C enabled but unregistered,
// A enabled, the result is A, A.
std::vector<std::shared_ptr<IPlacementRunnable>> PlacementRunnableRegistry::GetRunnables(const PlacementIdentifier& placement,
                                                                                        PlacementBehavior behavior) {
    std::vector<std::shared_ptr<IPlacementRunnable>> result;
    for (const PlacementRunnableData& entry : dataProvider->Get(placement, behavior)) {
        if (!entry.Enabled) continue;
        auto found = runnables.find(entry.ID);
        // An enabled entry without a registered runnable is passed over silently, so a
        // configuration may name runnables this build does not have.
        if (found != runnables.end()) result.push_back(found->second);
    }
    return result;
}

RunnableCategoryRegistry::RunnableCategoryRegistry(std::shared_ptr<IPlacementEnumerator> placementEnumerator,
                                                   std::shared_ptr<IConfigPropertyGetter<PlacementConfigData>> propertyGetter,
                                                   std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
    : placementEnumerator(std::move(placementEnumerator)),
      propertyGetter(std::move(propertyGetter)),
      analytics(std::move(analytics)) {}

// The placement loop is the outer one, so an earlier placement wins over a later one whatever the
// list. If the first placement lists the ID as skippable with Default and the second as
// unskippable with Monetization, the category is Default.
void RunnableCategoryRegistry::RegisterCategoryForRunnable(const IPlacementRunnable& runnable) {
    const std::string id = runnable.ID();
    std::optional<PlacementCategory> found;
    for (const PlacementIdentifier* placement : placementEnumerator->GetPlacements()) {
        std::shared_ptr<PlacementConfigData> data = propertyGetter->Get(placement->ID());
        // A placement whose key is absent from the section has no data and is skipped.
        if (!data) continue;
        for (const auto* list : {&data->UnskippableRunnables, &data->SkippableRunnables}) {
            for (const PlacementRunnableData& entry : *list) {
                if (entry.ID == id) {
                    found = entry.Category;
                    break;
                }
            }
            // A break leaves only one loop, so each outer level tests the result again; without
            // these tests a later entry would overwrite the first.
            if (found) break;
        }
        if (found) break;
    }
    if (!found) {
        // A downloaded configuration that omits one runnable must not stop start-up, nor leave the
        // runnable half registered: it takes the section's default category.
        LogPlacementClientError(*analytics, "PlacementsError",
                                "An IPlacementRunnable with ID " + id +
                                    " is not found in the config. There must be an entry in the dashboard");
        found = PlacementCategory::Monetization;
    }
    // The message names the category just looked up, not the stored one, which stays unchanged. A
    // repeated runnable that is also unlisted is reported to analytics before this throws.
    if (runnableCategories.contains(id))
        throw std::invalid_argument("An IPlacementRunnable with ID " + id + " is already registered with category " +
                                    std::string(PlacementCategoryName(*found)));
    runnableCategories.emplace(id, *found);
}

// Answers from the map filled at registration and does not consult the configuration again, so a
// runnable keeps its category when the configuration changes later.
PlacementCategory RunnableCategoryRegistry::GetCategoryForRunnable(const IPlacementRunnable& runnable) {
    const std::string id = runnable.ID();
    auto found = runnableCategories.find(id);
    if (found == runnableCategories.end())
        throw std::out_of_range("An IPlacementRunnable with ID " + id + " isn't added to the RunnableCategories map");
    return found->second;
}

PlacementRunnableRegistryWithCategories::PlacementRunnableRegistryWithCategories(
    std::shared_ptr<IPlacementRunnableRegistry> registry, std::shared_ptr<IRunnableCategoryRegistry> categoryRegistry)
    : registry(std::move(registry)), categoryRegistry(std::move(categoryRegistry)) {}

// The pointer is copied into the first call, not moved, because the second call still dereferences
// it. PlacementRunnableRegistry throws for a null pointer, so with it the dereference is not
// reached.
void PlacementRunnableRegistryWithCategories::RegisterRunnable(std::shared_ptr<IPlacementRunnable> runnable) {
    registry->RegisterRunnable(runnable);
    categoryRegistry->RegisterCategoryForRunnable(*runnable);
}

std::vector<std::shared_ptr<IPlacementRunnable>> PlacementRunnableRegistryWithCategories::GetRunnables(
    const PlacementIdentifier& placement, PlacementBehavior behavior) {
    return registry->GetRunnables(placement, behavior);
}

}  // namespace placements
