/*
 * Turns what happens in a running level into the two events the piggy bank fills on, and looks up
 * its products and prices. Control passes down a chain: a new play flow gets a level-start hook,
 * the hook finds the board session of the attempt, and the session's own events are passed on from
 * there. Product lookups go from shop item to store product and give null when a step finds
 * nothing.
 */
#include "game/store/piggybank/model/PiggyBankProvider.h"

#include <stdexcept>

#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionIdPatchup.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILevelAttempt.h"
#include "game/store/iap/store/InAppProduct.h"
#include "game/store/iap/store/StoreInterfaces.h"

namespace VantrelModules::PiggyBank {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

PiggyBankProvider::PiggyBankProvider(std::shared_ptr<economy::IShopManager> shopManager, std::shared_ptr<InAppPurchase::IProducts> products,
                                     std::shared_ptr<LevelPlaying::IPlayFlowEvents> playFlowEvents)
    : shopManager_(std::move(shopManager)), products_(std::move(products)), playFlowEvents_(std::move(playFlowEvents)) {
    if (!shopManager_) throw std::invalid_argument("shopManager");
    if (!products_) throw std::invalid_argument("products");
    if (!playFlowEvents_) throw std::invalid_argument("playFlowEvents");
    playFlowCreated_ = playFlowEvents_->PlayFlowCreated().Subscribe([this](const std::shared_ptr<LevelPlaying::ICorePlayFlow>& flow) {
        if (flow) OnPlayFlowCreated(flow);
    });
}

void PiggyBankProvider::OnPlayFlowCreated(const std::shared_ptr<LevelPlaying::ICorePlayFlow>& flow) {
    // The registration's result is discarded, so the hook can outlive this object; the weak
    // lifeline is checked before `this` is used.
    const std::weak_ptr<int> alive = lifeline_;
    (void)flow->LevelStartedHook().Register([this, alive](LevelPlaying::AttemptPtr attempt) {
        if (alive.expired() || !attempt) return Fibers::Coroutine();
        // An attempt not run by a board session holder casts to null and is simply not followed.
        const auto* holder = dynamic_cast<const board::ILevelSessionHolder*>(attempt->GameImplementation().get());
        if (const std::shared_ptr<board::LevelSession> session = holder ? holder->Session() : nullptr) Follow(*session);
        // An empty coroutine, so the level start has nothing to wait for here.
        return Fibers::Coroutine();
    });
}

void PiggyBankProvider::Follow(board::LevelSession& session) {
    // Each start assigns to the same members, so the subscriptions of the newest session take the
    // place of the earlier ones.
    stateChanged_ = session.StateChanged().Subscribe([this](board::LevelSession& changed) {
        const auto state = changed.SessionState;
        // Won and lost attempts count alike; other state changes raise nothing.
        if (state == board::LevelSessionState::Completed || state == board::LevelSessionState::Failed) levelPlayed_.Invoke();
    });
    boosterUsed_ = session.InGameBoosterUsed().Subscribe([this] { inGameBoosterUsed_.Invoke(); });
    ended_ = session.Ended().Subscribe([this](board::LevelSession&) {
        stateChanged_ = {};
        ended_ = {};
    });
}

std::shared_ptr<InAppPurchase::InAppProduct> PiggyBankProvider::ProductOf(std::string_view shopItem) const {
    const auto item = shopManager_->GetShopItem(economy::ShopItemIdentifier(std::string(shopItem)));
    // A shop item without a store identifier is not sold for real money, so there is no product to
    // look up.
    if (!item || item->IAPIdentifier.empty()) return nullptr;
    return products_->GetProductFromIdentifier(item->FullIAPIdentifier());
}

// Empty text when there is no product, so callers get a string in either case.
std::string PiggyBankProvider::PriceOf(std::string_view shopItem) const {
    const auto product = ProductOf(shopItem);
    return product ? product->FormattedPrice() : std::string();
}

}  // namespace VantrelModules::PiggyBank
