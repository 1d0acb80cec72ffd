// The feature manager's handlers: one ordered list without duplicates, their registration (one
// by one, and the single bulk call at boot) and the lookups by type, by data and by instance.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/ObjectCast.h"
#include "services/liveops/features/data/FeatureManagerPersistableState.h"
#include "services/liveops/features/handlers/IFeatureHandlerHost.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/sync/settings/UserSettingsGetter.h"

namespace VantrelModules::FeatureManager {

// The two registration steps that the metadata upgrade and the state repair bring.
// Port: filled by FeatureManager (services/liveops/features/manager/FeatureManager.cpp); stand-in: NoFeatureRegistrationSteps below.
class IFeatureRegistrationSteps {
public:
    virtual ~IFeatureRegistrationSteps() = default;
    // After a handler is registered: upgrade the stored metadata of its type's running instances.
    virtual void UpgradeOutdatedMetaData(IFeatureTypeHandler& handler) = 0;
    // After the bulk registration: repair stored records that no longer fit their handlers.
    virtual void CleanStateIfInvalid() = 0;
};

// Both steps do nothing: for handler tests that need neither.
class NoFeatureRegistrationSteps : public IFeatureRegistrationSteps {
public:
    void UpgradeOutdatedMetaData(IFeatureTypeHandler&) override {}
    void CleanStateIfInvalid() override {}
};

// A handler lookup that found none.
class FeatureHandlerNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FeatureHandlers {
public:
    using StateGetter = Vantrel::IUserSettingsGetter<FeatureManagerPersistableState>;
    using HandlerPtr = std::shared_ptr<IFeatureTypeHandler>;
    // A handler's running instances as the manager filters them.
    using ActivatedFeaturesOf =
        std::function<std::vector<std::shared_ptr<ActivatedFeatureInstanceData>>(IFeatureTypeHandler& handler)>;

    static constexpr const char* RegisteredTwiceMessage =
        "RegisterFeatureHandlers can only be invoked once. Please registerall IFeatureTypeHandlers in one invocation";

    // `host` makes the dummy handler of the bulk registration and outlives this object.
    FeatureHandlers(std::shared_ptr<StateGetter> state, IFeatureHandlerHost& host,
                    std::shared_ptr<IFeatureRegistrationSteps> steps = std::make_shared<NoFeatureRegistrationSteps>());

    // Appends the handler unless that very object is listed, then gives its type a record in
    // "fmps" when there is none and upgrades the type's stored metadata. Null is
    // std::invalid_argument ("featureTypeHandler"). When the handler makes no type custom data,
    // the record cannot be made: std::invalid_argument ("customData"), and the handler stays
    // listed without a record.
    void RegisterFeatureHandler(const HandlerPtr& featureTypeHandler);
    // Once per run: the dummy handler first, then each handler not yet listed, in order; then
    // the stored state is repaired. A second call registers nothing and throws std::logic_error
    // (RegisteredTwiceMessage).
    void RegisterFeatureHandlers(const std::vector<HandlerPtr>& featureTypeHandlers);
    bool RegistrationCompleted() const { return registrationCompleted_; }

    // The live list, in registration order.
    const std::vector<HandlerPtr>& GetAllFeatureHandlers() const { return handlers_; }

    // The first handler of class or interface T; null when none is. Asked on every frame by some
    // views, so the casts come from the cast table.
    template <class T>
    std::shared_ptr<T> GetFeatureHandler() const {
        for (const HandlerPtr& handler : handlers_)
            if (T* typed = engine::ObjectCast<T>(handler.get())) return std::shared_ptr<T>(handler, typed);
        return nullptr;
    }
    // The first handler whose FeatureType is the data's Type; FeatureHandlerNotFound
    // ("Featurehandler not found for feature data " + type) when none is.
    HandlerPtr FeatureHandler(const FeatureData& featureData) const;
    // The first handler among whose running instances (as `activatedFeatures` gives them) one
    // has the instance's id; FeatureHandlerNotFound ("Featurehandler not found for feature
    // instance " + id) when none has.
    HandlerPtr FeatureHandler(const ActivatedFeatureInstanceData& instance, const ActivatedFeaturesOf& activatedFeatures) const;
    // The same over the stored instances of each handler's type record, unfiltered.
    HandlerPtr GetFeatureHandler(const ActivatedFeatureInstanceData& instance) const;

private:
    std::shared_ptr<FeatureManagerPersistableState> State() const;

    std::shared_ptr<StateGetter> state_;
    IFeatureHandlerHost& host_;
    std::shared_ptr<IFeatureRegistrationSteps> steps_;
    std::vector<HandlerPtr> handlers_;
    bool registrationCompleted_ = false;
};

}  // namespace VantrelModules::FeatureManager
