// The view limits of a placement and of each category, their run-time overrides, the count of
// views shown in the current run, and the check that decides whether a skippable gets its turn.
#pragma once

#include "game/screens/placements/PlacementConfigAccess.h"
#include "game/screens/placements/PlacementViewMediator.h"
#include "game/screens/placements/RunnableRegistry.h"

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace placements {

inline constexpr int kUnlimitedViews = INT_MAX;

class IViewLimitProvider {
public:
    virtual ~IViewLimitProvider() = default;
    virtual int GetPlacementViewLimit(const PlacementIdentifier& placement) = 0;
    virtual int GetCategoryViewLimit(const PlacementIdentifier& placement, PlacementCategory category) = 0;
};

class IViewLimitOverrider {
public:
    virtual ~IViewLimitOverrider() = default;
    virtual void SetOverrideCategoryViewLimit(PlacementCategory category, int viewLimit) = 0;
    virtual void RemoveOverrideCategoryViewLimit(PlacementCategory category) = 0;
};

// A missing placement, or a limit below 1, is unlimited. The placement limit is read afresh on every
// call; a category limit is cached on first look-up for the provider's life.
class ViewLimitProvider : public IViewLimitProvider {
public:
    explicit ViewLimitProvider(std::shared_ptr<IConfigPropertyGetter<PlacementConfigData>> propertyGetter);
    int GetPlacementViewLimit(const PlacementIdentifier& placement) override;
    int GetCategoryViewLimit(const PlacementIdentifier& placement, PlacementCategory category) override;

private:
    std::shared_ptr<IConfigPropertyGetter<PlacementConfigData>> propertyGetter;
    std::map<std::pair<std::string, PlacementCategory>, int> categoryViewLimitCache;
};

// An override applies at every placement and is used as it is: 0 or below skips the category.
class ViewLimitProviderWithOverrides : public IViewLimitProvider, public IViewLimitOverrider {
public:
    explicit ViewLimitProviderWithOverrides(std::shared_ptr<IViewLimitProvider> provider);
    int GetPlacementViewLimit(const PlacementIdentifier& placement) override;
    int GetCategoryViewLimit(const PlacementIdentifier& placement, PlacementCategory category) override;
    void SetOverrideCategoryViewLimit(PlacementCategory category, int viewLimit) override;
    void RemoveOverrideCategoryViewLimit(PlacementCategory category) override;

private:
    std::shared_ptr<IViewLimitProvider> provider;
    std::map<PlacementCategory, int> overrides;
};

class IViewShownCountGetter {
public:
    virtual ~IViewShownCountGetter() = default;
    virtual int GetTotalViewShownCount() = 0;
    virtual int GetCategoryViewShownCount(PlacementCategory category) = 0;
};

class IViewShownCountResetter {
public:
    virtual ~IViewShownCountResetter() = default;
    virtual void ResetViewShownCount() = 0;
};

// The counts live in the mediators; this only sums and resets them.
class ViewShownCount : public IViewShownCountGetter, public IViewShownCountResetter {
public:
    explicit ViewShownCount(std::shared_ptr<IPlacementViewMediatorRepository> repository);
    int GetTotalViewShownCount() override;
    int GetCategoryViewShownCount(PlacementCategory category) override;
    void ResetViewShownCount() override;

private:
    std::shared_ptr<IPlacementViewMediatorRepository> repository;
};

class ISkippablePlacementChecker {
public:
    virtual ~ISkippablePlacementChecker() = default;
    virtual bool ShouldSkipPlacementRunnable(const PlacementIdentifier& identifier, const IPlacementRunnable& runnable) = 0;
};

// Skips when the run's total reached the placement limit, else when the runnable's category reached
// its limit; the category is looked up only in the second case.
class SkippablePlacementChecker : public ISkippablePlacementChecker {
public:
    SkippablePlacementChecker(std::shared_ptr<IRunnableCategoryProvider> categoryProvider,
                              std::shared_ptr<IViewLimitProvider> viewLimitProvider,
                              std::shared_ptr<IViewShownCountGetter> viewShownCount);
    bool ShouldSkipPlacementRunnable(const PlacementIdentifier& identifier, const IPlacementRunnable& runnable) override;

private:
    std::shared_ptr<IRunnableCategoryProvider> categoryProvider;
    std::shared_ptr<IViewLimitProvider> viewLimitProvider;
    std::shared_ptr<IViewShownCountGetter> viewShownCount;
};

// Which runnable runs at which placement; Null (empty ID, "NullStateIdentifier") between turns.
struct StateObject {
    static const StateObject Null;
    static const placements::PlacementIdentifier NullStateIdentifier;

    std::string RunnableId;
    // One of the static identifiers, which outlive every state.
    const placements::PlacementIdentifier* PlacementIdentifier = &NullStateIdentifier;
};

class IPlacementsState {
public:
    virtual ~IPlacementsState() = default;
    virtual void SetState(StateObject newState) = 0;
    virtual void ClearState() = 0;
    virtual const StateObject& GetCurrentState() const = 0;
};

class PlacementsState : public IPlacementsState {
public:
    void SetState(StateObject newState) override { current = std::move(newState); }
    void ClearState() override { current = StateObject::Null; }
    const StateObject& GetCurrentState() const override { return current; }

private:
    StateObject current = StateObject::Null;
};

class IPlacementBlocker {
public:
    virtual ~IPlacementBlocker() = default;
    virtual bool ShouldBlockPlacements() = 0;
};

class IPlacementBlockerRegistry {
public:
    virtual ~IPlacementBlockerRegistry() = default;
    // Blockers are never removed; one registered twice is asked twice.
    virtual void RegisterPlacementsBlocker(std::shared_ptr<IPlacementBlocker> placementBlocker) = 0;
};

class IPlacementsEnabledStateReader {
public:
    virtual ~IPlacementsEnabledStateReader() = default;
    virtual bool IsEnabled() = 0;
};

// Asks the blockers in registration order and stops at the first that blocks.
class PlacementsEnabledState : public IPlacementsEnabledStateReader, public IPlacementBlockerRegistry {
public:
    bool IsEnabled() override;
    void RegisterPlacementsBlocker(std::shared_ptr<IPlacementBlocker> placementBlocker) override;

private:
    std::vector<std::shared_ptr<IPlacementBlocker>> blockers;
};

}  // namespace placements
