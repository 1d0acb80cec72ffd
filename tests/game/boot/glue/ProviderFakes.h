// Recording stand-ins of what the game's providers read and make: the analytics hooks' context, the
// account, the regenerating-item service, and a configuration holding the sections a test gives.
#pragma once

#include "game/boot/glue/GluePorts.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/config/configuration/ConfigurationTypeMap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glue_test {

class FixedMasterContext final : public Fablewick::IAnalyticsMasterContext {
public:
    explicit FixedMasterContext(std::string value) : value(std::move(value)) {}
    std::string MasterContextValue() override { return value; }
    std::string value;
};

class FixedAccount final : public Fablewick::IAccount {
public:
    std::optional<VantrelModules::VantrelCloud::Api::CloudUser> GetCloudUser() override { return user; }
    bool HasValidCloudDevice() override { return validDevice; }
    std::optional<std::string> GetCloudDeviceId() override { return deviceId; }

    std::optional<VantrelModules::VantrelCloud::Api::CloudUser> user;
    bool validDevice = false;
    std::optional<std::string> deviceId;
};

// Every service made and every call on it, as "make TournamentLife 5 1800", "start", "max 7",
// "seconds" (answered with `secondsLeft`), each prefixed by the service's number from 1.
class RegeneratingServices {
public:
    class Service final : public Fablewick::IRegeneratingItemService {
    public:
        Service(RegeneratingServices& owner, int number) : owner(owner), number(number) {}
        void StartOrStopTimestampsAsNeeded() override { Log("start"); }
        void ChangeMaxItems(int newMaxItems) override { Log("max " + std::to_string(newMaxItems)); }
        int GetSecondsLeftForRegeneration() override {
            Log("seconds");
            return owner.secondsLeft;
        }

    private:
        void Log(const std::string& call) { owner.calls.push_back(std::to_string(number) + " " + call); }
        RegeneratingServices& owner;
        int number;
    };

    Fablewick::RegeneratingItemServiceFactory Factory() {
        return [this](std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> tracker, const std::string& item, int max, int time) {
            trackers.push_back(std::move(tracker));
            const int number = static_cast<int>(trackers.size());
            calls.push_back(std::to_string(number) + " make " + item + " " + std::to_string(max) + " " + std::to_string(time));
            return std::make_unique<Service>(*this, number);
        };
    }

    std::vector<std::string> calls;
    std::vector<std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker>> trackers;
    int secondsLeft = 0;
};

// A flow that only stands on the stack; MapLikeFlow and its subclass stand for the map flows.
class StandingFlow : public screens::IFlow {
public:
    Fibers::Coroutine Run() override { co_return; }
    void OnExit() override {}
};
class MapLikeFlow : public StandingFlow {};
class FeatureMapLikeFlow : public MapLikeFlow {};

// A flow stack whose top a test sets.
class TopOnlyFlowStack final : public screens::IFlowStack {
public:
    engine::EventView<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> Changed() override { return changed; }
    const std::shared_ptr<screens::IFlow>& Top() const override { return top; }
    void Push(std::shared_ptr<screens::IFlow>) override {}
    Fibers::Coroutine PushAndWait(std::shared_ptr<screens::IFlow>) override { co_return; }
    const std::vector<std::shared_ptr<screens::IFlow>>& TraverseStack() const override { return flows; }
    void TerminateAll() override {}

    std::shared_ptr<screens::IFlow> top;

private:
    engine::Event<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> changed;
    std::vector<std::shared_ptr<screens::IFlow>> flows;
};

// A configuration manager holding exactly the given section objects.
template <class... Sections>
std::shared_ptr<VantrelModules::Configuration::ConfigurationRepository> ConfigurationWith(std::shared_ptr<Sections>... sections) {
    auto map = std::make_shared<VantrelModules::Configuration::ConfigurationTypeMap>();
    (map->Add(core::reflection::TypeOf<Sections>(), core::reflection::Value::From(sections)), ...);
    auto repository = std::make_shared<VantrelModules::Configuration::ConfigurationRepository>();
    repository->Set({1}, map);
    return repository;
}

}  // namespace glue_test
