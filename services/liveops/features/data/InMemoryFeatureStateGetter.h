// A getter of "fmps" that holds one object of its own, for callers composed without the
// user-settings store (tools, tests).
#pragma once

#include <memory>

#include "services/liveops/features/data/FeatureManagerPersistableState.h"
#include "services/sync/settings/UserSettingsGetter.h"

namespace VantrelModules::FeatureManager {

class InMemoryFeatureStateGetter : public Vantrel::IUserSettingsGetter<FeatureManagerPersistableState> {
public:
    explicit InMemoryFeatureStateGetter(std::shared_ptr<FeatureManagerPersistableState> state =
                                            std::make_shared<FeatureManagerPersistableState>())
        : state_(std::move(state)) {}

    std::shared_ptr<FeatureManagerPersistableState> Get() override { return state_; }
    // Friends' feature state is private: there is none to read.
    std::shared_ptr<FeatureManagerPersistableState> GetFriend(const VantrelCloud::Api::CloudUser&) override { return nullptr; }

    // Puts another object in place, as a restore of the store would.
    void Set(std::shared_ptr<FeatureManagerPersistableState> state) { state_ = std::move(state); }

private:
    std::shared_ptr<FeatureManagerPersistableState> state_;
};

}  // namespace VantrelModules::FeatureManager
