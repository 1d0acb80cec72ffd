/*
 * Picks one booster for the coming level and runs the video that can earn it. Rewards go from the
 * cached configuration through the filter, which drops boosters already selected, into the
 * weighted draw, and Setup stores the winner. CanClaim, GetAdInitialization and Claim read that
 * stored booster, so until Setup has found one nothing can be claimed. Claim reports the booster
 * and whether the video was viewed; it grants nothing itself.
 */
#include "game/ads/InLevelAdsClaimer.h"

#include <algorithm>

#include "core/logging/Log.h"
#include "game/board/session/LevelSession.h"
#include "game/flow/continues/SpecialContinueQuerier.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/start/PreGameBoosters.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/util/random/IRandom.h"
#include "services/ads/RewardedVideoPresenter.h"

namespace Fablewick::Ads {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::VantrelLogging::Log;

bool GiftIconConfigGetter::Get() {
    if (const RewardedAdRewards* entry = FindPlacement(config ? config->Get() : nullptr, InLevelAdsClaimer::adGroupContext))
        return entry->showGiftIcon;
    Log::Debug(AdsLogCategory, [] { return std::string("RewardedAdConfig not found! <ShowGiftIcon> returning false."); });
    return false;
}

ItemRewardsConfigGetter::ItemRewardsConfigGetter(std::shared_ptr<RewardedAdConfigGetter> config,
                                                 std::shared_ptr<VantrelModules::Configuration::IConfigurationRepository> repository)
    : config(std::move(config)), repository(std::move(repository)) {
    Rebuild();
    // The constructor parameter of the same name was moved from above, so the member has to be
    // reached through this->.
    if (this->repository) updated = this->repository->ConfigurationUpdated().Subscribe([this] { Rebuild(); });
}

void ItemRewardsConfigGetter::Rebuild() {
    // Clearing before the checks means a configuration that lost its section leaves an empty
    // cache, not the old rewards.
    cache.clear();
    const std::shared_ptr<RewardedAdConfig> section = config ? config->Get() : nullptr;
    if (!section || !section->AdsPlacementsRewards) return;
    for (const RewardedAdRewards& entry : *section->AdsPlacementsRewards)
        if (entry.adGroupContext) cache.emplace(*entry.adGroupContext, entry.rewards);  // emplace keeps the first
}

// The reference points into the cache or to the shared empty list. A Rebuild invalidates
// references into the cache, so callers copy what they want to keep or change.
const std::vector<ItemReward>& ItemRewardsConfigGetter::Get(const std::string& placement) {
    auto found = cache.find(placement);
    if (found == cache.end()) {
        Rebuild();
        found = cache.find(placement);
    }
    return found == cache.end() ? none : found->second;
}

std::vector<ItemReward> PreGameBoostersRewardFilter::GetFilteredRewards() {
    // A copy, because the erasures below must not reach the cached list, which serves later levels
    // too.
    std::vector<ItemReward> left = rewards->Get(std::string(InLevelAdsClaimer::adGroupContext));
    auto removeItem = [&](std::string_view item) {
        left.erase(std::remove_if(left.begin(), left.end(), [&](const ItemReward& reward) { return reward.ItemId == item; }), left.end());
    };
    if (preGameBoosters && preGameBoosters->ShouldUseSuperAimMonocular()) removeItem(SUPER_AIM);
    // The selection may be null, which removes nothing. With rewards A, B and C and B selected
    // before the level, A and C are left.
    if (preGameBoosters)
        if (const LevelPlaying::BoosterSelection selected = preGameBoosters->GetPreGameSelectedBoosters())
            for (const LevelPlaying::BoosterInfo& booster : *selected) removeItem(booster.id);
    return left;
}

std::optional<game::ItemAmount> WeightedRewardSelector::SelectRandomReward() {
    const std::vector<ItemReward> rewards = filter->GetFilteredRewards();
    int total = 0;
    // Negative weights count as 0 here, matching the skip in the loop below. If they lowered the
    // total, rewards late in the list would lose part of their share.
    for (const ItemReward& reward : rewards) total += std::max(reward.Weight, 0);
    // Covers an empty list as well as one without positive weights, and keeps the draw from being
    // asked for an empty range.
    if (total <= 0) return std::nullopt;
    // A draw below the total against the running totals: each reward wins exactly its weight's
    // share, and a reward of weight 0 never wins.
    const int draw = random->Range(0, total);
    // Weights 2, 0 and 3 give a total of 5: draws 0 and 1 take the first reward, draws 2 to 4 the
    // third.
    int running = 0;
    for (const ItemReward& reward : rewards) {
        if (reward.Weight <= 0) continue;
        running += reward.Weight;
        if (draw < running) return reward.Item();
    }
    return std::nullopt;
}

InLevelAdsClaimer::InLevelAdsClaimer(std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter,
                                     std::shared_ptr<IGiftIconConfigGetter> giftIcon, std::shared_ptr<IWeightedRewardSelector> selector,
                                     std::shared_ptr<LevelPlaying::ILevelSessionGetter> sessions)
    : presenter(std::move(presenter)), giftIcon(std::move(giftIcon)), selector(std::move(selector)), sessions(std::move(sessions)) {
    initialized = true;
}

bool InLevelAdsClaimer::Enabled() const { return initialized && presenter->IsPlacementEnabled(adGroupContext); }

void InLevelAdsClaimer::Setup() {
    // Replaces the earlier choice even when nothing is selected, so a booster never carries over
    // from the level before.
    booster = selector->SelectRandomReward();
    if (!booster)
        Log::Debug(AdsLogCategory, [] { return std::string(" Ads:InLevelAdsClaimer::Setup:No booster selected from the list of rewards."); });
}

bool InLevelAdsClaimer::CanClaim() {
    if (!Enabled() || !booster) return false;
    const std::shared_ptr<board::LevelSession> session = sessions ? sessions->GetCurrentLevelSession() : nullptr;
    // Only a known endless challenge session blocks the offer; a missing session does not.
    if (session && LevelPlaying::SpecialContinueQuerier::IsEndlessChallengeLevel(*session)) return false;
    return presenter->MeetsRequirements(adGroupContext) && !presenter->IsInCooldown(adGroupContext) &&
           presenter->CanShowRewardedVideo(adGroupContext);
}

Fibers::Coroutine InLevelAdsClaimer::Claim(Fibers::EnumeratorResult<InLevelAdsClaimResult> claimResult) {
    // Set before the video starts, so a claim stopped midway reads as not claimed.
    claimResult.Set({game::ItemAmount{"", 0}, false});
    // The callback writes this member while the coroutine is suspended. The reset keeps an earlier
    // view from counting, and sharing one flag means only one claim may run at a time.
    didViewVideo = false;
    // Copied before the yield, so a Setup during the video cannot change what this claim reports.
    const game::ItemAmount chosen = booster.value_or(game::ItemAmount{});
    co_yield presenter->FetchAndShowRewardedVideo(VantrelModules::Ads::RewardedVideoParameters(adGroupContext, chosen.ItemId, chosen.Amount),
                                                  [this](bool viewed) { didViewVideo = viewed; }, kFetchTimeoutSeconds);
    // Requested whether or not the video was viewed, to prepare for a later offer.
    presenter->RequestVideo();
    claimResult.Set({chosen, didViewVideo});
}

// The booster is passed on even when canShowAds is false, so readers must check that flag first.
RewardedAdInitialization InLevelAdsClaimer::GetAdInitialization() { return {CanClaim(), booster, ShouldShowGiftIcon()}; }

}  // namespace Fablewick::Ads
