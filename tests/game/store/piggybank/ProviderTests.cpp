// The game's provider follows a level session: a level won or lost is a level played, an abandoned
// one is not, and a session that ended is followed no more.
#include "engine/scene/Engine.h"
#include "game/board/session/LevelSession.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/store/piggybank/model/PiggyBankProvider.h"
#include "services/economy/ports/StandInShop.h"
#include "tests/game/board/SessionFakes.h"
#include "tests/game/store/offers/OfferFakes.h"
#include "tests/game/store/piggybank/PiggyFakes.h"

namespace piggy_test::provider {

// Its event is never raised here, so the provider learns of no session by itself; the test hands
// it one through `Follow`.
class NoPlayFlows final : public VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents {
public:
    engine::EventView<std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow>> PlayFlowCreated() override { return created; }
    engine::Event<std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow>> created;
};

TEST(PiggyBankProvider, AWonOrLostAttemptIsALevelPlayedAndAnAbandonedOneIsNot) {
    using board::LevelSessionState;
    struct Case {
        LevelSessionState end;
        int played;
    };
    // The expected count is for the end state alone: running out of moves comes first in every
    // case and must add nothing, which the abandoned case shows by staying at 0.
    const Case cases[] = {{LevelSessionState::Completed, 1}, {LevelSessionState::Failed, 1}, {LevelSessionState::Abandoned, 0}};
    engine::Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        // A new provider and session for each case, so no count or followed session carries over.
        PB::PiggyBankProvider provider(std::make_shared<economy::StandInShop>(), std::make_shared<offers_test::CatalogueProducts>(),
                                       std::make_shared<NoPlayFlows>());
        int played = 0;
        auto counted = provider.LevelPlayed().Subscribe([&] { ++played; });
        board::LevelSession session(std::make_shared<board::testing::FakeProxy>(), nullptr, nullptr, nullptr);
        provider.Follow(session);
        session.SetState(LevelSessionState::NoMoreMoves);
        session.SetState(c.end);
        EXPECT_EQ(played, c.played);
        // Ended: a later change of the same session is not counted.
        session.SetState(LevelSessionState::Completed);
        // A provider still following the session would count this completion, giving 2 after a win
        // or a loss and 1 after an abandoned attempt.
        EXPECT_EQ(played, c.played);
    }
}

TEST(PiggyBankProvider, TheProductsAreTheStoreProductsOfTheTwoShopItems) {
    auto shop = std::make_shared<economy::StandInShop>();
    shop->AddItem("PiggyBankOpen", 0);
    // The shop knows the item by its short name and the store by the prefixed one. The product
    // found must carry the short identifier again, as the catalogue lists it.
    shop->SetFullIAPIdentifier("PiggyBankOpen", std::string(offers_test::kStorePrefix) + "PiggyBankOpen");
    auto products = std::make_shared<offers_test::CatalogueProducts>();
    products->Add("PiggyBankOpen", "$2.99");
    PB::PiggyBankProvider provider(shop, products, std::make_shared<NoPlayFlows>());
    ASSERT_NE(provider.GetBuyOpenInAppProduct(), nullptr);
    EXPECT_EQ(provider.GetBuyOpenInAppProduct()->VantrelInfo.Identifier, "PiggyBankOpen");
    EXPECT_EQ(provider.GetFormattedOpenPrice(), "$2.99");
    // The offer item was never added to the shop. That gives a null product and an empty price,
    // not an error, so callers have to be ready for both.
    EXPECT_EQ(provider.GetOfferInAppProduct(), nullptr);
    EXPECT_EQ(provider.GetFormattedOfferPrice(), "");
}

}  // namespace piggy_test::provider
