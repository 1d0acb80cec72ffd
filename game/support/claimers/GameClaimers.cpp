/*
 * Grants the rewards attached to support messages: items as one gift, steps on the endless offer,
 * or completed main-map levels. Each claimer checks its services in its constructor, and its
 * ClaimAttachments passes shared pointers and the attachments by value to a coroutine that is not
 * bound to the claimer. The item path filters the amounts first and then goes through
 * ISupportPresents to the reward flows manager. The other two paths change the game's state
 * directly and then yield once.
 */
#include "game/support/claimers/GameClaimers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "engine/console/Debug.h"
#include "engine/console/StackTrace.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/rewards/flows/SagaRewardFlowsManager.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/localisation/L.h"
#include "services/sync/settings/IUserSettings.h"

namespace Saga::UserSupport {

using VantrelModules::Localization::L;

namespace {
// A free function with parameters taken by value: they are stored in the coroutine's own frame, so
// the gift can go on after the RewardFlowsPresents that started it is gone.
Fibers::Coroutine PresentThroughManager(ItemAmounts rewards, std::string title, std::string text, bool tapToOpen, rewards::GiftRewardTier tier,
                                        std::string analyticsTag) {
    auto manager = VantrelModules::Rewards::SagaRewardFlowsManager::Instance();
    // Without a manager the coroutine ends normally instead of throwing, so the caller cannot tell
    // this case from a gift that was shown; the log is the one trace of it.
    if (!manager) {
        engine::Debug::LogError("A support gift finds no reward flows manager: nothing was granted");
        co_return;
    }
    Fibers::Coroutine present = manager->GivePresent(std::move(rewards), std::move(title), std::move(text), tapToOpen, tier, std::move(analyticsTag));
    co_yield std::move(present);
}
}  // namespace

Fibers::Coroutine RewardFlowsPresents::GivePresent(ItemAmounts rewards, std::string title, std::string text, bool tapToOpen,
                                                   rewards::GiftRewardTier tier, std::string analyticsTag) {
    return PresentThroughManager(std::move(rewards), std::move(title), std::move(text), tapToOpen, tier, std::move(analyticsTag));
}

InventoryItemClaimer::InventoryItemClaimer(std::shared_ptr<ISupportPresents> presents, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
    : presents(std::move(presents)), analytics(std::move(analytics)) {
    // Tests the member, because the parameter of the same name was emptied by the move in the
    // initialiser list. The same holds for the other constructors that write this->.
    if (!this->presents) throw std::invalid_argument("InventoryItemClaimer needs the presents");
}

namespace {
// Splits the attachments into granted and refused ones, then gives a single present of the granted
// ones. For amounts 5, 0 and 2 the present holds two entries, 5 and 2, and the 0 is reported.
// Entries of the same item are not merged.
Fibers::Coroutine Present(std::shared_ptr<ISupportPresents> presents, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                          ItemAmounts attachments) {
    ItemAmounts granted;
    for (game::ItemAmount& attachment : attachments) {
        if (attachment.Amount >= 1) {
            granted.push_back(std::move(attachment));
        } else {
            engine::Debug::LogError("A support attachment of " + attachment.ItemId + " with the amount " + std::to_string(attachment.Amount) +
                                    " was refused: only amounts of at least 1 are granted");
            // Sent once for each refused attachment, in addition to the log line, with the item
            // and the amount as separate values.
            if (analytics)
                analytics->LogEvent(VantrelModules::Analytics::ClientErrorEvent(std::string(InventoryItemClaimer::kRefusedAmountError),
                                                                                engine::CaptureStackTrace(), std::nullopt, attachment.ItemId,
                                                                                std::to_string(attachment.Amount)));
        }
    }
    // An empty list, or one in which every amount was refused, ends here, so the player never sees
    // an empty gift.
    if (granted.empty()) co_return;
    Fibers::Coroutine present = presents->GivePresent(std::move(granted), L::Get("User Support"), L::Get("Thank you for your patience!"),
                                                      false, rewards::GiftRewardTier::BRONZE, std::string(InventoryItemClaimer::kAnalyticsTag));
    co_yield std::move(present);
}
}  // namespace

Fibers::Coroutine InventoryItemClaimer::ClaimAttachments(ItemAmounts attachments) { return Present(presents, analytics, std::move(attachments)); }

EndlessOfferProgressAttachmentClaimer::EndlessOfferProgressAttachmentClaimer(
    std::shared_ptr<VantrelModules::EndlessOffer::IEndlessOfferController> controller)
    : controller(std::move(controller)) {
    if (!this->controller) throw std::invalid_argument("EndlessOfferProgressAttachmentClaimer needs the endless offer controller");
}

namespace {
// Applies the amounts one after another to the offer fetched at the start. The function needs its
// co_yield even when there is no offer, since that keyword is what makes it a coroutine.
Fibers::Coroutine MoveOffer(std::shared_ptr<VantrelModules::EndlessOffer::IEndlessOfferController> controller, ItemAmounts attachments) {
    if (auto offer = controller->GetEndlessOffer()) {
        for (const game::ItemAmount& attachment : attachments) {
            // Added in 64 bits, because the sum of two 32-bit values can overflow 32 bits before
            // the clamp sees it.
            const std::int64_t progress = std::int64_t{offer->GetProgress()} + attachment.Amount;
            // The clamp works at each step, so the order of the amounts matters: from progress 5,
            // the amounts -8 and 3 give 0 and then 3, while 3 and -8 give 8 and then 0.
            offer->SetProgress(static_cast<std::int32_t>(std::clamp<std::int64_t>(progress, 0, INT32_MAX)));
        }
    }
    co_yield nullptr;
}
}  // namespace

Fibers::Coroutine EndlessOfferProgressAttachmentClaimer::ClaimAttachments(ItemAmounts attachments) {
    return MoveOffer(controller, std::move(attachments));
}

LevelProgressAttachmentClaimer::LevelProgressAttachmentClaimer(
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression, std::shared_ptr<Vantrel::IUserSettings> userSettings,
    std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> cloudSynchronization, std::shared_ptr<ILevelProgressMap> map)
    : services{std::move(progression), std::move(userSettings), std::move(cloudSynchronization), std::move(map)} {
    // The parameters have already been moved into the struct, so the checks read the struct. Claim
    // relies on them and uses all four services without testing them again.
    if (!services.progression) throw std::invalid_argument("LevelProgressAttachmentClaimer needs the main progression");
    if (!services.userSettings) throw std::invalid_argument("LevelProgressAttachmentClaimer needs the user settings");
    if (!services.cloudSynchronization) throw std::invalid_argument("LevelProgressAttachmentClaimer needs the cloud synchronisation handler");
    if (!services.map) throw std::invalid_argument("LevelProgressAttachmentClaimer needs the main map");
}

// Handles one amount. With farthest 9, amount 3 and 11 available levels, wanted is 12 and last is
// 10: only level 10 is completed and the map shows 10.
void LevelProgressAttachmentClaimer::Claim(const Services& s, std::int32_t amount) {
    const std::int64_t farthest = s.progression->GetFarthestCompletedLevelIndex();
    const std::int64_t wanted = farthest + amount;
    auto database = s.progression->GetDatabase();
    // Without a database the last level equals the farthest one, so no level is completed and the
    // camera cannot move past it.
    const std::int64_t last = database ? std::int64_t{database->NumberOfAvailableLevels()} - 1 : farthest;
    if (database) {
        // Starts behind the farthest level, so an amount of 0 or less makes the range empty and
        // levels completed earlier keep their points and stars.
        for (std::int64_t index = farthest + 1; index <= std::min(wanted, last); ++index) {
            auto level = database->GetLevel(static_cast<int>(index));
            if (auto accomplishment = database->GetLevelData(true, level)) {
                accomplishment->SetPoints(kPoints);
                accomplishment->SetStars(kStars);
            }
        }
        database->Save();
    }
    s.userSettings->SaveLocalSettings();
    s.cloudSynchronization->SynchronizeCloud();
    // A negative amount completes nothing and keeps the camera on the farthest completed level.
    const std::int64_t lowest = std::max<std::int64_t>(farthest, 0);
    // The upper bound is raised to at least the lower one, since std::clamp needs ordered bounds:
    // an empty database gives last -1, and with farthest -1 both bounds become 0.
    s.map->ShowProgress(static_cast<int>(std::clamp<std::int64_t>(wanted, lowest, std::max(last, lowest))));
}

Fibers::Coroutine LevelProgressAttachmentClaimer::Run(Services s, ItemAmounts attachments) {
    // Each call reads the farthest completed level again, and saves, synchronises and moves the
    // map for its own amount.
    for (const game::ItemAmount& attachment : attachments) Claim(s, attachment.Amount);
    co_yield nullptr;
}

Fibers::Coroutine LevelProgressAttachmentClaimer::ClaimAttachments(ItemAmounts attachments) { return Run(services, std::move(attachments)); }

}  // namespace Saga::UserSupport
