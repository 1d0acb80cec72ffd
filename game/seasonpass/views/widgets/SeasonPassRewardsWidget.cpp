/*
 * Turns a list of season rewards into the rows of a rewards widget and picks the one reward that
 * the spotlight features. For the rows, the rewards are split into two groups and merged by item
 * id, each row is cloned from the widget's template and filled through the display helper, and the
 * finished list goes to the widget in one call. For the spotlight, the choice is made from the
 * metadata and the player's progress, then the visuals are updated, and last the special item's id
 * goes through the special reward controller to the registry. Neither path keeps results between
 * calls, so each call works from current data.
 */
#include "game/seasonpass/views/widgets/SeasonPassRewardsWidget.h"

#include "core/logging/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"

namespace VantrelModules::SeasonPass {

void SeasonPassSpecialRewardViewController::LoadAndShowSpecialReward(engine::GameObject* presenter, const std::string& rewardId, int) {
    // UpdateSpotlight passes on SpecialItemId unchecked, so a featured reward without a special
    // item ends here and the registry is not asked.
    if (rewardId.empty() || !presenter || !registry) return;
    registry->LoadAndDisplaySpecialReward(presenter, rewardId, 0);
}

// Coin 50, Hat 1, Coin 100 gives Coin 150 when coinsAndLives is true and Hat 1 when it is false.
std::vector<SeasonPassItemRewardData> SeasonPassRewardsWidgetScrollListController::MergeById(const std::vector<SeasonPassItemRewardData>& rewards,
                                                                                            bool coinsAndLives) {
    std::vector<SeasonPassItemRewardData> merged;
    for (const SeasonPassItemRewardData& reward : rewards) {
        const bool isCoinOrLives = reward.ItemId == kCoinId || reward.ItemId == kUnlimitedLivesId;
        if (isCoinOrLives != coinsAndLives) continue;
        auto same = std::find_if(merged.begin(), merged.end(), [&reward](const SeasonPassItemRewardData& kept) { return kept.ItemId == reward.ItemId; });
        // Only Amount is taken from a later duplicate; the other fields stay those of the first.
        if (same == merged.end())
            merged.push_back(reward);
        else
            same->Amount += reward.Amount;
    }
    return merged;
}

ISeasonPassRewardsWidgetRow* SeasonPassRewardsWidgetScrollListController::NewRow(ISeasonPassRewardsWidget& widget,
                                                                                 std::vector<OmbrelUI::UIElement*>& content) {
    engine::GameObject* rowTemplate = widget.RowTemplate();
    engine::GameObject* copy = rowTemplate ? engine::Clone(*rowTemplate) : nullptr;
    ISeasonPassRewardsWidgetRow* row = copy ? copy->GetComponent<ISeasonPassRewardsWidgetRow>() : nullptr;
    // A missing template, a failed clone and a clone without the row component all arrive here as
    // null. Content is extended only below, so it never holds a null entry for a failed row.
    if (!row) {
        VantrelLogging::Log::Error(SeasonPassViewsLog::Instance, [] { return std::string("The rewards widget's row template makes no row"); });
        return nullptr;
    }
    content.push_back(row->UIElement());
    return row;
}

void SeasonPassRewardsWidgetScrollListController::Initialize(ISeasonPassRewardsWidget& widget, const std::vector<SeasonPassItemRewardData>& rewards) {
    std::vector<OmbrelUI::UIElement*> content;
    const std::vector<SeasonPassItemRewardData> coinsAndLives = MergeById(rewards, true);
    const std::vector<SeasonPassItemRewardData> others = MergeById(rewards, false);
    // At most two entries, as only two ids qualify, so this group needs no splitting.
    if (!coinsAndLives.empty())
        if (ISeasonPassRewardsWidgetRow* row = NewRow(widget, content))
            for (const SeasonPassItemRewardData& reward : coinsAndLives) row->AddInventoryReward(*displayHelper, reward);
    // Seven items make rows of 3, 3 and 1. In the last, first is 6 and the bound is min(9, 7) = 7.
    for (std::size_t first = 0; first < others.size(); first += kItemsPerRow) {
        ISeasonPassRewardsWidgetRow* row = NewRow(widget, content);
        if (!row) continue;
        for (std::size_t i = first; i < std::min(first + kItemsPerRow, others.size()); ++i) row->AddInventoryReward(*displayHelper, others[i]);
    }
    // Also called with an empty list, so the widget hears about having no rows.
    widget.Initialize(content);
}

namespace {

// The result points into the given vector and is valid only as long as that vector is.
const SeasonPassItemRewardData* SpotlightRewardOf(const std::vector<SeasonPassItemRewardData>& rewards) {
    for (const SeasonPassItemRewardData& reward : rewards)
        if (reward.SpotlightDisplayMode != SeasonPassSpotlightDisplayMode::DontShow) return &reward;
    return nullptr;
}

}  // namespace

std::optional<SpotlightRewardResult> SeasonPassSpotlightController::ChooseSpotlightReward() {
    const std::shared_ptr<SeasonPassMetadata> metadata = dataProvider ? dataProvider->GetSeasonPassMetadata() : nullptr;
    if (!metadata || !progression) return std::nullopt;
    // Without the pass only premium rewards can be featured; free ones join in once it is bought.
    const bool includeFreeRewards = progression->HasPurchasedSeasonPass();
    const std::vector<SeasonPassRewardsConfig>& stages = metadata->Rewards;
    // The collected lists hold Stage values, so an entry is asked by its own Stage.
    const auto pick = [&](std::size_t index, bool collected) -> std::optional<SpotlightRewardResult> {
        const SeasonPassRewardsConfig& entry = stages[index];
        // Premium is asked first, so it wins over a free reward of the same stage in the same
        // state.
        if (const auto* premium = SpotlightRewardOf(entry.PremiumRewards); premium && progression->HasCollectedPremiumReward(entry.Stage) == collected)
            return SpotlightRewardResult{entry, *premium, static_cast<int>(index) + 1};
        if (includeFreeRewards)
            if (const auto* free = SpotlightRewardOf(entry.FreeRewards); free && progression->HasCollectedFreeReward(entry.Stage) == collected)
                return SpotlightRewardResult{entry, *free, static_cast<int>(index) + 1};
        return std::nullopt;
    };
    // The first uncollected reward wins, whether or not its stage has been reached. With three
    // featured stages and the first collected, this finds the second; with all collected, the loop
    // below finds the third.
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (auto found = pick(i, false)) return found;
    // The index is unsigned, so it is tested before it is decremented: the loop visits size - 1
    // down to 0 and skips an empty list.
    for (std::size_t i = stages.size(); i-- > 0;)
        if (auto found = pick(i, true)) return found;
    return std::nullopt;
}

void SeasonPassSpotlightController::UpdateSpotlight(ISeasonPassSpotlight& spotlight) {
    const std::optional<SpotlightRewardResult> chosen = ChooseSpotlightReward();
    if (!chosen) return;
    const engine::Vector2 size = spotlightSizes ? spotlightSizes->GetSpotlightSize(chosen->Reward.SpotlightDisplayMode) : engine::Vector2(0.0f, 0.0f);
    const ISeasonPassStageBadgeAppearance* appearance = badgeAppearances ? badgeAppearances->GetAppearanceForBadge(chosen->RewardsConfig.StageBadge) : nullptr;
    // Progression needs no check here: without it nothing would have been chosen.
    spotlight.UpdateSpotlightVisuals(!progression->HasPurchasedSeasonPass(), appearance, chosen->RewardsConfig.Stage, size);
    if (specialRewardViewController) specialRewardViewController->LoadAndShowSpecialReward(spotlight.ModelPresenter(), chosen->Reward.SpecialItemId, 0);
}

}  // namespace VantrelModules::SeasonPass
