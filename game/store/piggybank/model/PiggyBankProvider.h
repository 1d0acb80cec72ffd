// The game's provider of the piggy bank: it follows every level attempt's session (a level won or
// lost, a booster used inside it) and finds the two products in the shop catalogue.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "game/store/piggybank/model/PiggyBankManager.h"

namespace VantrelModules::InAppPurchase {
class IProducts;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class IPlayFlowEvents;
class ICorePlayFlow;
class ILevelAttempt;
}  // namespace VantrelModules::PuzzleCore::LevelPlaying
namespace board {
class LevelSession;
}

namespace VantrelModules::PiggyBank {

// Lifetime: made once at composition and kept for the run; the play flows' hooks it registers
// check that it still lives.
class PiggyBankProvider final : public IPiggyBankProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.PiggyBank.PiggyBankProvider";
    static constexpr std::string_view kOpenItem = "PiggyBankOpen";
    static constexpr std::string_view kOfferItem = "PiggyBankOffer";

    // std::invalid_argument without one of them.
    PiggyBankProvider(std::shared_ptr<economy::IShopManager> shopManager, std::shared_ptr<InAppPurchase::IProducts> products,
                      std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents);
    PiggyBankProvider(const PiggyBankProvider&) = delete;
    PiggyBankProvider& operator=(const PiggyBankProvider&) = delete;

    engine::EventView<> LevelPlayed() override { return levelPlayed_; }
    engine::EventView<> InGameBoosterUsed() override { return inGameBoosterUsed_; }
    std::string GetFormattedOpenPrice() override { return PriceOf(kOpenItem); }
    std::string GetFormattedOfferPrice() override { return PriceOf(kOfferItem); }
    std::shared_ptr<InAppPurchase::InAppProduct> GetOfferInAppProduct() override { return ProductOf(kOfferItem); }
    std::shared_ptr<InAppPurchase::InAppProduct> GetBuyOpenInAppProduct() override { return ProductOf(kOpenItem); }

    // The session of an attempt starting; exposed for the play flow's hook.
    void Follow(board::LevelSession& session);

private:
    std::shared_ptr<InAppPurchase::InAppProduct> ProductOf(std::string_view shopItem) const;
    std::string PriceOf(std::string_view shopItem) const;
    void OnPlayFlowCreated(const std::shared_ptr<PuzzleCore::LevelPlaying::ICorePlayFlow>& flow);

    std::shared_ptr<economy::IShopManager> shopManager_;
    std::shared_ptr<InAppPurchase::IProducts> products_;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents_;
    engine::Event<> levelPlayed_;
    engine::Event<> inGameBoosterUsed_;
    engine::Subscription playFlowCreated_;
    engine::Subscription stateChanged_, ended_, boosterUsed_;
    std::shared_ptr<int> lifeline_ = std::make_shared<int>(0);
};

}  // namespace VantrelModules::PiggyBank
