// OutOfMovesViewController: runs one out-of-moves offer: chooses the regular continue, the quick
// refill or the special continue, shows the view with its text and price, starts the ad placement,
// buys on a tap and, when the player declines, shows what quitting costs before it lets go.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/flow/continues/ContinueServices.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/economy/ports/IShopManager.h"

#include <memory>
#include <string>

namespace board {
class LevelSession;
}
namespace VantrelModules::PlayLevel {
class IQuitConsequencesController;
}
namespace VantrelModules::ViewFramework {
class IViewPresentation;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class IOutOfMovesView;
class IQuitLevelContextController;
class OutOfMovesAdPlacementController;
class SpecialContinueQuerier;

// Makes the offer's view; the view belongs to the scene and goes with its layer.
class IOutOfMovesAssetModel {
public:
    virtual ~IOutOfMovesAssetModel() = default;
    // None when the template cannot be had.
    virtual IOutOfMovesView* CreateOutOfMovesView() = 0;
};

// The offer's own makers, beside the in-level flows of IPlayLevelControllersFactory.
class IOutOfMovesControllersFactory {
public:
    virtual ~IOutOfMovesControllersFactory() = default;
    // The session outlives both (the play-level implementation keeps it).
    virtual std::shared_ptr<class OutOfMovesViewController> CreateOutOfMovesViewController(board::LevelSession& session) = 0;
    virtual std::shared_ptr<OutOfMovesAdPlacementController> CreateOutOfMovesAdPlacementController(board::LevelSession& session) = 0;
};

struct ContinueDefinition {
    std::shared_ptr<const economy::ShopItem> shopItem;
    bool isSpecialContinue = false;
    std::string description;
};

// The services one offer uses; the composition shares them for the run. `shopViews` and the
// level-context controller may be empty.
struct OutOfMovesOfferServices {
    std::shared_ptr<economy::IShopManager> shopManager;
    std::shared_ptr<economy::IShopSystemHelper> shopSystemHelper;
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    std::shared_ptr<IProducts> products;
    std::shared_ptr<IOutOfMovesAssetModel> assetModel;
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation;
    std::shared_ptr<SpecialContinueQuerier> specialContinueQuerier;
    std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController;
    std::shared_ptr<IQuitLevelContextController> quitLevelContextController;
    std::shared_ptr<IShopViews> shopViews;
};

// One per offer, held by its flow while ShowView runs; the session and the factory outlive it.
// While a purchase runs, buy, dismiss and watch taps are ignored and the offer stays open, so a
// purchase is never ended half-way or made twice; while a video is being claimed a buy tap is
// ignored too, so a player is never charged for a continue the video already gave.
class OutOfMovesViewController {
public:
    static constexpr const char* kContinueItem = "ShopItemContinue";
    static constexpr const char* kSpecialContinueItem = "ShopItemContinueSpecial";
    static constexpr const char* kQuickRefillItem = "ShopItemQuickRefill";
    static constexpr const char* kAnalyticsTag = "OutOfMoves";

    struct ClosingResult {
        bool shouldContinue = false;
        int movesAddedByAd = 0;
        bool isSpecialContinue = false;
        bool isIAPContinue = false;
    };

    // std::invalid_argument when the shop, the purchase helper, the inventory, the products, the
    // asset model, the view presentation, the querier or the quit consequences are missing.
    OutOfMovesViewController(board::LevelSession& session, IOutOfMovesControllersFactory& controllersFactory,
                             OutOfMovesOfferServices services);
    ~OutOfMovesViewController();
    OutOfMovesViewController(const OutOfMovesViewController&) = delete;
    OutOfMovesViewController& operator=(const OutOfMovesViewController&) = delete;

    // Runs the whole offer and fills `result` once the view has closed. The controller outlives
    // the coroutine (its flow holds it). std::runtime_error when no view can be made.
    [[nodiscard]] Fibers::Coroutine ShowView(Fibers::EnumeratorResult<ClosingResult> result);
    void TerminateAds();

    void HandleOnBuyButtonClicked();
    void HandleOnDismissButtonClicked();
    void HandleOnVideoCompleted(int movesAddedByAd);
    void OnInventoryChanged(const economy::ItemChangeInfo* change);
    void HandleOnShopItemBought(const economy::ShopItem* shopItem);

    bool IsQuickRefillAvailable() const;
    bool IsSpecialContinueAvailable() const { return continueDefinition_.isSpecialContinue; }
    bool CanPurchaseContinue() const;
    std::shared_ptr<const economy::ShopItem> GetContinueShopItem() const;
    std::shared_ptr<const economy::ShopItem> GetSpecialContinueShopItem() const;
    std::shared_ptr<const economy::ShopItem> GetQuickRefillShopItem() const;
    std::shared_ptr<const InAppProduct> GetQuickRefillProduct() const;
    std::string GetQuickRefillPrice() const;
    std::string GetGoalsLeft() const;
    static bool IsContinueShopItem(const economy::ShopItem& shopItem);
    static bool IsQuickRefillShopItem(const economy::ShopItem& shopItem);
    bool ConsequenceStepRequired(bool shouldContinue) const;

    bool IsPurchasing() const { return !purchaseFiber_.IsTerminated(); }
    bool Closed() const { return closed_; }
    const ClosingResult& Result() const { return closingResult_; }
    const ContinueDefinition& Definition() const { return continueDefinition_; }
    IOutOfMovesView* View() const { return view_; }
    OutOfMovesAdPlacementController* AdPlacement() const { return adPlacementController_.get(); }

private:
    static Fibers::Coroutine ShowViewBody(OutOfMovesViewController* self, Fibers::EnumeratorResult<ClosingResult> result);
    static Fibers::Coroutine Purchase(OutOfMovesViewController* self, std::shared_ptr<const economy::ShopItem> item, bool isQuickRefill);
    void SetContinueType();
    void InitializeView();
    void InitializeAds();
    void RefreshContinueLayoutAndPrice();
    void SetContinuePrice();
    void CloseView();

    board::LevelSession& session_;
    IOutOfMovesControllersFactory& controllersFactory_;
    OutOfMovesOfferServices services_;
    ClosingResult closingResult_;
    ContinueDefinition continueDefinition_;
    IOutOfMovesView* view_ = nullptr;
    std::shared_ptr<OutOfMovesAdPlacementController> adPlacementController_;
    bool closed_ = false;
    // Both run coroutines over `this`; the destructor ends them before anything else goes.
    Fibers::Fiber adsFiber_;
    Fibers::Fiber purchaseFiber_;
    engine::Subscription videoCompleted_;
    engine::Subscription buyClicked_;
    engine::Subscription dismissClicked_;
    engine::Subscription inventoryChanged_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
