// The season pass as game items: stage rewards turned into a free purchase through the shop, the
// pass (with or without extra stages) sold as an in-app purchase of a ticket and a points item,
// and the handler that receives those items when the shop delivers them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "game/inventory/items/GameItems.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassData.h"
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/store/purchasing/Shop.h"

namespace VantrelModules::SeasonPass {

using GameItems::GameItem;
using GameItems::PurchaseInfoDto;

struct SeasonPassGameItemTypes {
    // The ticket's type is the feature type.
    static constexpr std::string_view Ticket = "season-pass";
    static constexpr std::string_view Points = "season-pass-points";
    static constexpr std::string_view Inventory = "Inventory";
};

struct SeasonPassPurchaseTags {
    static constexpr std::string_view ClaimReward = "ClaimSeasonPassReward";
    static constexpr std::string_view BuySeasonPass = "BuySeasonPass";
    static constexpr std::string_view BuySeasonPassExtraStages = "BuySeasonPassExtraStages";
};

// The store's prefix followed by the product identifier.
std::string SeasonPassTicketId(const std::string& iapIdentifier);

class ISeasonPassGameItemsHandler {
public:
    // Told whether the shop's purchase went through, once it ended.
    using Completion = std::function<void(bool succeeded)>;
    virtual ~ISeasonPassGameItemsHandler() = default;
    // Starts a free purchase of the rewards and answers their game items at once.
    virtual std::vector<GameItem> Purchase(const std::vector<SeasonPassItemRewardData>& gameItems, Completion completion = {}) = 0;
    virtual void BuySeasonPass() = 0;
    virtual void BuySeasonPassWithExtraStages() = 0;
    virtual bool CanBuySeasonPassWithExtraStages() = 0;
};

// Purchases run one after the other on one fiber: each starts when the one before it ended, so a
// claim asked for while the pass's in-app purchase waits for the store is queued, not dropped.
// The first purchase of an idle queue starts within the call, so a free purchase there ends
// before the call returns.
class SeasonPassGameItemsHandler final : public ISeasonPassGameItemsHandler {
public:
    SeasonPassGameItemsHandler(std::shared_ptr<ISeasonPassFeatureHandler> featureHandler, std::shared_ptr<Purchasing::IShop> shop,
                               std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                               std::shared_ptr<ISeasonPassProgression> progression);
    ~SeasonPassGameItemsHandler() override;

    // An empty SpecialItemId makes an "Inventory" item of ItemId; any other an item without type
    // named by SpecialItemId.
    static std::vector<GameItem> ToGameItems(const std::vector<SeasonPassItemRewardData>& rewards);

    std::vector<GameItem> Purchase(const std::vector<SeasonPassItemRewardData>& gameItems, Completion completion = {}) override;
    void BuySeasonPass() override;
    // The points up to ExtraStagesAmount positions further; past the last stage, up to the last.
    void BuySeasonPassWithExtraStages() override;
    // OfferFromStage and OfferUntilStage are read as positions in the stage list (GetStage, from
    // 0), not as Stage values: seasons already configured rely on that reading.
    bool CanBuySeasonPassWithExtraStages() override;
    // A points item first when progressionPoints > 0, then the ticket.
    void PurchaseSeasonPass(const std::string& iapIdentifier, const std::string& tag, std::int32_t progressionPoints);
    // Purchases asked for and not yet ended, the running one included.
    std::size_t PendingPurchases() const { return queue.size() + (running ? 1 : 0); }

private:
    struct Queued {
        std::shared_ptr<const Purchasing::Purchase> purchase;
        std::string tag;
        Completion completion;
    };
    void StartPurchase(std::shared_ptr<const Purchasing::Purchase> purchase, std::string tag, Completion completion);
    Fibers::Coroutine RunQueue();

    std::shared_ptr<ISeasonPassFeatureHandler> featureHandler;
    std::shared_ptr<Purchasing::IShop> shop;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassProgression> progression;
    std::deque<Queued> queue;
    bool running = false;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

// Receives the ticket and points items while the feature is enabled and a season runs.
class SeasonPassSupportedGameItems final : public GameItems::ISupportedGameItems {
public:
    // The UI controller of the composition is not needed here and is not taken.
    SeasonPassSupportedGameItems(std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                 std::shared_ptr<ISeasonPassFeatureHandler> featureHandler, std::shared_ptr<ISeasonPassProgression> progression,
                                 std::shared_ptr<ISeasonPassActivation> activation);
    bool IsItemSupported(const GameItem& item) override;
    // A ticket sets the pass once (a restored re-delivery changes nothing); points are added.
    void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) override;

private:
    bool IsTicket(const GameItem& item, const SeasonPassMetadata& metadata) const;
    static bool IsPoints(const GameItem& item);

    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassFeatureHandler> featureHandler;
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassActivation> activation;
};

// Items that only the game client knows; the game registers none.
class ISeasonPassClientSupportedGameItems : public GameItems::ISupportedGameItems {
public:
    virtual void RegisterSupportedGameItems(std::shared_ptr<GameItems::ISupportedGameItems> supportedGameItems) = 0;
};

class SeasonPassClientSupportedGameItems final : public ISeasonPassClientSupportedGameItems {
public:
    void RegisterSupportedGameItems(std::shared_ptr<GameItems::ISupportedGameItems> supportedGameItems) override;
    // Asked in registration order, stopping at the first yes.
    bool IsItemSupported(const GameItem& item) override;
    // The whole list to every handler, in order.
    void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) override;

private:
    std::vector<std::shared_ptr<GameItems::ISupportedGameItems>> handlers;
};

}  // namespace VantrelModules::SeasonPass
