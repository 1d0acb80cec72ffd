// The lives exchange's six view controllers: each shows its view, applies the player's actions to
// the model and closes with a result; and the factory that makes them for every visit.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/game/ItemAmount.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace VantrelModules::ViewFramework {
class IViewPresentation;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace economy {
class IInventoryManager;
}
namespace engine {
class GameObject;
}
namespace widgets {
class IInventoryDisplayHelper;
}

namespace VantrelModules::LivesExchange {

class IAssetModel;
class ILivesExchangeManager;
struct LivesExchangeConfig;
class ILivesExchangeSendLivesView;
class ILivesExchangeInboxView;
class ILivesExchangeRequestLivesView;

// Presents a send-lives reward whose items are already in the inventory; ends when it has ended.
// Port: filled by game/sidefeatures/livesexchange/hooks/LivesExchangeRewardFlows.h; stand-in:
// tests/game/sidefeatures/livesexchange/LivesExchangeScreens.h.
class ILivesExchangeRewardFlow {
public:
    virtual ~ILivesExchangeRewardFlow() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::vector<game::ItemAmount> items) = 0;
};

// Puts one claimed item into the inventory and flies it from the world position; ends when done.
// Port: filled by game/sidefeatures/livesexchange/hooks/LivesExchangeRewardFlows.h; stand-in:
// tests/game/sidefeatures/livesexchange/LivesExchangeScreens.h.
class ILivesExchangeQuickRewardFlow {
public:
    virtual ~ILivesExchangeQuickRewardFlow() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(game::ItemAmount itemAndAmount, engine::Vector3 worldPosition) = 0;
};

struct LivesExchangeControllerServices {
    std::shared_ptr<IAssetModel> assetModel;
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation;
    std::shared_ptr<LivesExchangeConfig> config;
    std::shared_ptr<ILivesExchangeManager> manager;
    std::shared_ptr<ILivesExchangeRewardFlow> rewardFlow;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper;
    std::shared_ptr<ILivesExchangeQuickRewardFlow> quickRewardFlow;
    // None logs nothing.
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

// Whether a view made by the asset model still exists: the scene may destroy a view while a claim
// or a reward presentation that started on it still runs. Views without a scene object always do.
class ViewLiveness {
public:
    void Watch(engine::GameObject* object);
    bool Alive() const;

private:
    std::shared_ptr<void> marker_;
    std::function<bool()> alive_;
};

// Every controller's ShowView needs the controller alive until it ends (its flow holds it).
class LivesExchangeMainViewController {
public:
    enum class ClosingResult { None = 0, Dismiss = 1, SendLives = 2, RequestLives = 3, Inbox = 4 };
    explicit LivesExchangeMainViewController(LivesExchangeControllerServices services) : services_(std::move(services)) {}
    [[nodiscard]] Fibers::Coroutine ShowView(Fibers::EnumeratorResult<ClosingResult> holder);

private:
    LivesExchangeControllerServices services_;
};

class LivesExchangeRequestLivesViewController {
public:
    enum class ClosingResult { None = 0, Dismiss = 1, LivesRequested = 2, OpenInbox = 3 };
    LivesExchangeRequestLivesViewController(LivesExchangeControllerServices services, bool isAskingForFavorBack)
        : services_(std::move(services)), isAskingForFavorBack_(isAskingForFavorBack) {}
    [[nodiscard]] Fibers::Coroutine ShowView(Fibers::EnumeratorResult<ClosingResult> holder);

private:
    void Display();
    bool TryNormalState();
    Fibers::Coroutine TimerLoop();
    void RequestClicked();

    LivesExchangeControllerServices services_;
    bool isAskingForFavorBack_;
    ILivesExchangeRequestLivesView* view_ = nullptr;
    Fibers::EnumeratorResult<ClosingResult> holder_;
    Fibers::Fiber timerFiber_{Fibers::FiberBucket::Update};
};

class LivesExchangeRequestLivesResultViewController {
public:
    enum class ClosingResult { None = 0, Dismiss = 1 };
    explicit LivesExchangeRequestLivesResultViewController(LivesExchangeControllerServices services) : services_(std::move(services)) {}
    [[nodiscard]] Fibers::Coroutine ShowView(Fibers::EnumeratorResult<ClosingResult> holder);

private:
    LivesExchangeControllerServices services_;
};

class LivesExchangeSendLivesViewController {
public:
    enum class ClosingResult { None = 0, Dismiss = 1, DismissWithLivesSent = 2 };
    explicit LivesExchangeSendLivesViewController(LivesExchangeControllerServices services) : services_(std::move(services)) {}
    [[nodiscard]] Fibers::Coroutine ShowView(Fibers::EnumeratorResult<ClosingResult> holder);
    // A reward presentation outlives the view; the factory keeps the controller until it ends.
    bool IsPresentingReward() const { return !rewardFiber_.IsTerminated(); }

private:
    void ShowCooldown(bool active);
    Fibers::Coroutine TimerLoop();
    Fibers::Coroutine ClaimReward();
    void SendClicked();
    int Required();

    LivesExchangeControllerServices services_;
    ILivesExchangeSendLivesView* view_ = nullptr;
    ViewLiveness viewAlive_;
    bool closed_ = false;
    bool didSendLives_ = false;
    Fibers::Fiber timerFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber rewardFiber_{Fibers::FiberBucket::Update};
};

class LivesExchangeInboxViewController {
public:
    enum class ClosingResult { None = 0, Dismiss = 1 };
    explicit LivesExchangeInboxViewController(LivesExchangeControllerServices services) : services_(std::move(services)) {}
    [[nodiscard]] Fibers::Coroutine ShowView(Fibers::EnumeratorResult<ClosingResult> holder);
    bool IsInputBlocked() const { return isInputBlocked_; }

private:
    void ClaimClicked(int entry);
    Fibers::Coroutine Claim(int entry);

    LivesExchangeControllerServices services_;
    ILivesExchangeInboxView* view_ = nullptr;
    ViewLiveness viewAlive_;
    bool isInputBlocked_ = false;
    Fibers::Fiber claimFiber_{Fibers::FiberBucket::Update};
};

class LivesExchangeTutorialViewController {
public:
    enum class ClosingResult { None = 0, Dismiss = 1 };
    explicit LivesExchangeTutorialViewController(LivesExchangeControllerServices services) : services_(std::move(services)) {}
    [[nodiscard]] Fibers::Coroutine ShowView(Fibers::EnumeratorResult<ClosingResult> holder);

private:
    LivesExchangeControllerServices services_;
};

class ILivesExchangeControllersFactory {
public:
    virtual ~ILivesExchangeControllersFactory() = default;
    virtual std::shared_ptr<LivesExchangeMainViewController> CreateLivesExchangeMainViewController() = 0;
    virtual std::shared_ptr<LivesExchangeSendLivesViewController> CreateLivesExchangeSendLivesViewController() = 0;
    virtual std::shared_ptr<LivesExchangeRequestLivesViewController> CreateLivesExchangeRequestLivesViewController(bool isAskingForFavorBack) = 0;
    virtual std::shared_ptr<LivesExchangeRequestLivesResultViewController> CreateLivesExchangeRequestLivesResultViewController() = 0;
    virtual std::shared_ptr<LivesExchangeInboxViewController> CreateLivesExchangeInboxViewController() = 0;
    virtual std::shared_ptr<LivesExchangeTutorialViewController> CreateLivesExchangeTutorialViewController() = 0;
};

class LivesExchangeControllersFactory final : public ILivesExchangeControllersFactory {
public:
    // std::invalid_argument without the asset model, the view presentation, the manager or the inventory.
    explicit LivesExchangeControllersFactory(LivesExchangeControllerServices services);
    std::shared_ptr<LivesExchangeMainViewController> CreateLivesExchangeMainViewController() override;
    std::shared_ptr<LivesExchangeSendLivesViewController> CreateLivesExchangeSendLivesViewController() override;
    std::shared_ptr<LivesExchangeRequestLivesViewController> CreateLivesExchangeRequestLivesViewController(bool isAskingForFavorBack) override;
    std::shared_ptr<LivesExchangeRequestLivesResultViewController> CreateLivesExchangeRequestLivesResultViewController() override;
    std::shared_ptr<LivesExchangeInboxViewController> CreateLivesExchangeInboxViewController() override;
    std::shared_ptr<LivesExchangeTutorialViewController> CreateLivesExchangeTutorialViewController() override;

private:
    LivesExchangeControllerServices services_;
    std::vector<std::shared_ptr<LivesExchangeSendLivesViewController>> sendControllers_;
};

}  // namespace VantrelModules::LivesExchange
