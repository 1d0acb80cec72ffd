// The endless offer over the whole game booted headless, as `bubbles map` runs it: an offer in the
// schedule of the run's own game web service, activated as the player comes back to the main map,
// its popup shown by the map's idle placements, and its row played by a scripted buyer through the
// view's own buttons: the free first tier claimed, the paid second bought from the billing
// stand-in. The frames and the device clock are the run's own, so nothing here waits on time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/ViewTaps.h"
#include "core/reflection/Constants.h"
#include "game/boot/Boot.h"
#include "game/map/core/MainMapFlow.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/store/endlessoffer/model/EndlessOfferFeatureHandler.h"
#include "game/store/endlessoffer/views/EndlessOfferViews.h"
#include "peers/GameWebServicePeer.h"
#include "game/store/iap/store/InAppProduct.h"
#include "platform/billing/BillingPlugin.h"
#include "runtime/json/MiniJSON.h"
#include "tests/e2e/support/MapPopupPlay.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace {

namespace EO = VantrelModules::EndlessOffer;
namespace JSON = VantrelModules::JSON;
using apps::player::IRunPlayer;

// 2026-01-01 09:00 UTC, where a fresh play folder's device clock starts.
constexpr std::int64_t kRunStart = 1767258000;
// The buyer has played every level of the shipped map, past the offer's level.
constexpr int kCompletedUpTo = 11;
constexpr int kLevelRequired = 10;
// Frames the buyer may wait for any one step before it gives up.
constexpr int kStepWait = 60 * 60;
// Frames a view is up before the buyer taps it, as a player reads it first.
constexpr int kTapGap = 10;

// A free tier of 10 coins, a paid one (the shipped catalogue's "EndlessOffer" product) of 300
// coins and a shield, then a looping free tier of 5 coins.
std::string OfferMetadata() {
    return R"({"offerId":"winter-endless","defaultTiers":[)"
           R"({"iapIdentifier":"","reward":[{"Type":"Coin","Amount":10}],"rewardChest":0},)"
           R"({"iapIdentifier":"EndlessOffer","reward":[{"Type":"Coin","Amount":300},{"Type":"BoosterShield","Amount":1}],"rewardChest":0}],)"
           R"("loopingTiers":[{"iapIdentifier":"","reward":[{"Type":"Coin","Amount":5}],"rewardChest":0}]})";
}

// Writes the offer into the schedule the play folder's game web service serves.
void ScheduleOffer(const std::filesystem::path& folder) {
    const std::filesystem::path service = folder / "game-web-service";
    std::filesystem::create_directories(service);
    peers::GameWebServicePeer peer(Constants::SHARED_GAME_SECRET, service.string());
    peer.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
    const JSON::HashtablePtr offer = JSON::Hashtable::Make(
        {{"id", "endless-1"}, {"type", "endless-offer"}, {"name", "winter"}, {"startAt", kRunStart - 3600}, {"endAt", kRunStart + 30 * 86400},
         {"maxDuration", 0}, {"minDuration", 0}, {"meta", JSON::MiniJSON::jsonDecode(OfferMetadata())}, {"metaVersion", 1}});
    peer.SetSchedule(JSON::Hashtable::Make({{"available", JSON::ArrayList::Make({JSON::JsonValue(offer)})}}));
}

// One widget of the row as the screen shows it.
struct WidgetSeen {
    std::vector<game::ItemAmount> rewards;
    std::string price;
    bool operator==(const WidgetSeen&) const = default;
};
std::ostream& operator<<(std::ostream& out, const WidgetSeen& seen) {
    out << seen.price << " [";
    for (const auto& reward : seen.rewards) out << reward.Amount << " " << reward.ItemId << ";";
    return out << "]";
}

struct BuyerSeen {
    int farthestUnlocked = -1;
    bool popupShown = false;
    std::vector<WidgetSeen> rowAtPopup;
    std::vector<std::int32_t> progressAfterClaims;
    std::vector<WidgetSeen> rowAfterClaims;
    std::vector<std::string> billingPurchases;
    // Bought and not yet consumed.
    std::size_t billingOwned = 0;
    int cooldownStamp = 0;
    // What the inventory holds as the popup shows and once both tiers are in.
    std::pair<int, int> coinsAndShieldsAtPopup, coinsAndShieldsAfterClaims;
    std::string stuckAt;
};

// Has played the main map past the offer's level; waits for the popup the map's idle placements
// show, then presses the front widget's claim button twice, and closes the view.
class EndlessOfferBuyer final : public IRunPlayer {
public:
    EndlessOfferBuyer(engine::Engine& engine, const Fablewick::Boot& boot, BuyerSeen& seen) : engine_(engine), seen_(seen) {
        const auto progression = boot.GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
        progression->Developer_CompleteLevels(kCompletedUpTo, 3, true);
        seen_.farthestUnlocked = progression->GetFarthestUnlockedLevelIndex();
        // The run's section asks for level 10 (the shipped one for level 3), as a configuration
        // download would.
        const auto section = boot.GetBuildResult<VantrelModules::Configuration::IConfigurationGetterFactory>()
                                 ->GetConfiguration<EO::EndlessOfferConfig>()
                                 ->Get();
        if (section) section->LevelRequired = kLevelRequired;
        features_ = boot.GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>();
        inventory_ = boot.GetBuildResult<economy::IInventoryManager>();
        flows_ = boot.GetBuildResult<screens::IFlowStack>();
        fullScreen_ = boot.GetBuildResult<screens::IFullScreenManager>();
    }

    State AfterFrame() override {
        if (e2e_test::LiftPressedPointer(engine_, pressed_)) return State::Playing;
        if (++waited_ > kStepWait) return Stuck();
        switch (phase_) {
            case Phase::Popup: {
                EO::EndlessOfferView* view = ShownView();
                if (DismissPrompt()) return State::Playing;
                ReturnToTheMapOnceScheduled();
                if (!view || !FrontReady(*view)) return State::Playing;
                seen_.popupShown = true;
                seen_.rowAtPopup = Row(*view);
                seen_.coinsAndShieldsAtPopup = Held();
                if (const auto type = Handler() ? Handler()->TypeCustomData() : nullptr) seen_.cooldownStamp = type->GlobalCooldownTimestamp;
                return Claim(*view, Phase::Free);
            }
            case Phase::Free:
            case Phase::Paid: {
                EO::EndlessOfferView* view = ShownView();
                if (!view) {
                    // The shop's progress view covers it while the billing service answers.
                    if (AnyView() && ++covered_ < kStepWait) return State::Playing;
                    return Stuck();
                }
                // The claim is over once the row has slid along and the new front tier can be pressed.
                if (Progress() != claimedBefore_ + 1 || !FrontReady(*view)) return State::Playing;
                seen_.progressAfterClaims.push_back(Progress());
                if (phase_ == Phase::Free) return Claim(*view, Phase::Paid);
                seen_.rowAfterClaims = Row(*view);
                seen_.coinsAndShieldsAfterClaims = Held();
                seen_.billingPurchases = platform::billing::BillingPlugin::ForRun().Received().purchases;
                seen_.billingOwned = platform::billing::BillingPlugin::ForRun().Owned().size();
                if (!apps::player::Click(*view, "CloseButton")) return Stuck();
                phase_ = Phase::Closing;
                waited_ = 0;
                return State::Playing;
            }
            case Phase::Closing:
                return ShownView() ? State::Playing : State::Done;
        }
        return State::Done;
    }
    bool InLevel() const override { return false; }
    int LevelsCompleted() const override { return 0; }

private:
    enum class Phase { Popup, Free, Paid, Closing };

    State Stuck() {
        seen_.stuckAt = phase_ == Phase::Popup ? "popup" : phase_ == Phase::Free ? "free tier" : phase_ == Phase::Paid ? "paid tier" : "closing";
        return State::Stuck;
    }
    // The session start's notification prompt goes first; the buyer does not allow them.
    bool DismissPrompt() { return e2e_test::DismissNotificationPrompt(promptShown_, kTapGap); }
    // The schedule reaches the game after the map first took the screen, and the offer starts at a
    // full-screen change: the buyer comes back to the map, as after a level.
    void ReturnToTheMapOnceScheduled() {
        const auto handler = Handler();
        if (returned_ || !handler || features_->HasActiveFeature(*handler) || !features_->CanActivateFeature(*handler)) return;
        const auto map = std::dynamic_pointer_cast<VantrelModules::SagaCore::MainMapFlow>(flows_->Top());
        if (!map || !map->IsMapIdle()) return;
        returned_ = true;
        change_.Start(fullScreen_->ChangeToSameScreen());
    }
    static EO::EndlessOfferView* ShownView() {
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        auto* view = views ? dynamic_cast<EO::EndlessOfferView*>(views->GetTopLayerView()) : nullptr;
        return view && !view->IsClosing() ? view : nullptr;
    }
    EO::EndlessOfferView* AnyView() const {
        for (auto* view : engine_.FindObjectsOfType<EO::EndlessOfferView>())
            if (!view->IsClosing()) return view;
        return nullptr;
    }
    static EO::EndlessOfferTierWidget* Front(EO::EndlessOfferView& view) {
        auto& row = view.GetWidgets();
        return row.empty() ? nullptr : dynamic_cast<EO::EndlessOfferTierWidget*>(row.front());
    }
    static bool FrontReady(EO::EndlessOfferView& view) {
        EO::EndlessOfferTierWidget* front = Front(view);
        // The UI's input is off while a claimed tier's rewards fly and the row slides.
        return front && front->CanPress() && !view.endlessOfferWidgetsAnimator->AnimationOngoing() && !OmbrelUI::UICamera::InputDisabled();
    }
    static std::vector<WidgetSeen> Row(EO::EndlessOfferView& view) {
        std::vector<WidgetSeen> row;
        for (EO::IEndlessOfferTierWidget* widget : view.GetWidgets()) {
            const auto& dto = dynamic_cast<EO::EndlessOfferTierWidget&>(*widget).Current();
            row.push_back({dto.WidgetData.Rewards, dto.PriceTxt});
        }
        return row;
    }
    // Presses the front widget's claim button through the UI camera, as a finger would.
    State Claim(EO::EndlessOfferView& view, Phase next) {
        claimedBefore_ = Progress();
        engine::Transform* button = Front(view)->transform()->Find("ClaimButton");
        if (!button || !apps::player::TapWithPointer(engine_, *OmbrelUI::UIViewManager::Instance(), *button->gameObject())) return Stuck();
        pressed_ = true;
        phase_ = next;
        waited_ = 0;
        return State::Playing;
    }
    std::shared_ptr<EO::IEndlessOfferFeatureHandler> Handler() const {
        for (const auto& handler : features_->GetAllFeatureHandlers())
            if (auto endless = std::dynamic_pointer_cast<EO::IEndlessOfferFeatureHandler>(handler)) return endless;
        return nullptr;
    }
    std::int32_t Progress() const {
        const auto handler = Handler();
        const auto data = handler ? handler->InstanceCustomData() : nullptr;
        return data ? data->Progress : -1;
    }

    std::pair<int, int> Held() const { return {inventory_->GetAmount("Coin"), inventory_->GetAmount("BoosterShield")}; }

    engine::Engine& engine_;
    BuyerSeen& seen_;
    bool pressed_ = false;
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features_;
    std::shared_ptr<economy::IInventoryManager> inventory_;
    Phase phase_ = Phase::Popup;
    std::int32_t claimedBefore_ = 0;
    int waited_ = 0;
    int promptShown_ = 0;
    int covered_ = 0;
    std::shared_ptr<screens::IFlowStack> flows_;
    std::shared_ptr<screens::IFullScreenManager> fullScreen_;
    bool returned_ = false;
    Fibers::Fiber change_{Fibers::FiberBucket::Update};
};


// The accepted events of `name`, decoded, in the order received.
std::vector<JSON::HashtablePtr> Events(const apps::CollectorCounts& collected, const std::string& name) {
    std::vector<JSON::HashtablePtr> found;
    for (const std::string& text : collected.accepted) {
        JSON::HashtablePtr event = JSON::MiniJSON::jsonDecode(text).tryHashtable();
        if (event && event->getString("eventName") == name) found.push_back(event);
    }
    return found;
}

class EndlessOfferMapEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    EndlessOfferMapEndToEndTest() : PlayFolderTest("endless-offer-map-e2e") {}
};

TEST_F(EndlessOfferMapEndToEndTest, ThePopupShowsTheRowItsFreeTierIsClaimedAndItsPaidTierBoughtFromTheBillingStandIn) {
    ScheduleOffer(folder);
    BuyerSeen seen;
    e2e_test::QuietRunLines lines;
    const apps::GameRunEnd end = e2e_test::PlayMap(
        folder, lines, [&seen](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<EndlessOfferBuyer>(engine, boot, seen); });
    ASSERT_TRUE(e2e_test::PlayedThrough(end, seen.stuckAt));
    ASSERT_GE(seen.farthestUnlocked, kLevelRequired + 1);

    // The row from progress 0: A, B, then the looping tier over and over.
    ASSERT_TRUE(seen.popupShown);
    const WidgetSeen free{{{"Coin", 10}}, "Free"}, paid{{{"Coin", 300}, {"BoosterShield", 1}}, "$1.99"}, looping{{{"Coin", 5}}, "Free"};
    EXPECT_EQ(seen.rowAtPopup, (std::vector<WidgetSeen>{free, paid, looping, looping}));
    EXPECT_GE(seen.cooldownStamp, kRunStart) << "the popup restarted the global cooldown at its showing";
    EXPECT_LT(seen.cooldownStamp, kRunStart + 3600);

    EXPECT_EQ(seen.progressAfterClaims, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(seen.billingPurchases, std::vector<std::string>{VantrelModules::InAppPurchase::InAppProductVantrelInfo::IdentifierPrefix() + "EndlessOffer"})
        << "only the paid tier goes to the billing service";
    EXPECT_EQ(seen.billingOwned, 0u) << "the payment was consumed once delivered";
    EXPECT_EQ(seen.coinsAndShieldsAfterClaims.first - seen.coinsAndShieldsAtPopup.first, 310);
    EXPECT_EQ(seen.coinsAndShieldsAfterClaims.second - seen.coinsAndShieldsAtPopup.second, 1);
    EXPECT_EQ(seen.rowAfterClaims, (std::vector<WidgetSeen>{looping, looping, looping, looping}));

    // Each claim as the collector received it: its rewards, whether it was paid, what it cost
    // (the catalogue price in cents) and its product.
    ASSERT_TRUE(end.collector);
    const auto claimed = Events(*end.collector, "endlessOfferClaimed");
    ASSERT_EQ(claimed.size(), 2u) << "one per tier";
    struct Claimed {
        std::string rewards;
        bool paid;
        int cost;
        std::string productId;
        int rewardNumber;
    };
    const Claimed expected[] = {{R"([{"Type":"Coin","Amount":10}])", false, 0, "", 1},
                                {R"([{"Type":"Coin","Amount":300},{"Type":"BoosterShield","Amount":1}])", true, 199, "EndlessOffer", 2}};
    for (std::size_t i = 0; i < claimed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(claimed[i]->getString("s_param4"), "endless-1");
        EXPECT_EQ(claimed[i]->getString("s_param8"), expected[i].rewards);
        EXPECT_EQ(claimed[i]->getBool("b_param1"), expected[i].paid);
        EXPECT_EQ(claimed[i]->getInt("i_param2"), expected[i].cost);
        EXPECT_EQ(claimed[i]->getString("s_param7"), expected[i].productId);
        EXPECT_EQ(claimed[i]->getInt("i_param3"), expected[i].rewardNumber);
    }
}

}  // namespace
