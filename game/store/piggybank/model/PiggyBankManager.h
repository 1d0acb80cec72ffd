// The piggy bank: a coin jar that fills while the player plays levels and uses boosters, up to a
// capacity. It opens for free at every free-open level and can be bought open (which also raises
// the capacity) once it holds enough; after a free opening an offer is sold. Its state is the
// settings object "pb", always read anew from the store.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/game/ItemAmount.h"
#include "engine/scene/Event.h"
#include "game/inventory/items/GameItems.h"
#include "game/store/piggybank/model/PiggyBankData.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/economy/ports/IShopManager.h"

namespace VantrelModules::InAppPurchase {
class InAppProduct;
}
namespace VantrelModules::Purchasing {
class IShop;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace Vantrel {
class IUserSettings;
}
namespace economy {
class IInventoryManager;
}

namespace VantrelModules::PiggyBank {

enum class PiggyBankState { Inactive = 0, Tutorial = 1, Locked = 2, FreeOpening = 3, PaidOpening = 4 };

// What the game supplies: level and booster events, the two products and their prices.
class IPiggyBankProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PiggyBank.IPiggyBankProvider";
    virtual ~IPiggyBankProvider() = default;
    // A level attempt ended won or lost.
    virtual engine::EventView<> LevelPlayed() = 0;
    virtual engine::EventView<> InGameBoosterUsed() = 0;
    virtual std::string GetFormattedOpenPrice() = 0;
    virtual std::string GetFormattedOfferPrice() = 0;
    // None when the catalogue or the store lacks it.
    virtual std::shared_ptr<InAppPurchase::InAppProduct> GetOfferInAppProduct() = 0;
    virtual std::shared_ptr<InAppPurchase::InAppProduct> GetBuyOpenInAppProduct() = 0;
};

// The screens and the map move, filled by the views and the map plug-in.
class IPiggyBankScreens {
public:
    virtual ~IPiggyBankScreens() = default;
    virtual Fibers::Coroutine RunPiggyBankViewController() = 0;
    virtual Fibers::Coroutine RunPiggyBankTutorialViewController() = 0;
    virtual Fibers::Coroutine RunPiggyBankOfferViewController() = 0;
};
class IPiggyBankMapMoves {
public:
    virtual ~IPiggyBankMapMoves() = default;
    virtual Fibers::Coroutine PanCameraAndDropLevelDotIndicator(int levelHumanNumber) = 0;
};

class PiggyBankManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PiggyBank.PiggyBankManager";
    // The game item kind that delivers a bought opening or offer; its id is the product's.
    static constexpr const char* kItemType = "PiggyBank";
    static constexpr const char* kCoinTag = "PiggyBank";
    static constexpr const char* kOfferTag = "PiggyBankOffer";

    struct Services {
        std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
        std::shared_ptr<IPiggyBankProvider> provider;
        // The view manager's fade to black, while the view manager lives.
        std::optional<engine::EventView<>> fadedToBlack;
        std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<PiggyBankConfig>> config;
        std::shared_ptr<Vantrel::IUserSettings> userSettings;
        std::shared_ptr<economy::IInventoryManager> inventory;
        std::shared_ptr<Purchasing::IShop> shop;
        // Optional: no events logged without it.
        std::shared_ptr<Analytics::IAnalytics> analytics;
    };
    // std::invalid_argument naming the first missing service (all but the analytics). Takes the
    // initial capacity and starts the piggy bank when the player is far enough already.
    explicit PiggyBankManager(Services services);
    PiggyBankManager(const PiggyBankManager&) = delete;
    PiggyBankManager& operator=(const PiggyBankManager&) = delete;

    // Raised after every change of the coins or the capacity.
    engine::EventView<> ContentUpdated() { return contentUpdated_; }

    int CollectedCoins() const;
    // Clamped to 0..Capacity; saves.
    void SetCollectedCoins(int coins);
    int Capacity() const;
    // Stored as given; saves.
    void SetCapacity(int capacity);

    PiggyBankState GetCurrentState() const;
    bool IsFeatureStarted() const;
    bool IsActive() const;
    bool IsAvailableOnLevel(int levelHumanNumber) const;
    int GetNextFreeOpenLevelHumanNumber() const;
    float Progress() const;
    int AvailableCapacityIncrease() const;
    int MaxCapacity() const;
    int CapacityIncrease() const;
    int FreeOpenInterval() const;
    int CoinsRequiredForPaidOpening() const;
    int StartingLevel() const;
    int FarthestUnlockedLevel() const;

    void AddCoins(int coins);
    // Empties the coins into the inventory as "Coin" tagged "PiggyBank". A free opening moves the
    // free-open level to the one just reached; a paid one raises the capacity instead.
    void ClaimContent(bool paid);
    // A delivered purchase: the offer's or the opening's product; any other id does nothing.
    void HandleIAPSuccess(const std::string& productId);
    void IncreaseCapacity();
    std::vector<game::ItemAmount> GetOfferItems() const;
    std::shared_ptr<InAppPurchase::InAppProduct> GetOfferInAppProduct() const { return services_.provider->GetOfferInAppProduct(); }
    std::shared_ptr<InAppPurchase::InAppProduct> GetBuyOpenInAppProduct() const { return services_.provider->GetBuyOpenInAppProduct(); }
    std::string GetFormattedOfferPrice() const { return services_.provider->GetFormattedOfferPrice(); }
    std::string GetFormattedOpenPrice() const { return services_.provider->GetFormattedOpenPrice(); }

    void TutorialShown();
    bool HasTutorialBeenShown() const;
    bool HasHandledUnlockVisuals() const;
    void UnlockVisualsHandled();
    void ResetUnlockVisualsHandled();

    // Buys the product through the shop as a real-money purchase whose game item ("PiggyBank",
    // the product's identifier, 1) the delivery turns into HandleIAPSuccess, so a purchase cut off
    // by a kill or a late store answer is still delivered at the next start. `result` tells
    // whether it went through; a missing product fails at once.
    Fibers::Coroutine Buy(std::shared_ptr<InAppPurchase::InAppProduct> product, Fibers::EnumeratorResult<economy::PurchaseResult> result);

    void SetScreens(std::shared_ptr<IPiggyBankScreens> screens) { screens_ = std::move(screens); }
    void SetMapMoves(std::shared_ptr<IPiggyBankMapMoves> moves) { mapMoves_ = std::move(moves); }
    // Each is nothing while no screens are set.
    Fibers::Coroutine RunPiggyBankViewController();
    // Marks the tutorial shown once its view has closed.
    Fibers::Coroutine RunPiggyBankTutorialViewController();
    Fibers::Coroutine RunPiggyBankOfferViewController();
    Fibers::Coroutine PanCameraAndDropLevelDotIndicator();

    std::shared_ptr<PiggyBankConfig> Config() const;

private:
    std::shared_ptr<PiggyBankPersistableState> State() const;
    void Save() const;
    void Initialize();
    void StartPiggyBank();
    void TryStartFeature();
    void ClaimOffer();
    void GiveItems(const std::vector<game::ItemAmount>& items, const std::string& analyticsTag);
    static Fibers::Coroutine TutorialAndMark(std::shared_ptr<IPiggyBankScreens> screens, PiggyBankManager* manager, std::weak_ptr<int> alive);

    Services services_;
    engine::Event<> contentUpdated_;
    engine::Subscriptions subscriptions_;
    std::shared_ptr<IPiggyBankScreens> screens_;
    std::shared_ptr<IPiggyBankMapMoves> mapMoves_;
    std::shared_ptr<int> lifeline_ = std::make_shared<int>(0);
};

// The shop's delivery of "PiggyBank" items: each one names the product bought. It holds the
// manager weakly: the manager reaches the shop, whose game items registry holds this.
class PiggyBankSupportedGameItems final : public GameItems::ISupportedGameItems {
public:
    explicit PiggyBankSupportedGameItems(const std::shared_ptr<PiggyBankManager>& manager);
    bool IsItemSupported(const GameItems::GameItem& item) override { return item.ItemType == PiggyBankManager::kItemType; }
    void GiveItems(const std::vector<GameItems::GameItem>& items, const GameItems::PurchaseInfoDto& info) override;

private:
    std::weak_ptr<PiggyBankManager> manager_;
};

// The section, the settings object and the events.
void RegisterPiggyBankTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PiggyBank
