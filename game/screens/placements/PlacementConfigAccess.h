// How the placement code reads the "Placements" section: a property getter by placement ID, the
// provider of one placement's runnable entries, the report of a missing placement, the enumerator.
#pragma once

#include "game/screens/placements/PlacementIdentifier.h"
#include "game/screens/placements/PlacementsConfig.h"
#include "runtime/config/configuration/ConfigGetter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace placements {

template <class T>
class IConfigPropertyGetter {
public:
    virtual ~IConfigPropertyGetter() = default;
    // None when the property is absent or no property of the section has that name.
    virtual std::shared_ptr<T> Get(const std::string& propertyName) = 0;
};

// Asks the config getter for the current section on every call, so a newly received configuration
// counts at the next look-up. The section names its properties through a `FindProperty(name)`
// member that compares names exactly and answers none for a name that is no property.
template <class TConfig, class TValue>
class ConfigPropertyGetter : public IConfigPropertyGetter<TValue> {
public:
    explicit ConfigPropertyGetter(std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<TConfig>> configGetter)
        : configGetter(std::move(configGetter)) {}

    std::shared_ptr<TValue> Get(const std::string& propertyName) override {
        std::shared_ptr<TConfig> section = configGetter->Get();
        return section ? section->FindProperty(propertyName) : nullptr;
    }

private:
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<TConfig>> configGetter;
};

using PlacementRunnableData = PlacementConfigData::PlacementRunnableData;

template <class T>
class IErrorHandler {
public:
    virtual ~IErrorHandler() = default;
    virtual void HandleError(const T& errorData) = 0;
};

class IPlacementRunnableDataProvider {
public:
    virtual ~IPlacementRunnableDataProvider() = default;
    virtual std::vector<PlacementRunnableData> Get(const PlacementIdentifier& placement, PlacementBehavior behavior) = 0;
};

// A placement without configuration reports once per request and yields an empty list.
class ConfigPlacementRunnableDataProvider : public IPlacementRunnableDataProvider {
public:
    ConfigPlacementRunnableDataProvider(std::shared_ptr<IConfigPropertyGetter<PlacementConfigData>> propertyGetter,
                                        std::shared_ptr<IErrorHandler<PlacementIdentifier>> errorHandler);
    std::vector<PlacementRunnableData> Get(const PlacementIdentifier& placement, PlacementBehavior behavior) override;

private:
    std::shared_ptr<IConfigPropertyGetter<PlacementConfigData>> propertyGetter;
    std::shared_ptr<IErrorHandler<PlacementIdentifier>> errorHandler;
};

// Logs the client error "PlacementsError" naming the placement that has no configuration.
class MissingConfigErrorHandler : public IErrorHandler<PlacementIdentifier> {
public:
    explicit MissingConfigErrorHandler(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);
    void HandleError(const PlacementIdentifier& placement) override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

class IPlacementEnumerator {
public:
    virtual ~IPlacementEnumerator() = default;
    virtual std::vector<const PlacementIdentifier*> GetPlacements() = 0;
};

// The four placements in declaration order, in a new list on every call.
class PlacementEnumerator : public IPlacementEnumerator {
public:
    std::vector<const PlacementIdentifier*> GetPlacements() override;
};

// Logs a client error with the current call stack as its stack trace, no exception and no overrides.
void LogPlacementClientError(VantrelModules::Analytics::IAnalytics& analytics, const std::string& errorName,
                             std::string data0, std::optional<std::string> data1 = std::nullopt);

}  // namespace placements
