// The end-level screens' audio in the game: the music through the run's AudioManager, the sound
// database's sounds by member name ("levelFailed") played from their definitions; and the survey's.
#pragma once

#include <memory>
#include <string>

#include "game/board/setup/SoundDatabase.h"
#include "game/liveops/survey/SurveyPorts.h"
#include "game/presentation/views/EndLevelServices.h"

namespace Fablewick::Economy {

class DatabaseEndLevelAudio final : public leveldialogs::IEndLevelAudio {
public:
    // None: the shipped database, read from the data folder on first use.
    explicit DatabaseEndLevelAudio(std::shared_ptr<const board::SoundDatabase> database = nullptr) : database_(std::move(database)) {}
    // Nothing before the run's AudioManager exists.
    void SilenceMusic() override;
    // A name the database has no sound for plays nothing.
    void PlaySound(const std::string& sound) override;
    void RestartSequence(const std::string& sound) override;
    void PlayNextInSequence(const std::string& sound) override;

private:
    const board::SoundDefinitionRef* Member(const std::string& name);

    std::shared_ptr<const board::SoundDatabase> database_;
};

// The survey's reward chest, with the sound database's "rewardChestOpen".
class SurveySounds final : public VantrelModules::Survey::ISurveySounds {
public:
    void PlayRewardChestOpen() override { audio_.PlaySound("rewardChestOpen"); }

private:
    DatabaseEndLevelAudio audio_;
};

}  // namespace Fablewick::Economy
