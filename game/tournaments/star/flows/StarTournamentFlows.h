// The star tournament's coroutine flows from a won level to the prize: the stars that fly from the
// level's dot into the side button, the end flow that chooses between the prize, the final
// leaderboard and a silent claim, and the prize's claim with its ended and reward views.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "game/levels/assets/LevelDifficulty.h"
#include "game/map/core/SagaAvatarController.h"
#include "runtime/prefs/ILocalStorageObject.h"

class IDialogViewProvider;

namespace core::reflection {
class Registry;
}
namespace OmbrelUI {
class IViewPresenter;
}
namespace VantrelModules::SideMapButtons {
class SideMapButton;
}

namespace VantrelModules::StarTournament {

class IActivation;
class IControllerFactory;
class IFiberRunner;
class ILeaderboardViewController;
class IResults;
class IRewards;
class IStarTournamentCloudRequestFactory;
class IStarTournamentViewFactory;

using IDotPositions = SagaCore::SagaAvatarController::IDotPositions;

// The error box of every flow: title "Star Tournament", button "OK", all translated; ends when closed.
[[nodiscard]] Fibers::Coroutine ShowStarTournamentMessage(std::shared_ptr<IDialogViewProvider> dialogs, std::string message);

class IAnimateStarsFlow {
public:
    virtual ~IAnimateStarsFlow() = default;
    // Input is off for the whole flow and back on however it ends. Without a button the stars
    // come down and are destroyed where they stand.
    [[nodiscard]] virtual Fibers::Coroutine Run(int starsToShow, int levelId, IDotPositions& dotPositions,
                                                levels::LevelDifficulty starCollectorLevelDifficulty,
                                                SideMapButtons::SideMapButton* sideMapButton) = 0;
};

// Lifetime: the view factory outlives the flow; the dot source and the button must outlive the
// coroutine (the map flow holding the screen keeps both while the post-change hook runs).
class AnimateStarsFlow final : public IAnimateStarsFlow {
public:
    static constexpr float kDownSeconds = 0.2f;
    static constexpr float kUpSeconds = 0.3f;
    static constexpr float kRowZ = -100.0f;
    explicit AnimateStarsFlow(std::shared_ptr<IStarTournamentViewFactory> viewFactory);
    Fibers::Coroutine Run(int starsToShow, int levelId, IDotPositions& dotPositions, levels::LevelDifficulty starCollectorLevelDifficulty,
                          SideMapButtons::SideMapButton* sideMapButton) override;

private:
    std::shared_ptr<IStarTournamentViewFactory> viewFactory;
};

// The prize of a claim that the service may have marked presented before the game granted it:
// written before the present request, cleared after the grant, so a crash in between costs nothing.
struct PendingPrizeClaimData {
    static constexpr std::string_view QualifiedName = "VantrelModules.StarTournament.PendingPrizeClaimData";
    static constexpr const char* kDomain = "StarTournament";
    static constexpr const char* kKey = "PendingPrizeClaim";
    static void Describe(core::reflection::Registry& registry);
    std::optional<std::string> FeatureId;  // "FeatureId": none without a pending claim
    std::int32_t Rank = 0;                 // "Rank"
};

class IPendingPrizeClaim {
public:
    virtual ~IPendingPrizeClaim() = default;
    virtual void Record(const std::string& featureId, std::int32_t rank) = 0;
    // The rank of the pending claim of that instance; none for any other.
    virtual std::optional<std::int32_t> RankFor(const std::string& featureId) = 0;
    virtual void Clear() = 0;
};

class PendingPrizeClaim final : public IPendingPrizeClaim {
public:
    explicit PendingPrizeClaim(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PendingPrizeClaimData>> store);
    void Record(const std::string& featureId, std::int32_t rank) override;
    std::optional<std::int32_t> RankFor(const std::string& featureId) override;
    void Clear() override;

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PendingPrizeClaimData>> store;
};

class IRewardFlow {
public:
    virtual ~IRewardFlow() = default;
    // `currentFeature`: the results belong to the running instance.
    [[nodiscard]] virtual Fibers::Coroutine Run(bool currentFeature) = 0;
};

struct RewardFlowServices {
    std::shared_ptr<IResults> results;
    std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory;
    std::shared_ptr<IStarTournamentViewFactory> viewFactory;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<IActivation> activation;
    std::shared_ptr<IRewards> rewards;
    std::shared_ptr<IDialogViewProvider> dialogs;
    std::shared_ptr<IPendingPrizeClaim> pendingClaim;
};

// The ended view, then on OK the claim: Presented grants the rank's prize and shows the reward
// view; a failed request changes nothing, so the prize stays claimable.
class RewardFlow final : public IRewardFlow, public std::enable_shared_from_this<RewardFlow> {
public:
    // std::invalid_argument when any is missing.
    explicit RewardFlow(RewardFlowServices services);
    Fibers::Coroutine Run(bool currentFeature) override;

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<RewardFlow> self, bool current);
    static Fibers::Coroutine Claim(std::shared_ptr<RewardFlow> self, bool current);
    static Fibers::Coroutine ShowRewardView(std::shared_ptr<RewardFlow> self, std::int32_t rank);
    void Grant(std::int32_t rank, bool current);
    void EndInstance(bool current);
    RewardFlowServices services;
};

class IFinalLeaderboardFlow {
public:
    virtual ~IFinalLeaderboardFlow() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run() = 0;
};

// Sends the present request without waiting, shows the final rows until closed, then resets them.
class FinalLeaderboardFlow final : public IFinalLeaderboardFlow {
public:
    FinalLeaderboardFlow(std::shared_ptr<IResults> results, std::string featureId, IControllerFactory& controllerFactory,
                         std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                         std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory, std::shared_ptr<IFiberRunner> fiberRunner);
    Fibers::Coroutine Run() override;

private:
    static Fibers::Coroutine Show(std::shared_ptr<IResults> results, std::string featureId,
                                  std::shared_ptr<ILeaderboardViewController> controller,
                                  std::shared_ptr<IStarTournamentCloudRequestFactory> requests, std::shared_ptr<IFiberRunner> runner);
    std::shared_ptr<IResults> results;
    std::string featureId;
    IControllerFactory& controllerFactory;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory;
    std::shared_ptr<IFiberRunner> fiberRunner;
};

class IEndFlow {
public:
    virtual ~IEndFlow() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run() = 0;
};

// Judges the results it was given: "current" when they belong to the running instance.
// Lifetime: the controller factory outlives the flow.
class EndFlow final : public IEndFlow {
public:
    EndFlow(std::shared_ptr<IActivation> activation, IControllerFactory& controllerFactory, std::shared_ptr<IRewards> rewards,
            std::shared_ptr<IResults> results, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
            std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory, std::shared_ptr<IFiberRunner> fiberRunner);
    Fibers::Coroutine Run() override;

private:
    static Fibers::Coroutine Judge(std::shared_ptr<IActivation> activation, IControllerFactory* controllers, std::shared_ptr<IRewards> rewards,
                                   std::shared_ptr<IResults> results, std::shared_ptr<OmbrelUI::IViewPresenter> presenter,
                                   std::shared_ptr<IStarTournamentCloudRequestFactory> requests, std::shared_ptr<IFiberRunner> runner);
    std::shared_ptr<IActivation> activation;
    IControllerFactory& controllerFactory;
    std::shared_ptr<IRewards> rewards;
    std::shared_ptr<IResults> results;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory;
    std::shared_ptr<IFiberRunner> fiberRunner;
};

// Starts a present request on the runner and forgets it; its answer is not read.
void SendSilentPresent(IStarTournamentCloudRequestFactory& requests, IFiberRunner& runner, const std::string& featureId);

// The flows' stored record's class.
void RegisterStarTournamentFlowsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::StarTournament
