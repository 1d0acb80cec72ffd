// The season pass model's test world: its classes registered, a settable configuration section,
// recording stand-ins of the game's requirements and metadata upgrader, and the recording feature
// manager with the handler, data provider, activation and progression over it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/reflection/Registry.h"
#include "game/seasonpass/model/RegisterSeasonPassModelTypes.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "tests/game/progression/liveops/FakeFeatureManager.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"

namespace seasonpass_test {

namespace SP = VantrelModules::SeasonPass;
namespace FM = VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;

// The section the getter hands out; a test replaces or edits it between calls.
class SettableConfig : public SP::SeasonPassConfigGetter {
public:
    SettableConfig() { section->FeatureEnabled = true; }
    std::shared_ptr<SP::SeasonPassConfig> Get() override { return section; }
    std::shared_ptr<SP::SeasonPassConfig> section = std::make_shared<SP::SeasonPassConfig>();
};

class RecordingRequirements : public SP::IProgressionRequirements {
public:
    bool AreRequirementsMet() override {
        ++asked;
        return met;
    }
    bool met = true;
    int asked = 0;
};

// Hands back the very table it was given and records each step.
class RecordingMetadataUpgrader : public SP::ISeasonPassMetadataUpgrader {
public:
    JSON::HashtablePtr UpgradeMetadata(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override {
        steps.emplace_back(fromVersion, toVersion);
        return metaData;
    }
    std::vector<std::pair<int, int>> steps;
};

// Registers the classes for the test's lifetime, with a clean serializer on both ends.
class SeasonPassTypes {
public:
    SeasonPassTypes() {
        ::JsonSerializer::Reset();
        FM::RegisterLiveopsFeaturesTypes(registry.Get());
        SP::RegisterSeasonPassModelTypes(registry.Get());
    }
    ~SeasonPassTypes() { ::JsonSerializer::Reset(); }
    core::reflection::ScopedRegistry registry;
};

inline JSON::HashtablePtr Table(const std::string& json) { return JSON::MiniJSON::jsonDecode(json).asHashtable(); }

// Metadata with one stage per points value, stages numbered from 0.
inline std::string MetadataJson(const std::vector<int>& stagePoints, const std::string& seasonId = "s1") {
    std::string stages;
    for (std::size_t i = 0; i < stagePoints.size(); ++i)
        stages += (i ? "," : "") + std::string(R"({"stage":)") + std::to_string(i) + R"(,"points":)" + std::to_string(stagePoints[i]) +
                  R"(,"freeReward":[{"itemId":"Coin","amount":10}]})";
    return R"({"seasonId":")" + seasonId + R"(","seasonName":"Spring","rewards":[)" + stages + "]}";
}

// The model over the recording feature manager. `log` gets "save" at every settings save, and a
// test adds its own lines from event handlers to see the order.
class SeasonPassModelTest : public ::testing::Test {
public:
    SeasonPassModelTest() {
        manager->RegisterFeatureHandler(handler);
        saved = settings->SettingsSaved().Subscribe([this] { log.push_back("save"); });
    }

    // Offers a season of those stage points and activates it.
    std::shared_ptr<SP::SeasonPassInstanceCustomData> RunSeason(const std::vector<int>& stagePoints, const std::string& id = "season-1") {
        manager->Offer(id, SP::SeasonPassFeatureHandler::FEATURE_TYPE_ID, Table(MetadataJson(stagePoints)), 7);
        activation->ActivateFeature();
        return activation->GetInstanceCustomData();
    }

    SeasonPassTypes types;
    std::shared_ptr<liveops_test::FakeFeatureManager> manager = std::make_shared<liveops_test::FakeFeatureManager>();
    std::shared_ptr<SettableConfig> config = std::make_shared<SettableConfig>();
    std::shared_ptr<RecordingRequirements> requirements = std::make_shared<RecordingRequirements>();
    std::shared_ptr<RecordingMetadataUpgrader> upgrader = std::make_shared<RecordingMetadataUpgrader>();
    std::shared_ptr<features_test::FakeUserSettings> settings = std::make_shared<features_test::FakeUserSettings>();
    std::shared_ptr<SP::SeasonPassFeatureHandler> handler = std::make_shared<SP::SeasonPassFeatureHandler>(manager, config, upgrader);
    std::shared_ptr<SP::SeasonPassFeatureDataProvider> provider = std::make_shared<SP::SeasonPassFeatureDataProvider>(manager, handler);
    std::shared_ptr<SP::SeasonPassActivation> activation =
        std::make_shared<SP::SeasonPassActivation>(manager, handler, settings, requirements, config);
    std::shared_ptr<SP::SeasonPassProgression> progression = std::make_shared<SP::SeasonPassProgression>(settings, activation, provider);
    std::vector<std::string> log;
    engine::Subscription saved;
};

}  // namespace seasonpass_test
