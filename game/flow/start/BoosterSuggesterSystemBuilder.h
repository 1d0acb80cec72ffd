// The builder of the booster suggester, which offers boosters to players who failed a level often
// enough and presets them on the next level start view through the pre-game boosters.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/start/BoosterConfig.h"
#include "game/flow/start/PreGameBoosters.h"
#include "runtime/config/configuration/ConfigGetter.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The suggester hooks the end of level attempts when it is made and unhooks when it goes.
class IBoosterSuggester {
public:
    virtual ~IBoosterSuggester() = default;
};

// Port: filled by game/inventory/boosters/BoosterSuggester.h (BoosterSuggesterFactory, composed by the boot); stand-in:
// tests/game/flow/start/StartFakes.h (RecordingSuggesters).
class IBoosterSuggesterFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.IBoosterSuggesterFactory";
    virtual ~IBoosterSuggesterFactory() = default;
    virtual std::shared_ptr<IBoosterSuggester> Create(std::shared_ptr<IPlayFlowEvents> playFlowEvents,
                                                      std::shared_ptr<IPreGameBoosters> preGameBoosters,
                                                      std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<BoosterConfig>> config) = 0;
};

// Offers nothing to other builders; it keeps the suggester for the game's run.
struct BoosterSugesterSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.BoosterSugesterSystem";
    explicit BoosterSugesterSystem(std::shared_ptr<IBoosterSuggester> suggester) : suggester(std::move(suggester)) {}

private:
    std::shared_ptr<IBoosterSuggester> suggester;
};

class BoosterSugesterSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<BoosterSugesterSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.BoosterSugesterSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    BoosterSugesterSystemBuilder(std::shared_ptr<IPlayFlowEvents> playFlowEvents, std::shared_ptr<IPreGameBoosters> preGameBoosters,
                                 std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration,
                                 std::shared_ptr<IBoosterSuggesterFactory> suggesters);
    // std::invalid_argument when a service is missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<IPlayFlowEvents> playFlowEvents;
    std::shared_ptr<IPreGameBoosters> preGameBoosters;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<IBoosterSuggesterFactory> suggesters;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
