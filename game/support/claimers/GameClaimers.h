// The game's own claimers of support attachments: items into the inventory as a gift, the endless
// offer's progress moved on, and main-map levels completed.
#pragma once

#include <memory>
#include <string>

#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"
#include "game/store/endlessoffer/model/EndlessOffer.h"
#include "game/support/claimers/AttachmentClaimers.h"
#include "game/sync/CloudSynchronizationHandler.h"
#include "services/analytics/events/IAnalytics.h"

namespace Saga::UserSupport {

// The reward flows' present: grants the items, shows them as a gift and ends when it is closed.
// Port: filled by RewardFlowsPresents (the run's reward flows manager); stand-in:
// tests/game/support/integration/SupportGameFakes.h
class ISupportPresents {
public:
    virtual ~ISupportPresents() = default;
    virtual Fibers::Coroutine GivePresent(ItemAmounts rewards, std::string title, std::string text, bool tapToOpen,
                                          rewards::GiftRewardTier tier, std::string analyticsTag) = 0;
};

// Over the run's reward flows manager, looked up at each present; without one, nothing is granted
// and an error is logged.
class RewardFlowsPresents final : public ISupportPresents {
public:
    Fibers::Coroutine GivePresent(ItemAmounts rewards, std::string title, std::string text, bool tapToOpen, rewards::GiftRewardTier tier,
                                  std::string analyticsTag) override;
};

class InventoryItemClaimer final : public IAttachmentClaimer {
public:
    static constexpr std::string_view kAnalyticsTag = "UserSupport";
    static constexpr std::string_view kRefusedAmountError = "UserSupportAttachmentAmountRefused";
    // std::invalid_argument without the presents; without analytics a refusal is only logged.
    explicit InventoryItemClaimer(std::shared_ptr<ISupportPresents> presents,
                                  std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics = nullptr);
    // One bronze present of every amount of at least 1. An amount below 1 would take items away
    // from the player: it is refused with a client error (the item and the amount) and the rest is granted.
    Fibers::Coroutine ClaimAttachments(ItemAmounts attachments) override;

private:
    std::shared_ptr<ISupportPresents> presents;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

class EndlessOfferProgressAttachmentClaimer final : public IAttachmentClaimer {
public:
    // std::invalid_argument without the controller.
    explicit EndlessOfferProgressAttachmentClaimer(std::shared_ptr<VantrelModules::EndlessOffer::IEndlessOfferController> controller);
    // Adds each amount to the current offer's progress, never below 0; without an offer the
    // amounts are used up without effect. Ends a frame later.
    Fibers::Coroutine ClaimAttachments(ItemAmounts attachments) override;

private:
    std::shared_ptr<VantrelModules::EndlessOffer::IEndlessOfferController> controller;
};

// The main map shown after levels were completed.
// Port: filled by the boot (the main map view, its dots and content, and its camera); stand-in:
// tests/game/support/integration/SupportGameFakes.h
class ILevelProgressMap {
public:
    virtual ~ILevelProgressMap() = default;
    // When the main map is shown: every dot redrawn (hidden ones too), the map content refreshed
    // and the camera on `levelIndex`.
    virtual void ShowProgress(int levelIndex) = 0;
};

class LevelProgressAttachmentClaimer final : public IAttachmentClaimer {
public:
    static constexpr int kPoints = 1000;
    static constexpr int kStars = 3;
    // std::invalid_argument without any of them.
    LevelProgressAttachmentClaimer(std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression,
                                   std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                   std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> cloudSynchronization,
                                   std::shared_ptr<ILevelProgressMap> map);
    // For each amount n after the farthest completed dot f: dots f + 1 to f + n get 3 stars and 1000
    // points, at most up to the database's last dot (computed in 64 bits: a huge n neither
    // overflows nor walks past the end); the database and the settings are saved (also for n of 0
    // or less), a cloud synchronisation starts and the map shows dot f + n (the last dot at most).
    // Ends a frame after the last amount.
    Fibers::Coroutine ClaimAttachments(ItemAmounts attachments) override;

private:
    // Copied into each claim, which may outlive the claimer.
    struct Services {
        std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression;
        std::shared_ptr<Vantrel::IUserSettings> userSettings;
        std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> cloudSynchronization;
        std::shared_ptr<ILevelProgressMap> map;
    };
    static void Claim(const Services& services, std::int32_t amount);
    static Fibers::Coroutine Run(Services services, ItemAmounts attachments);

    Services services;
};

}  // namespace Saga::UserSupport
