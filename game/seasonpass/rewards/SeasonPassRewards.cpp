/*
 * Turns reached season stages into rewards by way of free purchases and keeps the list of what is
 * still unclaimed in step with that. A claim passes the checks in TryClaimRewards, goes to the
 * game items handler, and its completion records it in the progression and then raises the claim
 * event. That event, like purchases, added points and settings syncs, makes the persister rebuild
 * the active season's entry from the metadata and the instance record and save it. The registry
 * stands beside this path: it asks its providers in priority order, and the aggregation uses it to
 * spot the preview placeholder. Progression is the state the claims and the persister share, so it
 * has to be updated before anyone is told.
 */
#include "game/seasonpass/rewards/SeasonPassRewards.h"

#include <algorithm>

namespace VantrelModules::SeasonPass {

namespace {

// The result refers into `data`, so copy it before the entry can be replaced. A category other
// than Premium reads the free list.
const std::vector<SeasonPassItemRewardData>& Of(const SeasonPassUnclaimedRewardsData& data, SeasonPassRewardsCategoryEnum category) {
    return category == SeasonPassRewardsCategoryEnum::Premium ? data.UnclaimedPremiumRewards : data.UnclaimedFreeRewards;
}

// `to` and `more` must be different vectors: inserting a vector's own range into itself is
// undefined.
void Append(std::vector<SeasonPassItemRewardData>& to, const std::vector<SeasonPassItemRewardData>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// ASCII only: no locale may turn an "I" into another letter.
std::string AsciiLower(const std::string& text) {
    std::string lower = text;
    for (auto& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

// ---- claims

SeasonPassRewardsController::SeasonPassRewardsController(std::shared_ptr<ISeasonPassProgression> progression,
                                                         std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                                         std::shared_ptr<ISeasonPassGameItemsHandler> gameItemsHandler,
                                                         std::shared_ptr<FM::IFeatureManager> featureManager,
                                                         std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager,
                                                         std::shared_ptr<SeasonPassConfigGetter> config)
    : progression(std::move(progression)),
      featureDataProvider(std::move(featureDataProvider)),
      gameItemsHandler(std::move(gameItemsHandler)),
      livesManager(std::move(livesManager)),
      config(std::move(config)) {
    // The manager is needed just for this subscription and is not stored. Dropping the cache makes
    // the next claim read the stages of whatever season is then active.
    featureListUpdated = featureManager->OnFeatureListUpdated().Subscribe([this] { stages.reset(); });
    // Subscribed before the unclaimed rewards, so they recompute after the first stage is recorded.
    passPurchased = this->progression->SeasonPassPurchased().Subscribe([this] { OnSeasonPassPurchased(); });
}

// The map is keyed by the Stage value, not by position in the metadata, and the first of two equal
// Stage values wins. The returned reference dies when the feature list changes. Without metadata
// an empty map is cached, and claims are refused until that same event drops it.
const std::map<std::int32_t, SeasonPassRewardsController::StageRewards>& SeasonPassRewardsController::Stages() {
    if (!stages) {
        stages.emplace();
        if (const auto metadata = featureDataProvider->GetSeasonPassMetadata())
            for (const auto& stage : metadata->Rewards) stages->emplace(stage.Stage, StageRewards{stage.Points, stage.FreeRewards, stage.PremiumRewards});
    }
    return *stages;
}

// The checks run in order: known stage, enough points, pass owned for premium, not collected, not
// already in flight. For a stage at 200 points, 199 is refused and 200 goes on. A refusal has no
// items and changes no state.
SeasonPassPurchaseDTO SeasonPassRewardsController::TryClaimRewards(SeasonPassRewardsCategoryEnum category, int stage) {
    const SeasonPassPurchaseDTO refused({}, false);
    const auto& known = Stages();
    const auto found = known.find(stage);
    if (found == known.end()) return refused;
    if (progression->GetPoints() < found->second.points) return refused;
    const bool premium = category == SeasonPassRewardsCategoryEnum::Premium;
    if (premium && !progression->HasPurchasedSeasonPass()) return refused;
    if (premium ? progression->HasCollectedPremiumReward(stage) : progression->HasCollectedFreeReward(stage)) return refused;
    // The category is part of the key, so the free and the premium reward of one stage can be in
    // flight together.
    const auto key = std::make_pair(category, static_cast<std::int32_t>(stage));
    if (inFlight.count(key)) return refused;

    // A copy: the completion may run after the caches were dropped.
    const auto rewards = premium ? found->second.premium : found->second.free;
    // This must come before Purchase: a completion that runs within the call erases the key, and
    // inserting it afterwards would leave it there and block the reward.
    inFlight.insert(key);
    // Shared with the completion, which may run within the call or when a queued purchase ends.
    struct Outcome {
        bool calling = true;
        // Three states: no value while the purchase is still waiting, otherwise its success or
        // failure.
        std::optional<bool> endedWithinCall;
    };
    const auto outcome = std::make_shared<Outcome>();
    // Expires with the controller, which lets the completion find out whether `this` still exists.
    const std::weak_ptr<bool> controllerAlive = alive;
    auto completion = [this, controllerAlive, key, outcome](bool succeeded) {
        // Allowed before the lifetime check because the completion itself co-owns `outcome`; the
        // lines after that check touch members.
        if (outcome->calling) outcome->endedWithinCall = succeeded;
        if (controllerAlive.expired()) return;
        // Erased on failure too, so that the reward can be claimed again.
        inFlight.erase(key);
        if (!succeeded) return;
        // Recorded before the event is raised, because listeners such as the persister recompute
        // from what has been collected.
        progression->OnRewardsClaimed(key.first, key.second);
        rewardsClaimed.Invoke(key.first, key.second);
    };
    auto items = gameItemsHandler->Purchase(rewards, std::move(completion));
    outcome->calling = false;
    // Compares the optional with false, so an empty one does not match and a queued claim counts
    // as accepted. Testing with `!` would refuse queued claims and let failed ones through.
    if (outcome->endedWithinCall == false) return refused;
    return SeasonPassPurchaseDTO(std::move(items), true);
}

void SeasonPassRewardsController::OnSeasonPassPurchased() {
    // A missing config section leaves the maximum of lives as it is, but the first stage is still
    // recorded.
    const auto section = config->Get();
    if (section) livesManager->ChangeMaxLives(section->NumberOfLivesAfterSeasonPassPurchase);
    // Not a claim: the first stage's premium reward comes with the pass, without the claim's event.
    if (!progression->HasCollectedPremiumReward(1)) progression->OnRewardsClaimed(SeasonPassRewardsCategoryEnum::Premium, 1);
}

// ---- special rewards

void SeasonPassSpecialRewardsRegistry::RegistrySpecialReward(std::shared_ptr<ISeasonPassSpecialRewardProvider> provider) {
    // Keeps null out of the list, since the loops over the providers dereference without a check.
    if (!provider) return;
    providers.push_back(std::move(provider));
    // Priorities are read at registration, so a later change has no effect until another provider
    // is added. With 5 and 1 registered, adding 3 gives 5, 3, 1.
    std::stable_sort(providers.begin(), providers.end(), [](const auto& a, const auto& b) { return a->GetPriority() > b->GetPriority(); });
}

bool SeasonPassSpecialRewardsRegistry::DoesSpecialRewardExists(const std::string& rewardId) { return ProviderOf(rewardId) != nullptr; }

// When two providers know the same id, the one with the higher priority answers for it.
std::shared_ptr<ISeasonPassSpecialRewardProvider> SeasonPassSpecialRewardsRegistry::ProviderOf(const std::string& rewardId) {
    for (const auto& provider : providers)
        if (provider->DoesSpecialRewardExists(rewardId)) return provider;
    return nullptr;
}

// Does not go through ProviderOf: a provider that returns no name or an empty one is passed over
// and the next is asked. The name can therefore come from another provider than the one that
// displays the reward.
std::optional<std::string> SeasonPassSpecialRewardsRegistry::GetLocalizedPrizeNameForReward(const std::string& rewardId) {
    for (const auto& provider : providers)
        if (auto name = provider->GetLocalizedPrizeNameForReward(rewardId); name && !name->empty()) return name;
    return std::nullopt;
}

std::optional<std::string> SeasonPassSpecialRewardsRegistry::GetCategory(const std::string& rewardId) {
    for (const auto& provider : providers)
        if (auto category = provider->GetCategory(rewardId); category && !category->empty()) return category;
    return std::nullopt;
}

// An unknown id does nothing, and the caller gets no sign of it.
void SeasonPassSpecialRewardsRegistry::LoadAndDisplaySpecialReward(engine::GameObject* presenter, const std::string& rewardId, int retryCount) {
    if (const auto provider = ProviderOf(rewardId)) provider->LoadAndDisplaySpecialReward(presenter, rewardId, retryCount);
}

void SeasonPassSpecialRewardsRegistry::LoadSpecialReward(const std::string& rewardId) {
    if (const auto provider = ProviderOf(rewardId)) provider->LoadSpecialReward(rewardId);
}

bool SeasonPassSpecialRewardsRegistry::IsGameItemSpecialReward(const GameItem& gameItem) {
    return std::any_of(providers.begin(), providers.end(), [&](const auto& provider) { return provider->IsGameItemSpecialReward(gameItem); });
}

// The parameters are taken by value because they must live in the coroutine's frame across
// suspensions; references could dangle.
Fibers::Coroutine SeasonPassSpecialRewardsRegistry::AnimateReward(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter, GameItem specialReward) {
    std::shared_ptr<ISeasonPassSpecialRewardProvider> animator;
    for (const auto& provider : providers)
        if (provider->IsGameItemSpecialReward(specialReward)) {
            // The shared pointer keeps the provider alive during the animation. The loop is left
            // before suspending, since a registration in the meantime would reorder the vector
            // under the iterator.
            animator = provider;
            break;
        }
    if (!animator) co_return;
    co_yield animator->AnimateReward(std::move(viewPresenter), std::move(specialReward));
}

bool SeasonPassSpecialRewardsRegistry::IsRewardPreviewItem(const std::string& rewardId) {
    // Both sides are lowered because the constant itself has capitals; "SEASONPASSREWARDSPREVIEW"
    // matches too.
    return !rewardId.empty() && AsciiLower(rewardId) == AsciiLower(PreviewItemId);
}

// Rewards move from `left` to `sorted` as providers recognise them, so a reward known to two
// providers appears once, under the higher priority. With one provider that knows a and b, the
// input a, x, b, c becomes b, a, x, c: its own rewards come out last to first.
std::vector<SeasonPassItemRewardData> SeasonPassSpecialRewardsRegistry::GetSortedRewardsByPriority(const std::vector<SeasonPassItemRewardData>& rewards) {
    std::vector<SeasonPassItemRewardData> sorted;
    std::vector<SeasonPassItemRewardData> left = rewards;
    for (const auto& provider : providers) {
        // Walking backwards keeps the indices still to be visited valid after an erase, and the
        // test before the decrement ends the loop at zero without unsigned wrap-around.
        for (auto i = left.size(); i-- > 0;) {
            if (!provider->DoesSpecialRewardExists(left[i].ItemId)) continue;
            sorted.push_back(left[i]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    Append(sorted, left);
    return sorted;
}

// ---- unclaimed rewards

SeasonPassUnclaimedRewardsPersister::SeasonPassUnclaimedRewardsPersister(std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                                                         std::shared_ptr<ISeasonPassActivation> activation,
                                                                         std::shared_ptr<ISeasonPassProgression> progression,
                                                                         std::shared_ptr<ISeasonPassRewardsController> rewardsController,
                                                                         std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                                         std::shared_ptr<ISeasonPassSpecialRewardsRegistry> specialRewardsRegistry)
    : featureDataProvider(std::move(featureDataProvider)),
      activation(std::move(activation)),
      progression(std::move(progression)),
      userSettings(std::move(userSettings)),
      specialRewardsRegistry(std::move(specialRewardsRegistry)) {
    // `this->` matters here: the parameter of the same name has been moved from and is null. The
    // handlers ignore what changed, because Refresh rebuilds the whole entry.
    subscriptions.push_back(this->progression->SeasonPassPurchased().Subscribe([this] { Refresh(); }));
    subscriptions.push_back(this->progression->SeasonPassPointsAdded().Subscribe([this] { Refresh(); }));
    subscriptions.push_back(this->progression->UnclaimedRewardsClaimed().Subscribe([this] { Refresh(); }));
    subscriptions.push_back(rewardsController->RewardsClaimed().Subscribe([this](SeasonPassRewardsCategoryEnum, int) { Refresh(); }));
    subscriptions.push_back(this->userSettings->SettingsSynced().Subscribe([this] { Refresh(); }));
}

// An empty id stands for no active feature or no metadata, and callers take it as no current
// season.
std::string SeasonPassUnclaimedRewardsPersister::ActiveSeasonId() {
    if (!activation->HasActiveFeature()) return {};
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    return metadata ? metadata->SeasonId : std::string();
}

// Each early return leaves the stored entry untouched. That is how a finished season keeps its
// last list for GetAllPreviousUnclaimedRewards.
void SeasonPassUnclaimedRewardsPersister::Refresh() {
    if (!activation->FeatureEnabled() || !activation->HasActiveFeature()) return;
    const auto record = activation->GetInstanceCustomData();
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    const auto typeRecord = featureDataProvider->GetSeasonPassTypeCustomData();
    if (!record || !metadata || !typeRecord) return;
    std::vector<SeasonPassItemRewardData> free;
    std::vector<SeasonPassItemRewardData> premium;
    const auto points = progression->GetPoints();
    const auto collected = [](const std::vector<std::int32_t>& stages, std::int32_t stage) {
        return std::find(stages.begin(), stages.end(), stage) != stages.end();
    };
    // Take stages 1, 2 and 3 at 0, 100 and 200 points, a player with 120, and stage 1's free
    // reward collected. Without the pass, `free` holds stage 2's reward and `premium` is empty.
    // Once the pass is bought and stage 1's premium reward is recorded, `premium` holds stage 2's;
    // stage 3 is out of reach.
    for (const auto& stage : metadata->Rewards) {
        if (stage.Points > points) continue;
        if (!collected(record->FreeRewardsStagesCollected, stage.Stage)) Append(free, stage.FreeRewards);
        if (record->SeasonPassPurchased && !collected(record->PremiumRewardsStagesCollected, stage.Stage)) Append(premium, stage.PremiumRewards);
    }
    // A new object replaces the old entry even when both lists are empty, which clears rewards
    // that have since been claimed.
    typeRecord->UnclaimedRewardsPerSeason[metadata->SeasonId] = std::make_shared<SeasonPassUnclaimedRewardsData>(free, premium);
    userSettings->SaveLocalSettings();
}

std::vector<SeasonPassItemRewardData> SeasonPassUnclaimedRewardsPersister::GetUnclaimedRewards(const std::string& seasonId,
                                                                                               SeasonPassRewardsCategoryEnum category) {
    const auto typeRecord = featureDataProvider->GetSeasonPassTypeCustomData();
    if (!typeRecord) return {};
    const auto found = typeRecord->UnclaimedRewardsPerSeason.find(seasonId);
    if (found == typeRecord->UnclaimedRewardsPerSeason.end() || !found->second) return {};
    return Of(*found->second, category);
}

std::vector<SeasonPassItemRewardData> SeasonPassUnclaimedRewardsPersister::GetAllPreviousUnclaimedRewards() {
    std::vector<SeasonPassItemRewardData> all;
    const auto typeRecord = featureDataProvider->GetSeasonPassTypeCustomData();
    if (!typeRecord) return all;
    const auto active = ActiveSeasonId();
    for (const auto& [seasonId, data] : typeRecord->UnclaimedRewardsPerSeason) {
        // With no active season nothing is excluded, so the season that has just ended counts as a
        // previous one.
        if (!data || (!active.empty() && seasonId == active)) continue;
        Append(all, data->UnclaimedFreeRewards);
        Append(all, data->UnclaimedPremiumRewards);
    }
    return all;
}

std::vector<SeasonPassItemRewardData> SeasonPassUnclaimedRewardsPersister::GetAllUnclaimedRewardsForCurrentPass() {
    const auto active = ActiveSeasonId();
    if (active.empty()) return {};
    // Reads the stored entry, so the result is as fresh as the last Refresh. Free rewards come
    // before premium ones.
    auto all = GetUnclaimedRewards(active, SeasonPassRewardsCategoryEnum::Free);
    Append(all, GetUnclaimedRewards(active, SeasonPassRewardsCategoryEnum::Premium));
    return all;
}

std::vector<SeasonPassItemRewardData> SeasonPassUnclaimedRewardsPersister::GetAllUnclaimedPremiumRewardsForCurrentPassAggregated() {
    const auto active = ActiveSeasonId();
    return active.empty() ? std::vector<SeasonPassItemRewardData>() : GetAggregatedRewardsData(GetUnclaimedRewards(active, SeasonPassRewardsCategoryEnum::Premium));
}

std::vector<SeasonPassItemRewardData> SeasonPassUnclaimedRewardsPersister::GetAllUnclaimedFreeRewardsForCurrentPassAggregated() {
    const auto active = ActiveSeasonId();
    return active.empty() ? std::vector<SeasonPassItemRewardData>() : GetAggregatedRewardsData(GetUnclaimedRewards(active, SeasonPassRewardsCategoryEnum::Free));
}

std::vector<SeasonPassItemRewardData> SeasonPassUnclaimedRewardsPersister::GetAllUnclaimedRewardsForCurrentPassAggregated() {
    // Free and premium amounts of one id are merged: 2 free and 3 premium become a single entry of
    // 5. Without a season the input is empty, and so is the result.
    return GetAggregatedRewardsData(GetAllUnclaimedRewardsForCurrentPass());
}

// Works from the metadata and live progression because the stored premium list stays empty until
// the pass is owned. Ownership is not checked here; the answer is what a purchase would open up at
// the present points.
std::vector<SeasonPassItemRewardData> SeasonPassUnclaimedRewardsPersister::GetAllImmediatelyClaimablePremiumRewardsOnBuyingSeasonPass() {
    if (!activation->FeatureEnabled() || !activation->HasActiveFeature()) return {};
    const auto metadata = featureDataProvider->GetSeasonPassMetadata();
    if (!metadata) return {};
    std::vector<SeasonPassItemRewardData> premium;
    const auto points = progression->GetPoints();
    for (const auto& stage : metadata->Rewards)
        if (stage.Points <= points && !progression->HasCollectedPremiumReward(stage.Stage)) Append(premium, stage.PremiumRewards);
    return GetAggregatedRewardsData(premium);
}

std::vector<SeasonPassItemRewardData> SeasonPassUnclaimedRewardsPersister::GetAggregatedRewardsData(const std::vector<SeasonPassItemRewardData>& rewards) {
    // Remembers first appearance, since the map would return the ids sorted.
    std::vector<std::string> order;
    std::map<std::string, std::int32_t> sums;
    std::set<std::string> special;
    for (const auto& reward : rewards) {
        std::string id = reward.ItemId;
        if (!reward.SpecialItemId.empty()) {
            // Skipped before anything is counted, so the placeholder leaves neither an entry nor
            // an amount.
            if (specialRewardsRegistry->IsRewardPreviewItem(reward.SpecialItemId)) continue;
            id = reward.SpecialItemId;
            // Ordinary and special rewards with the same id share one sum. An ordinary "x" of 2
            // and a special "x" of 1 give one special "x" of 3, whichever came first.
            special.insert(id);
        }
        // Must precede the addition, because `sums[id]` creates the key and the id would then be
        // missing from `order`.
        if (!sums.count(id)) order.push_back(id);
        sums[id] += reward.Amount;
    }
    std::vector<SeasonPassItemRewardData> aggregated;
    for (const auto& id : order) {
        // One of the two ids is filled in and the other keeps its default, so readers can tell a
        // special reward by its SpecialItemId.
        SeasonPassItemRewardData data;
        (special.count(id) ? data.SpecialItemId : data.ItemId) = id;
        data.Amount = sums[id];
        // Set explicitly, because one sum may combine rewards with different display modes.
        data.SpotlightDisplayMode = SeasonPassSpotlightDisplayMode::DontShow;
        aggregated.push_back(std::move(data));
    }
    return aggregated;
}

}  // namespace VantrelModules::SeasonPass
