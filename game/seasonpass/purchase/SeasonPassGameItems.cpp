/*
 * Turns stage rewards and pass sales into shop purchases and credits the items that come back.
 * Claims and sales end up in one queue, which a single fiber works through one purchase at a time,
 * telling the completion whether the shop succeeded. On the receiving side, delivered items are
 * matched by type or id and become either the purchased pass or added points in the progression.
 * The ticket id is the link between both sides: it is written into the sale and compared again on
 * delivery. A separate registry forwards items to further handlers.
 */
#include "game/seasonpass/purchase/SeasonPassGameItems.h"

#include <stdexcept>

#include "game/store/iap/store/InAppProduct.h"

namespace VantrelModules::SeasonPass {

// Selling, recognising and price lookup all build the id here; a change made in one of them alone
// would leave tickets unmatched by id.
std::string SeasonPassTicketId(const std::string& iapIdentifier) { return InAppPurchase::InAppProductVantrelInfo::IdentifierPrefix() + iapIdentifier; }

SeasonPassGameItemsHandler::SeasonPassGameItemsHandler(std::shared_ptr<ISeasonPassFeatureHandler> featureHandler,
                                                       std::shared_ptr<Purchasing::IShop> shop,
                                                       std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                                       std::shared_ptr<ISeasonPassProgression> progression)
    : featureHandler(std::move(featureHandler)),
      shop(std::move(shop)),
      featureDataProvider(std::move(featureDataProvider)),
      progression(std::move(progression)) {
    if (!this->shop) throw std::invalid_argument("SeasonPassGameItemsHandler needs the shop");
}

// The fiber goes first, so a purchase still running ends before the queue it reads.
SeasonPassGameItemsHandler::~SeasonPassGameItemsHandler() { fiber.Terminate(); }

std::vector<GameItem> SeasonPassGameItemsHandler::ToGameItems(const std::vector<SeasonPassItemRewardData>& rewards) {
    std::vector<GameItem> items;
    items.reserve(rewards.size());
    for (const auto& reward : rewards) {
        // Special items carry no type, so receivers must know them by id: a reward with
        // SpecialItemId "season-pass-points" is still accepted by IsPoints.
        if (reward.SpecialItemId.empty())
            items.push_back({std::string(SeasonPassGameItemTypes::Inventory), reward.ItemId, reward.Amount});
        else
            items.push_back({std::string(), reward.SpecialItemId, reward.Amount});
    }
    return items;
}

std::vector<GameItem> SeasonPassGameItemsHandler::Purchase(const std::vector<SeasonPassItemRewardData>& gameItems, Completion completion) {
    auto items = ToGameItems(gameItems);
    StartPurchase(std::make_shared<Purchasing::FreePurchase>(items), std::string(SeasonPassPurchaseTags::ClaimReward), std::move(completion));
    return items;
}

void SeasonPassGameItemsHandler::BuySeasonPass() {
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    if (!metadata) return;
    PurchaseSeasonPass(metadata->GetIAPIdentifier(), std::string(SeasonPassPurchaseTags::BuySeasonPass), 0);
}

void SeasonPassGameItemsHandler::BuySeasonPassWithExtraStages() {
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    if (!metadata) return;
    const auto& extra = metadata->SeasonPassExtraStagesPurchaseConfig;
    // The progression answers a position past the list for the last stage.
    const auto points = progression->GetPointsRemainingForStage(progression->GetStage() + extra.ExtraStagesAmount);
    // From position 4 with 10 extra stages, the points missing up to position 14 are sold along
    // with the ticket. If none are missing, the purchase holds the ticket alone.
    PurchaseSeasonPass(extra.ExtraStagesIAPIdentifier, std::string(SeasonPassPurchaseTags::BuySeasonPassExtraStages), points);
}

bool SeasonPassGameItemsHandler::CanBuySeasonPassWithExtraStages() {
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    if (!metadata) return false;
    const auto& extra = metadata->SeasonPassExtraStagesPurchaseConfig;
    if (extra.ExtraStagesAmount <= 0) return false;
    const auto stage = progression->GetStage();
    // Both ends count: with an offer from 3 until 10, positions 3 and 10 can buy, 2 and 11 cannot.
    return stage >= extra.OfferFromStage && stage <= extra.OfferUntilStage;
}

void SeasonPassGameItemsHandler::PurchaseSeasonPass(const std::string& iapIdentifier, const std::string& tag, std::int32_t progressionPoints) {
    std::vector<GameItem> contents;
    if (progressionPoints > 0)
        contents.push_back({std::string(SeasonPassGameItemTypes::Points), std::string(SeasonPassGameItemTypes::Points), progressionPoints});
    contents.push_back({std::string(SeasonPassGameItemTypes::Ticket), SeasonPassTicketId(iapIdentifier), 1});
    StartPurchase(std::make_shared<Purchasing::IAPPurchase>(std::move(contents), iapIdentifier), tag, {});
}

void SeasonPassGameItemsHandler::StartPurchase(std::shared_ptr<const Purchasing::Purchase> purchase, std::string tag, Completion completion) {
    // Queued before the fiber is started, because RunQueue ends at once when it finds the queue
    // empty.
    queue.push_back({std::move(purchase), std::move(tag), std::move(completion)});
    // A running queue takes the new purchase when the one before it ends.
    if (fiber.IsTerminated()) fiber.Start(RunQueue());
}

Fibers::Coroutine SeasonPassGameItemsHandler::RunQueue() {
    while (!queue.empty()) {
        // Moved into the coroutine's own frame, so the purchase and its tag outlive the wait on
        // the shop while new entries are pushed to the queue.
        Queued next = std::move(queue.front());
        queue.pop_front();
        // The entry has left the queue by now; this flag keeps it counted in PendingPurchases
        // until the shop is done.
        running = true;
        Fibers::EnumeratorResult<Purchasing::PurchaseResult> result;
        co_yield shop->Purchase(next.purchase, next.tag, result);
        running = false;
        // Called after running is cleared, so a completion that asks for PendingPurchases no
        // longer finds its own purchase counted. One that asks for another purchase adds it to the
        // queue, and the loop picks it up on its next check.
        if (next.completion) next.completion(result.value().Success);
    }
}

SeasonPassSupportedGameItems::SeasonPassSupportedGameItems(std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                                           std::shared_ptr<ISeasonPassFeatureHandler> featureHandler,
                                                           std::shared_ptr<ISeasonPassProgression> progression,
                                                           std::shared_ptr<ISeasonPassActivation> activation)
    : featureDataProvider(std::move(featureDataProvider)),
      featureHandler(std::move(featureHandler)),
      progression(std::move(progression)),
      activation(std::move(activation)) {}

bool SeasonPassSupportedGameItems::IsTicket(const GameItem& item, const SeasonPassMetadata& metadata) const {
    // The type alone is enough, whatever the id. The id comparisons below catch tickets that
    // arrive under another type or none, for the plain pass and for the one with extra stages.
    if (item.ItemType == SeasonPassGameItemTypes::Ticket) return true;
    if (item.ItemId == SeasonPassTicketId(metadata.GetIAPIdentifier())) return true;
    return item.ItemId == SeasonPassTicketId(metadata.SeasonPassExtraStagesPurchaseConfig.ExtraStagesIAPIdentifier);
}

bool SeasonPassSupportedGameItems::IsPoints(const GameItem& item) {
    return item.ItemType == SeasonPassGameItemTypes::Points || item.ItemId == SeasonPassGameItemTypes::Points;
}

bool SeasonPassSupportedGameItems::IsItemSupported(const GameItem& item) {
    if (!activation->FeatureEnabled() || !activation->HasActiveFeature()) return false;
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    if (!metadata) return false;
    return IsTicket(item, *metadata) || IsPoints(item);
}

void SeasonPassSupportedGameItems::GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto&) {
    for (const auto& item : items) {
        if (!IsItemSupported(item)) continue;
        // Can be dereferenced below because IsItemSupported says yes only when metadata is
        // present.
        const auto metadata = featureDataProvider->GetSeasonPassMetadata();
        // A supported item is a ticket or points, so the else branch takes what is left as points.
        // A new kind accepted by IsItemSupported needs its own branch here, or its amount would be
        // added as points.
        if (IsTicket(item, *metadata)) {
            if (!progression->HasPurchasedSeasonPass()) progression->OnSeasonPassPurchased();
        } else {
            progression->OnPointsAdded(item.Amount);
        }
    }
}

void SeasonPassClientSupportedGameItems::RegisterSupportedGameItems(std::shared_ptr<GameItems::ISupportedGameItems> supportedGameItems) {
    if (!supportedGameItems) throw std::invalid_argument("SeasonPassClientSupportedGameItems needs a handler to register");
    // Duplicates are kept: a handler registered twice is handed the items twice.
    handlers.push_back(std::move(supportedGameItems));
}

bool SeasonPassClientSupportedGameItems::IsItemSupported(const GameItem& item) {
    for (const auto& handler : handlers)
        if (handler->IsItemSupported(item)) return true;
    return false;
}

void SeasonPassClientSupportedGameItems::GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) {
    // Handlers have to skip what they don't support themselves, as nothing is filtered here. None
    // may register another handler during this call, since growing the vector invalidates the
    // loop.
    for (const auto& handler : handlers) handler->GiveItems(items, info);
}

}  // namespace VantrelModules::SeasonPass
