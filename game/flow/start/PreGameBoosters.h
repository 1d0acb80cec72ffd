// The pre-game boosters: the boosters the player picks on the level start view, held between the
// start view and the level session, and the collector the play flow takes them from.
#pragma once

#include "game/flow/api/PlayFlowValues.h"
#include "game/flow/start/BoosterConfig.h"
#include "runtime/config/configuration/ConfigGetter.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ISelectedPregameBoosterCallbackRegister;

// A selection is shared, not copied: the start view may change the list it stored until the
// level starts, and the play flow reads that very list.
using BoosterSelection = std::shared_ptr<std::vector<BoosterInfo>>;

class IPreGameBoosters {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.IPreGameBoosters";
    virtual ~IPreGameBoosters() = default;
    // Set by the booster suggester to the items its view closed with; read and then cleared by
    // the start view. None when nothing is suggested.
    virtual std::optional<std::vector<InventoryItem>>& AutoSelectedBoosters() = 0;
    virtual bool ShouldUseSuperAimMonocular() = 0;
    // Holds a new empty list.
    virtual void CleanPreGameBoosters() = 0;
    // The held list itself; never null.
    virtual BoosterSelection GetPreGameSelectedBoosters() = 0;
    // Holds `selectedBoosters` itself (not copied); null holds a new empty list.
    virtual void SetPreGameBoosters(BoosterSelection selectedBoosters) = 0;
};

class PreGameBoosters : public IPreGameBoosters {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.PreGameBoosters";

    // A null getter reads the section's defaults.
    explicit PreGameBoosters(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<BoosterConfig>> configGetter);

    std::optional<std::vector<InventoryItem>>& AutoSelectedBoosters() override { return autoSelectedBoosters; }
    // The current section's UseSuperAimMonocular.
    bool ShouldUseSuperAimMonocular() override;
    void CleanPreGameBoosters() override { preGameSelectedBooster = std::make_shared<std::vector<BoosterInfo>>(); }
    BoosterSelection GetPreGameSelectedBoosters() override { return preGameSelectedBooster; }
    void SetPreGameBoosters(BoosterSelection selectedBoosters) override;

private:
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<BoosterConfig>> configGetter;
    BoosterSelection preGameSelectedBooster = std::make_shared<std::vector<BoosterInfo>>();
    std::optional<std::vector<InventoryItem>> autoSelectedBoosters;
};

class IPreGameBoosterCollector {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.IPreGameBoosterCollector";
    virtual ~IPreGameBoosterCollector() = default;
    virtual BoosterSelection GetSelectedBoosters() = 0;
};

class PreGameBoosterCollector : public IPreGameBoosterCollector {
public:
    // Cleans the selection: a selection left from before never reaches a new play flow.
    // std::invalid_argument for none.
    explicit PreGameBoosterCollector(std::shared_ptr<IPreGameBoosters> preGameBoosters);
    BoosterSelection GetSelectedBoosters() override { return preGameBoosters->GetPreGameSelectedBoosters(); }

private:
    std::shared_ptr<IPreGameBoosters> preGameBoosters;
};

// What start-up does once: registers a callback that hands the play flow the collector's
// selection at the time of each call. The callback keeps the collector alive.
void RegisterPreGameBoosterCollector(ISelectedPregameBoosterCallbackRegister& callbackRegister,
                                     std::shared_ptr<IPreGameBoosterCollector> collector);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
