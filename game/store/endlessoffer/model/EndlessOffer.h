// The endless offer over its active instance: the facade the screens read, whether an instance
// may run and how long it has left, the global cooldown of the automatic popup, the tiers ahead
// of the progress, the controller that hands out the facade, and the activation that follows
// every full-screen change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/boot/glue/api/IMainLevels.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/store/endlessoffer/model/EndlessOfferFeatureHandler.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace VantrelModules::EndlessOffer {

using EndlessOfferConfigGetter = PuzzleGames::Configuration::IConfigGetter<EndlessOfferConfig>;

class IEndlessOffer {
public:
    virtual ~IEndlessOffer() = default;
    // The seconds left in the column-separated form with detailed days; "Ended" when none are left.
    virtual std::string GetTimeLeft() = 0;
    virtual bool IsActivated() = 0;
    virtual std::int32_t GetProgress() = 0;
    // Both save the local settings; nothing without an active instance.
    virtual void IncrementProgress() = 0;
    virtual void SetProgress(std::int32_t progress) = 0;
};

class EndlessOffer final : public IEndlessOffer {
public:
    EndlessOffer(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<IEndlessOfferFeatureHandler> handler,
                 std::shared_ptr<Vantrel::IUserSettings> userSettings);
    std::string GetTimeLeft() override;
    bool IsActivated() override;
    std::int32_t GetProgress() override;
    void IncrementProgress() override;
    void SetProgress(std::int32_t progress) override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<IEndlessOfferFeatureHandler> handler;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
};

// The feature manager's stabilised time left of the active instance, never below 0; 0 without one.
std::int32_t SecondsLeft(FM::IFeatureManager& featureManager, IEndlessOfferFeatureHandler& handler);

class IEndlessOfferActvation {
public:
    virtual ~IEndlessOfferActvation() = default;
    // "Enabled" of the section; false without a section.
    virtual bool FeatureEnabled() = 0;
    virtual bool HasActiveFeature() = 0;
    virtual std::int32_t GetSecondsLeft() = 0;
    // Enabled, the manager can activate an instance, and the level before the farthest unlocked
    // one is numbered at least "LevelRequired".
    virtual bool ShouldActivate() = 0;
};

class EndlessOfferActivation final : public IEndlessOfferActvation {
public:
    EndlessOfferActivation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<IEndlessOfferFeatureHandler> handler,
                           std::shared_ptr<EndlessOfferConfigGetter> config, std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels);
    bool FeatureEnabled() override;
    bool HasActiveFeature() override;
    std::int32_t GetSecondsLeft() override;
    bool ShouldActivate() override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<IEndlessOfferFeatureHandler> handler;
    std::shared_ptr<EndlessOfferConfigGetter> config;
    std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels;
};

class IEndlessOfferProgressionRequirements {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.IEndlessOfferProgressionRequirements";
    virtual ~IEndlessOfferProgressionRequirements() = default;
    // The farthest unlocked level index is at least "LevelRequired".
    virtual bool AreRequirementsMet() = 0;
};

class EndlessOfferProgressionRequirements final : public IEndlessOfferProgressionRequirements {
public:
    EndlessOfferProgressionRequirements(std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels, std::shared_ptr<EndlessOfferConfigGetter> config);
    bool AreRequirementsMet() override;

private:
    std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels;
    std::shared_ptr<EndlessOfferConfigGetter> config;
};

class IEndlessOfferGlobalCooldown {
public:
    virtual ~IEndlessOfferGlobalCooldown() = default;
    // While "gct" + "GlobalCooldown" is not below the server time.
    virtual bool IsCoolingDown() = 0;
    // Stores the server time in "gct" and saves the local settings.
    virtual void Reset() = 0;
};

class EndlessOfferGlobalCooldown final : public IEndlessOfferGlobalCooldown {
public:
    EndlessOfferGlobalCooldown(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<IEndlessOfferFeatureHandler> handler,
                               std::shared_ptr<EndlessOfferConfigGetter> config, std::shared_ptr<Vantrel::IUserSettings> userSettings);
    bool IsCoolingDown() override;
    void Reset() override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<IEndlessOfferFeatureHandler> handler;
    std::shared_ptr<EndlessOfferConfigGetter> config;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
};

class IEndlessOfferTierDataProvider {
public:
    virtual ~IEndlessOfferTierDataProvider() = default;
    // Up to `count` tiers from position progress + index; fewer where a chain without looping
    // tiers ends, none without an active instance.
    virtual std::vector<EndlessOfferTierData> GetNextTiers(std::int32_t count, std::int32_t index) = 0;
};

class EndlessOfferTierDataProvider final : public IEndlessOfferTierDataProvider {
public:
    explicit EndlessOfferTierDataProvider(std::shared_ptr<IEndlessOfferFeatureHandler> handler);
    std::vector<EndlessOfferTierData> GetNextTiers(std::int32_t count, std::int32_t index) override;

private:
    std::shared_ptr<IEndlessOfferFeatureHandler> handler;
};

class IEndlessOfferController {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.IEndlessOfferController";
    virtual ~IEndlessOfferController() = default;
    // A new facade while an instance is active and its chain has a tier at the progress; null
    // otherwise.
    virtual std::shared_ptr<IEndlessOffer> GetEndlessOffer() = 0;
};

class EndlessOfferController final : public IEndlessOfferController {
public:
    EndlessOfferController(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<IEndlessOfferFeatureHandler> handler,
                           std::shared_ptr<Vantrel::IUserSettings> userSettings);
    std::shared_ptr<IEndlessOffer> GetEndlessOffer() override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<IEndlessOfferFeatureHandler> handler;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
};

// On every full-screen mid-change: ends an instance whose time is up, or starts one at progress 0.
// Lifetime: registered with the full-screen manager until destroyed.
class EndlessOfferActivationHandler final {
public:
    EndlessOfferActivationHandler(std::shared_ptr<screens::IFullScreenManager> fullScreenManager, std::shared_ptr<FM::IFeatureManager> featureManager,
                                  std::shared_ptr<IEndlessOfferFeatureHandler> handler, std::shared_ptr<IEndlessOfferActvation> activation,
                                  std::shared_ptr<Vantrel::IUserSettings> userSettings);
    ~EndlessOfferActivationHandler();
    EndlessOfferActivationHandler(const EndlessOfferActivationHandler&) = delete;
    EndlessOfferActivationHandler& operator=(const EndlessOfferActivationHandler&) = delete;
    // What the hook runs; finishes at once.
    void Update();

private:
    Fibers::Coroutine OnMidChange(std::shared_ptr<screens::ChangeInfo> change);
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<IEndlessOfferFeatureHandler> handler;
    std::shared_ptr<IEndlessOfferActvation> activation;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
};

}  // namespace VantrelModules::EndlessOffer
