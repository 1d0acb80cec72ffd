// Whether the star tournament runs, may be joined or is over, and the id every request uses; each
// answer reads the configuration anew.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/tournaments/star/feature/StarTournamentFeatureHandler.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}

namespace VantrelModules::StarTournament {

class IActivation {
public:
    virtual ~IActivation() = default;
    // The active instance's flag; false without one.
    virtual bool GetParticipating() = 0;
    // Ignored without an active instance. Saves nothing by itself.
    virtual void SetParticipating(bool participating) = 0;
    virtual bool IsFeatureEnabled() = 0;
    virtual bool HasActiveFeature() = 0;
    // Enabled, far enough on the map, and the manager would activate the offered instance.
    virtual bool ShouldActivate() = 0;
    // The manager's rule, without the enabled switch.
    virtual bool ShouldDeactivate() = 0;
    virtual void Activate() = 0;
    // Nothing while the instance still runs.
    virtual void Deactivate() = 0;
    // The active instance's id, else the offered one's, else "".
    virtual std::string GetFeatureInstanceId() = 0;
    // 0 without an activated instance; not gated by the enabled switch.
    virtual std::int32_t GetSecondsLeft() = 0;
    // The active instance's record; null without one or when it is of another class.
    virtual std::shared_ptr<StarTournamentInstanceCustomData> GetInstanceCustomData() = 0;
    // The active instance's metadata; null without one or when it does not decode.
    virtual std::shared_ptr<StarTournamentMetaData> GetMetaData() = 0;
};

// Lifetime: holds the manager, handler, progression and configuration getter for the run.
class Activation final : public IActivation {
public:
    Activation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<IStarTournamentFeatureHandler> handler,
               std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression, std::shared_ptr<StarTournamentConfigGetter> config);

    bool GetParticipating() override;
    void SetParticipating(bool participating) override;
    bool IsFeatureEnabled() override;
    bool HasActiveFeature() override;
    bool ShouldActivate() override;
    bool ShouldDeactivate() override;
    void Activate() override;
    void Deactivate() override;
    std::string GetFeatureInstanceId() override;
    std::int32_t GetSecondsLeft() override;

    // The current section; a new one when the getter has none.
    std::shared_ptr<StarTournamentConfig> Config();
    std::shared_ptr<StarTournamentInstanceCustomData> GetInstanceCustomData() override;
    std::shared_ptr<StarTournamentMetaData> GetMetaData() override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<IStarTournamentFeatureHandler> handler;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<StarTournamentConfigGetter> config;
};

}  // namespace VantrelModules::StarTournament
