// Where features register their runnables, the category each counts against, and the look-up of a
// placement's runnables in configuration order.
#pragma once

#include "game/screens/placements/IPlacementRunnable.h"
#include "game/screens/placements/PlacementConfigAccess.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace placements {

class IPlacementRunnableRegistry {
public:
    virtual ~IPlacementRunnableRegistry() = default;
    // std::invalid_argument "An IPlacementRunnable with ID {0} is already registered" for a used ID.
    virtual void RegisterRunnable(std::shared_ptr<IPlacementRunnable> runnable) = 0;
    // Deprecated: the placement and behaviour are ignored.
    void RegisterRunnable(std::shared_ptr<IPlacementRunnable> runnable, const PlacementIdentifier& defaultPlacement,
                          PlacementBehavior defaultBehavior) {
        (void)defaultPlacement;
        (void)defaultBehavior;
        RegisterRunnable(std::move(runnable));
    }
    // A new list: the registered runnables of the enabled entries, in list order (twice when listed twice).
    virtual std::vector<std::shared_ptr<IPlacementRunnable>> GetRunnables(const PlacementIdentifier& placement,
                                                                         PlacementBehavior behavior) = 0;
};

class PlacementRunnableRegistry : public IPlacementRunnableRegistry {
public:
    explicit PlacementRunnableRegistry(std::shared_ptr<IPlacementRunnableDataProvider> dataProvider);
    using IPlacementRunnableRegistry::RegisterRunnable;
    void RegisterRunnable(std::shared_ptr<IPlacementRunnable> runnable) override;
    std::vector<std::shared_ptr<IPlacementRunnable>> GetRunnables(const PlacementIdentifier& placement,
                                                                 PlacementBehavior behavior) override;
    bool IsRegistered(const std::string& id) const { return runnables.contains(id); }

private:
    std::shared_ptr<IPlacementRunnableDataProvider> dataProvider;
    std::map<std::string, std::shared_ptr<IPlacementRunnable>> runnables;
};

class IRunnableCategoryRegistry {
public:
    virtual ~IRunnableCategoryRegistry() = default;
    virtual void RegisterCategoryForRunnable(const IPlacementRunnable& runnable) = 0;
};

class IRunnableCategoryProvider {
public:
    virtual ~IRunnableCategoryProvider() = default;
    // std::out_of_range "An IPlacementRunnable with ID {0} isn't added to the RunnableCategories map".
    virtual PlacementCategory GetCategoryForRunnable(const IPlacementRunnable& runnable) = 0;
};

// A runnable's category is that of its first entry over the placements in declaration order,
// unskippable list before skippable, enabled or not; it is fixed at registration.
class RunnableCategoryRegistry : public IRunnableCategoryRegistry, public IRunnableCategoryProvider {
public:
    RunnableCategoryRegistry(std::shared_ptr<IPlacementEnumerator> placementEnumerator,
                             std::shared_ptr<IConfigPropertyGetter<PlacementConfigData>> propertyGetter,
                             std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);
    // A runnable that the configuration in force does not list is reported as "PlacementsError" and
    // counts as Monetization (a later configuration may enable it). std::invalid_argument
    // "An IPlacementRunnable with ID {0} is already registered with category {1}" for a second category.
    void RegisterCategoryForRunnable(const IPlacementRunnable& runnable) override;
    PlacementCategory GetCategoryForRunnable(const IPlacementRunnable& runnable) override;
    bool HasCategory(const std::string& id) const { return runnableCategories.contains(id); }

private:
    std::shared_ptr<IPlacementEnumerator> placementEnumerator;
    std::shared_ptr<IConfigPropertyGetter<PlacementConfigData>> propertyGetter;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::map<std::string, PlacementCategory> runnableCategories;
};

// Registers with the decorated registry first (which refuses a used ID before any category
// look-up), then the category.
class PlacementRunnableRegistryWithCategories : public IPlacementRunnableRegistry {
public:
    PlacementRunnableRegistryWithCategories(std::shared_ptr<IPlacementRunnableRegistry> registry,
                                            std::shared_ptr<IRunnableCategoryRegistry> categoryRegistry);
    using IPlacementRunnableRegistry::RegisterRunnable;
    void RegisterRunnable(std::shared_ptr<IPlacementRunnable> runnable) override;
    std::vector<std::shared_ptr<IPlacementRunnable>> GetRunnables(const PlacementIdentifier& placement,
                                                                 PlacementBehavior behavior) override;

private:
    std::shared_ptr<IPlacementRunnableRegistry> registry;
    std::shared_ptr<IRunnableCategoryRegistry> categoryRegistry;
};

}  // namespace placements
