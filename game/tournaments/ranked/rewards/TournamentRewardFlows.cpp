/*
 * Shows the player the outcome of a tournament through coroutines. One flow blocks input while an
 * info view animates the avatar for the prize tier; the other presents the prize's rewards as a
 * gift whose tier follows the rank and whose text names the final position. That gift goes through
 * a transaction on the visual inventory to the saga reward flows manager. Where a view, gift or
 * manager is absent, the step is skipped without an error.
 */
#include "game/tournaments/ranked/rewards/TournamentRewardFlows.h"

#include "game/rewards/flows/SagaRewardFlowsManager.h"
#include "game/rewards/transactions/InventoryTransaction.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "game/tournaments/ranked/rewards/TextArguments.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace VantrelModules::Tournament {

namespace {
// Gives input back when the flow's frame goes, unless the flow already did.
struct InputBlock {
    InputBlock() { OmbrelUI::UICamera::DisableInput(); }
    ~InputBlock() { Release(); }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    void Release() {
        // Makes a second call do nothing, so the explicit release and the destructor together
        // enable input once for the one disable.
        if (!held) return;
        held = false;
        OmbrelUI::UICamera::EnableInput();
    }
    bool held = true;
};
}  // namespace

Fibers::Coroutine TournamentDefaultRewardFlow::Run(TournamentPrizeConfig, std::shared_ptr<ITournament> tournament, TournamentRank tournamentEndRank,
                                                   int prizeTier) {
    InputBlock input;
    const std::shared_ptr<ITournamentInfoView> view = views_ ? views_->ShowInfoView() : nullptr;
    if (view) {
        view->Initialize(tournament, tournamentEndRank);
        // The block lives in the coroutine frame, so input stays disabled across this suspension.
        co_yield view->AnimateAvatar(prizeTier);
        view->Close(0);
    }
    input.Release();
}

Fibers::Coroutine SagaPrizeGift::GivePresent(std::vector<economy::ItemAmount> rewards, std::string title, std::string customText, bool tapToOpen,
                                             rewards::GiftRewardTier tier, std::string analyticsTag) {
    const auto flows = Rewards::SagaRewardFlowsManager::Instance();
    // Without the manager or the visual inventory the coroutine finishes at once and no gift
    // appears.
    if (!flows || !visualInventory_) co_return;
    auto transaction = std::make_shared<Rewards::VisualInventoryDeltaValuesTransaction>(visualInventory_);
    transaction->Add(rewards, "");
    co_yield flows->GivePresent(std::move(transaction), std::move(title), std::move(customText), tapToOpen, tier, std::move(analyticsTag));
}

rewards::GiftRewardTier TournamentRewardFlow::GiftTierFor(TournamentRank rank) {
    switch (rank) {
        case TournamentRank::Gold: return rewards::GiftRewardTier::GOLD;
        case TournamentRank::Silver: return rewards::GiftRewardTier::SILVER;
        // Bronze and any rank not listed above share this tier.
        default: return rewards::GiftRewardTier::BRONZE;
    }
}

Fibers::Coroutine TournamentRewardFlow::Run(TournamentPrizeConfig prizeGiven, std::shared_ptr<ITournament> tournament, TournamentRank tournamentEndRank,
                                            int) {
    if (!gift_) co_return;
    const std::shared_ptr<ITournamentCloud> cloud = tournament ? tournament->Cloud() : nullptr;
    // Falls back to 0 without a tournament or cloud.
    const int position = cloud ? cloud->GetMyOverallScore().position : 0;
    using Localization::L;
    // The text is translated first and filled afterwards, so a translation must keep "{0}";
    // position 3 gives "to Rank 3!" in the English text.
    std::string text = FillArguments(L::Get("Congratulations on getting\nto Rank {0}!"), {std::to_string(position)});
    co_yield gift_->GivePresent(prizeGiven.Rewards, L::Get("Tournament"), std::move(text), false, GiftTierFor(tournamentEndRank), "");
}

}  // namespace VantrelModules::Tournament
