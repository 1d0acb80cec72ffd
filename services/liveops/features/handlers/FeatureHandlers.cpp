/*
 * Keeps the ordered handler list and ties each handler to its feature type's record in the
 * persisted state. Single registration lists the handler, makes a missing record and then runs the
 * metadata upgrade; bulk registration does that for the dummy handler and the given ones before
 * one state repair. The lookups here walk the list in registration order and return the first
 * match, throwing FeatureHandlerNotFound if there is none.
 */
#include "services/liveops/features/handlers/FeatureHandlers.h"

#include <algorithm>

#include "services/liveops/features/handlers/DummyFeatureHandler.h"
#include "services/liveops/features/handlers/FeatureHandlerInvokers.h"

namespace VantrelModules::FeatureManager {

namespace {

// Matches by id, not by pointer, so a different object with the same id also counts; null entries
// are skipped.
bool HoldsInstance(const std::vector<std::shared_ptr<ActivatedFeatureInstanceData>>& instances, const std::string& id) {
    return std::any_of(instances.begin(), instances.end(), [&id](const auto& instance) { return instance && instance->Id() == id; });
}

}  // namespace

// Asks the getter on every call and caches nothing, so a state object swapped in behind it, as
// InMemoryFeatureStateGetter::Set does, is used from the next call on.
std::shared_ptr<FeatureManagerPersistableState> FeatureHandlers::State() const {
    std::shared_ptr<FeatureManagerPersistableState> state = state_->Get();
    if (!state) throw std::logic_error("The user setting \"fmps\" is not registered with the user-settings store");
    return state;
}

FeatureHandlers::FeatureHandlers(std::shared_ptr<StateGetter> state, IFeatureHandlerHost& host,
                                 std::shared_ptr<IFeatureRegistrationSteps> steps)
    : state_(std::move(state)), host_(host), steps_(steps ? std::move(steps) : std::make_shared<NoFeatureRegistrationSteps>()) {}

void FeatureHandlers::RegisterFeatureHandler(const HandlerPtr& featureTypeHandler) {
    if (!featureTypeHandler) throw std::invalid_argument("featureTypeHandler");
    // Compares objects, not feature types: two handlers of type "dummy" can both be listed, and a
    // lookup by type then returns the earlier one.
    if (std::find(handlers_.begin(), handlers_.end(), featureTypeHandler) != handlers_.end()) return;
    handlers_.push_back(featureTypeHandler);
    std::shared_ptr<FeatureManagerPersistableState> state = State();
    const std::string type = featureTypeHandler->FeatureType();
    // An existing record is left alone, so a type's stored custom data and running instances
    // survive registration.
    if (!state->FeatureTypeDatas.contains(type))
        state->FeatureTypeDatas.emplace(type,
                                        std::make_shared<FeatureTypeData>(FeatureHandlerInvokers::NewFeatureTypeCustomData(*featureTypeHandler)));
    steps_->UpgradeOutdatedMetaData(*featureTypeHandler);
}

void FeatureHandlers::RegisterFeatureHandlers(const std::vector<HandlerPtr>& featureTypeHandlers) {
    if (registrationCompleted_) throw std::logic_error(RegisteredTwiceMessage);
    RegisterFeatureHandler(std::make_shared<DummyFeatureHandler>(host_));
    for (const HandlerPtr& handler : featureTypeHandlers) RegisterFeatureHandler(handler);
    // Set before the repair, so that step already finds registration complete and a throw from it
    // does not permit a second bulk call.
    registrationCompleted_ = true;
    steps_->CleanStateIfInvalid();
}

FeatureHandlers::HandlerPtr FeatureHandlers::FeatureHandler(const FeatureData& featureData) const {
    for (const HandlerPtr& handler : handlers_)
        if (handler->FeatureType() == featureData.Type) return handler;
    throw FeatureHandlerNotFound("Featurehandler not found for feature data " + featureData.Type);
}

FeatureHandlers::HandlerPtr FeatureHandlers::FeatureHandler(const ActivatedFeatureInstanceData& instance,
                                                            const ActivatedFeaturesOf& activatedFeatures) const {
    for (const HandlerPtr& handler : handlers_)
        if (HoldsInstance(activatedFeatures(*handler), instance.Id())) return handler;
    throw FeatureHandlerNotFound("Featurehandler not found for feature instance " + instance.Id());
}

FeatureHandlers::HandlerPtr FeatureHandlers::GetFeatureHandler(const ActivatedFeatureInstanceData& instance) const {
    std::shared_ptr<FeatureManagerPersistableState> state = State();
    for (const HandlerPtr& handler : handlers_) {
        auto record = state->FeatureTypeDatas.find(handler->FeatureType());
        // A type with no record, or a null one, is passed over and the search goes on with the
        // next handler.
        if (record != state->FeatureTypeDatas.end() && record->second &&
            HoldsInstance(record->second->ActivatedFeatureInstanceDatas, instance.Id()))
            return handler;
    }
    throw FeatureHandlerNotFound("Featurehandler not found for feature instance " + instance.Id());
}

}  // namespace VantrelModules::FeatureManager
