// DeathTriggeredViewController: runs one shield offer: shows the view with its text and price,
// buys on a tap and, when the player declines, shows what quitting costs before it lets go.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/flow/continues/ContinueServices.h"
#include "services/economy/ports/IShopManager.h"

#include <memory>
#include <string>

namespace VantrelModules::PlayLevel {
class IQuitConsequencesController;
}
namespace VantrelModules::ViewFramework {
class IViewPresentation;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class IDeathTriggeredView;

// Makes the offer's view; the view belongs to the scene and goes with its layer.
class IDeathTriggeredAssetModel {
public:
    virtual ~IDeathTriggeredAssetModel() = default;
    // None when the template cannot be had.
    virtual IDeathTriggeredView* CreateDeathTriggeredView() = 0;
};

// The services one offer uses; the composition shares them for the run. `userCare` and
// `shopViews` may be empty.
struct DeathTriggeredOfferServices {
    std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController;
    std::shared_ptr<economy::IShopManager> shopManager;
    std::shared_ptr<economy::IShopSystemHelper> shopSystemHelper;
    std::shared_ptr<IDeathTriggeredAssetModel> assetModel;
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation;
    std::shared_ptr<IUserCare> userCare;
    std::shared_ptr<IShopViews> shopViews;
};

// One per death trigger, held by its flow while ShowView runs. While a purchase runs, buy and
// dismiss taps are ignored and the offer stays open, so one offer buys the shield at most once and
// a purchase that is paid for is always used.
class DeathTriggeredViewController {
public:
    static constexpr const char* kShopItem = "ContinueAfterDeathWithBooster";
    static constexpr const char* kCaredItem = "Coin";

    struct ClosingResult {
        bool shouldContinue = false;
    };

    // std::invalid_argument when the quit consequences, the shop, the purchase helper, the asset
    // model or the view presentation are missing.
    explicit DeathTriggeredViewController(DeathTriggeredOfferServices services);
    ~DeathTriggeredViewController();
    DeathTriggeredViewController(const DeathTriggeredViewController&) = delete;
    DeathTriggeredViewController& operator=(const DeathTriggeredViewController&) = delete;

    // Runs the whole offer and fills `closingResult` once the view has closed. The controller
    // outlives the coroutine (its flow holds it). std::runtime_error when no view can be made.
    [[nodiscard]] Fibers::Coroutine ShowView(Fibers::EnumeratorResult<ClosingResult> closingResult);

    void HandleOnBuyButtonClicked();
    void HandleOnDismissButtonClicked();

    std::shared_ptr<const economy::ShopItem> GetShopItem() const;
    // 0 when the shop does not list the item.
    int GetContinueCurrencyPrice() const;
    bool ConsequenceStepRequired(bool shouldContinue) const;

    bool IsPurchasing() const { return !purchaseFiber_.IsTerminated(); }
    bool Closed() const { return closed_; }
    IDeathTriggeredView* View() const { return view_; }

private:
    static Fibers::Coroutine ShowViewBody(DeathTriggeredViewController* self, Fibers::EnumeratorResult<ClosingResult> closingResult);
    static Fibers::Coroutine DoPurchase(DeathTriggeredViewController* self, std::shared_ptr<const economy::ShopItem> item);
    void OnPurchaseComplete(bool success);
    void InitializeView();
    void SetDescriptionText();
    void SetContinuePrice();

    DeathTriggeredOfferServices services_;
    ClosingResult closingResult_;
    IDeathTriggeredView* view_ = nullptr;
    bool closed_ = false;
    bool bought_ = false;
    // Runs a coroutine over `this`; the destructor ends it before anything else goes.
    Fibers::Fiber purchaseFiber_;
    engine::Subscription buyClicked_;
    engine::Subscription dismissClicked_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
