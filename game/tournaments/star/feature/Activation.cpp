/*
 * Combines the configuration's enabled switch, the player's map progress and the feature manager's
 * state into the tournament's answers. Most of them pass through HasActiveFeature, so turning the
 * switch off hides a running instance from them. Deactivation and the time left ask the manager
 * directly and keep working with the switch off. No tournament state is cached here; it stays with
 * the manager and the instance's record.
 */
#include "game/tournaments/star/feature/Activation.h"

#include <stdexcept>

#include "game/progression/mainlevels/IMainProgression.h"

namespace VantrelModules::StarTournament {

Activation::Activation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<IStarTournamentFeatureHandler> handler,
                       std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression, std::shared_ptr<StarTournamentConfigGetter> config)
    : featureManager(std::move(featureManager)), handler(std::move(handler)), mainProgression(std::move(mainProgression)), config(std::move(config)) {
    if (!this->featureManager) throw std::invalid_argument("featureManager");
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->mainProgression) throw std::invalid_argument("mainProgression");
    if (!this->config) throw std::invalid_argument("config");
}

// Never returns null, so callers read fields directly; without a section they see the defaults of
// StarTournamentConfig.
std::shared_ptr<StarTournamentConfig> Activation::Config() {
    auto section = config->Get();
    return section ? section : std::make_shared<StarTournamentConfig>();
}

// With the switch off this is null even if the manager still holds an activated instance, and
// participation then reads as false.
std::shared_ptr<StarTournamentInstanceCustomData> Activation::GetInstanceCustomData() {
    if (!HasActiveFeature()) return nullptr;
    const auto instance = featureManager->GetActivatedFeature(*handler);
    // The manager hands out a general data type, so the cast yields null when the record belongs
    // to another class.
    return instance ? std::dynamic_pointer_cast<StarTournamentInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

std::shared_ptr<StarTournamentMetaData> Activation::GetMetaData() {
    if (!HasActiveFeature()) return nullptr;
    const auto instance = featureManager->GetActivatedFeature(*handler);
    return instance ? featureManager->GetFeatureInstanceMetaData<StarTournamentMetaData>(instance->FeatureData()) : nullptr;
}

bool Activation::GetParticipating() {
    const auto data = GetInstanceCustomData();
    return data && data->Participating;
}

// Writes into the instance's own record, which GetParticipating reads back; keeping it beyond
// memory is the caller's task.
void Activation::SetParticipating(bool participating) {
    if (const auto data = GetInstanceCustomData()) data->Participating = participating;
}

bool Activation::IsFeatureEnabled() { return Config()->FeatureEnabled; }

// The switch is tested first, so the manager is not asked while the feature is disabled.
bool Activation::HasActiveFeature() { return IsFeatureEnabled() && featureManager->HasActiveFeature(*handler); }

// The required level itself is enough: with LevelRequired at 20, a farthest unlocked level of 19
// fails and 20 passes. The manager has the last word and is asked only after both cheaper tests
// pass.
bool Activation::ShouldActivate() {
    return IsFeatureEnabled() && mainProgression->GetFarthestUnlockedLevelHumanNumber() >= Config()->LevelRequired &&
           featureManager->CanActivateFeature(*handler);
}

bool Activation::ShouldDeactivate() { return featureManager->ShouldDeactivateFeature(*handler); }

// Repeats the full check, so it can be called without asking ShouldActivate first.
void Activation::Activate() {
    if (ShouldActivate()) featureManager->ActivateFeature(*handler);
}

void Activation::Deactivate() {
    if (ShouldDeactivate()) featureManager->DeactivateFeature(*handler);
}

// With the switch off, the active instance is skipped and the offered feature's id is used. An
// empty string means there is neither.
std::string Activation::GetFeatureInstanceId() {
    if (HasActiveFeature())
        if (const auto instance = featureManager->GetActivatedFeature(*handler)) return instance->Id();
    if (const auto offered = featureManager->GetFeature(*handler)) return offered->Id;
    return {};
}

// Since the switch is not consulted, an open countdown goes on when the feature is disabled, and
// time may be left while HasActiveFeature is false.
std::int32_t Activation::GetSecondsLeft() {
    const auto instance = featureManager->GetActivatedFeature(*handler);
    return instance ? featureManager->GetStabilizedTimeLeftToFeatureDurationEnd(*instance) : 0;
}

}  // namespace VantrelModules::StarTournament
