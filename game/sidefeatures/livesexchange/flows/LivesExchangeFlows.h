// The lives exchange's navigation: six flows, each showing one screen and naming the screen that
// follows, and the factory that makes them. A flow's Run drives every following screen in one
// flat loop, so going back and forth between screens never deepens the coroutine stack.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/screens/placements/IPlacementRunnable.h"

#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}

namespace VantrelModules::LivesExchange {

class ILivesExchangeControllersFactory;
class ILivesExchangeManager;
class LivesExchangeFlowsFactory;

class LivesExchangeFlow : public std::enable_shared_from_this<LivesExchangeFlow> {
public:
    virtual ~LivesExchangeFlow() = default;
    // Ends when this screen and every screen it led to have ended. The flow keeps itself alive.
    [[nodiscard]] Fibers::Coroutine Run();

    // This screen alone; `next` gets the flow that follows, none to end.
    [[nodiscard]] virtual Fibers::Coroutine ShowScreen(Fibers::EnumeratorResult<std::shared_ptr<LivesExchangeFlow>> next) = 0;
};

class ILivesExchangeFlowsFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LivesExchange.ILivesExchangeFlowsFactory";
    virtual ~ILivesExchangeFlowsFactory() = default;
    virtual std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeMainFlow() = 0;
    virtual std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeSendLivesFlow() = 0;
    virtual std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeRequestLivesFlow(bool isAskingForFavorBack, bool returnToLivesExchangeMainView) = 0;
    virtual std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeRequestLivesResultFlow(bool returnToLivesExchangeMainView) = 0;
    virtual std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeInboxFlow(bool returnToLivesExchangeMainView) = 0;
    virtual std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeTutorialFlow() = 0;
};

class LivesExchangeFlowsFactory final : public ILivesExchangeFlowsFactory, public std::enable_shared_from_this<LivesExchangeFlowsFactory> {
public:
    // std::invalid_argument without the controllers factory or the manager. Made by Create only,
    // since the flows it makes keep it.
    static std::shared_ptr<LivesExchangeFlowsFactory> Create(std::shared_ptr<ILivesExchangeControllersFactory> controllers,
                                                             std::shared_ptr<ILivesExchangeManager> manager,
                                                             std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression);

    std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeMainFlow() override;
    std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeSendLivesFlow() override;
    std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeRequestLivesFlow(bool isAskingForFavorBack, bool returnToLivesExchangeMainView) override;
    std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeRequestLivesResultFlow(bool returnToLivesExchangeMainView) override;
    std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeInboxFlow(bool returnToLivesExchangeMainView) override;
    std::shared_ptr<LivesExchangeFlow> CreateLivesExchangeTutorialFlow() override;

    ILivesExchangeControllersFactory& Controllers() { return *controllers_; }
    ILivesExchangeManager& Manager() { return *manager_; }
    // The farthest completed main level in the player's numbering; 0 without a progression.
    int FarthestCompletedLevel() const;

private:
    LivesExchangeFlowsFactory(std::shared_ptr<ILivesExchangeControllersFactory> controllers, std::shared_ptr<ILivesExchangeManager> manager,
                              std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression);

    std::shared_ptr<ILivesExchangeControllersFactory> controllers_;
    std::shared_ptr<ILivesExchangeManager> manager_;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression_;
};

// Offers the tutorial at its placement; never breaks the placement sequence.
class LivesExchangeTutorialPlacementRunnable final : public placements::IPlacementRunnableNoBreak {
public:
    static constexpr std::string_view kId = "LivesExchangeTutorial";
    explicit LivesExchangeTutorialPlacementRunnable(std::shared_ptr<ILivesExchangeFlowsFactory> flows);
    std::string ID() const override { return std::string(kId); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) override;

private:
    std::shared_ptr<ILivesExchangeFlowsFactory> flows_;
};

}  // namespace VantrelModules::LivesExchange
