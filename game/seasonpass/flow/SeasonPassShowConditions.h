// Whether the season's main view, its intro and its update-to-play view may come up by themselves,
// and the in-memory marks those answers read: shown since launch, a new stage reached, the season
// about to be deactivated. None of the marks is stored; all start false at every app start.
#pragma once

#include <memory>

#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/seasonpass/mapbutton/reminders/SeasonPassReminders.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/seasonpass/points/SeasonPassPoints.h"
#include "game/seasonpass/purchase/SeasonPassGameItems.h"
#include "game/seasonpass/rewards/SeasonPassRewards.h"
#include "game/seasonpass/views/assets/SeasonPassAssets.h"

namespace VantrelModules::SeasonPass {

// A pending season pass deep link.
// Port: filled by the season's deep link; stand-in: NoSeasonPassDeepLink.
class ISeasonPassDeepLinkRegistry {
public:
    virtual ~ISeasonPassDeepLinkRegistry() = default;
    virtual bool HasPendingDeepLink() = 0;
    virtual void ConsumePendingDeepLink() = 0;
};

class NoSeasonPassDeepLink final : public ISeasonPassDeepLinkRegistry {
public:
    bool HasPendingDeepLink() override { return false; }
    void ConsumePendingDeepLink() override {}
};

class ISeasonPassMainViewShownRegistry {
public:
    virtual ~ISeasonPassMainViewShownRegistry() = default;
    virtual bool WasShownAfterLaunch() = 0;
    virtual void MarkMainViewAsShownAfterLaunch() = 0;
};

class SeasonPassMainViewShownRegistry final : public ISeasonPassMainViewShownRegistry {
public:
    bool WasShownAfterLaunch() override { return shown; }
    void MarkMainViewAsShownAfterLaunch() override { shown = true; }

private:
    bool shown = false;
};

class ISeasonPassNewStageReachedRegistry {
public:
    virtual ~ISeasonPassNewStageReachedRegistry() = default;
    virtual bool HasReachedNewStage() = 0;
    virtual void MarkReachedNewStageAsShown() = 0;
};

// Notes the stage when a play flow starts in a running season; points that lift the stage above it
// set the mark until the next main view.
class SeasonPassNewStageReachedRegistry final : public ISeasonPassNewStageReachedRegistry {
public:
    SeasonPassNewStageReachedRegistry(std::shared_ptr<ISeasonPassActivation> activation, std::shared_ptr<ISeasonPassProgression> progression,
                                      PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents);
    bool HasReachedNewStage() override { return reachedNewStage; }
    void MarkReachedNewStageAsShown() override { reachedNewStage = false; }

private:
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassProgression> progression;
    int maxClaimableStageBeforeLevelAttempt = 0;
    bool reachedNewStage = false;
    engine::Subscription flowCreated;
    engine::Subscription pointsAdded;
};

// Set by the activation's announcement that the season is about to end; stays set for the run.
class SeasonPassAboutToDeactivateFeatureRegistry final : public ISeasonPassAboutToDeactivateFeatureRegistry {
public:
    explicit SeasonPassAboutToDeactivateFeatureRegistry(ISeasonPassActivation& activation);
    bool IsAboutToDeactivateFeature() override { return aboutToDeactivate; }

private:
    bool aboutToDeactivate = false;
    engine::Subscription subscription;
};

class ISeasonPassMainViewShowCondition {
public:
    virtual ~ISeasonPassMainViewShowCondition() = default;
    virtual bool CanShowMainView() = 0;
};

class ISeasonPassIntroViewShowCondition {
public:
    virtual ~ISeasonPassIntroViewShowCondition() = default;
    virtual bool CanShowIntroViewThisSeason() = 0;
    virtual void MarkIntroViewAsShownThisSeason() = 0;
};

// Once per season, through the season's record.
class SeasonPassIntroViewShowCondition final : public ISeasonPassIntroViewShowCondition {
public:
    explicit SeasonPassIntroViewShowCondition(std::shared_ptr<ISeasonPassActivation> activation);
    // False without a season's record: there is no season to introduce.
    bool CanShowIntroViewThisSeason() override;
    void MarkIntroViewAsShownThisSeason() override;

private:
    std::shared_ptr<ISeasonPassActivation> activation;
};

// The ordinary items this client gives: inventory items with an id. Registered with the
// client-supported game items, which the update-to-play check asks about ordinary rewards.
class SeasonPassInventoryItemsSupport final : public GameItems::ISupportedGameItems {
public:
    bool IsItemSupported(const GameItem& item) override;
    // The season's claims go through its own game items handler; nothing is given here.
    void GiveItems(const std::vector<GameItem>&, const PurchaseInfoDto&) override {}
};

class ISeasonPassUpdateToPlayShowCondition : public ISeasonPassUpdateToPlayCondition {
public:
    virtual void FetchSeasonPassData() = 0;
};

// A season needs a newer client when one of its rewards is one this client cannot give: a special
// reward the special rewards registry does not know (the rewards preview placeholder aside), or an
// ordinary item the client-supported game items do not support.
class SeasonPassUpdateToPlayShowCondition final : public ISeasonPassUpdateToPlayShowCondition {
public:
    SeasonPassUpdateToPlayShowCondition(std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                        std::shared_ptr<ISeasonPassActivation> activation,
                                        std::shared_ptr<ISeasonPassClientSupportedGameItems> clientSupportedGameItems,
                                        std::shared_ptr<ISeasonPassSpecialRewardsRegistry> specialRewardsRegistry);
    bool SeasonPassRequiresClientUpdate() override { return requiresClientUpdate; }
    void FetchSeasonPassData() override;

private:
    void Compute();
    bool IsUnsupported(const SeasonPassItemRewardData& reward);

    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassClientSupportedGameItems> clientSupportedGameItems;
    std::shared_ptr<ISeasonPassSpecialRewardsRegistry> specialRewardsRegistry;
    bool requiresClientUpdate = false;
    engine::Subscription activated;
};

// What the main view conditions read, beside their own marks.
struct SeasonPassShowConditionServices {
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassAssetFactory> assetFactory;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassUnclaimedRewards> unclaimedRewards;
    std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition;
    std::shared_ptr<ISeasonPassMainViewShownRegistry> mainViewShownRegistry;
    std::shared_ptr<ISeasonPassNewStageReachedRegistry> newStageReachedRegistry;
    std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry;
};

// Nothing shows before the bundle is loaded, while the season needs a newer client, or once the
// season should end (it is then only waiting for its ended view). Otherwise a deep link, a new stage
// or the season's first showing bring it up; after the first showing of the run, the metadata's
// context switches may bring it once more at launch.
class SeasonPassMainViewShowCondition final : public ISeasonPassMainViewShowCondition {
public:
    // std::invalid_argument without one of the services.
    explicit SeasonPassMainViewShowCondition(SeasonPassShowConditionServices services);
    bool CanShowMainView() override;

private:
    SeasonPassShowConditionServices services;
};

// Only for a pending deep link, under the same readiness rules as the regular condition.
class SeasonPassMainViewDeepLinkShowCondition final : public ISeasonPassMainViewShowCondition {
public:
    SeasonPassMainViewDeepLinkShowCondition(std::shared_ptr<ISeasonPassAssetFactory> assetFactory,
                                            std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition,
                                            std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry,
                                            std::shared_ptr<ISeasonPassActivation> activation);
    bool CanShowMainView() override;

private:
    std::shared_ptr<ISeasonPassAssetFactory> assetFactory;
    std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition;
    std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry;
    std::shared_ptr<ISeasonPassActivation> activation;
};

}  // namespace VantrelModules::SeasonPass
