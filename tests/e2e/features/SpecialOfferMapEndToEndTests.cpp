// Special offers over the whole game booted headless, as `bubbles map` runs it: an offer in the
// schedule of the run's own game web service with its artwork on a loopback content host, cached
// by the feature's file cache, activated as the player comes back to the main map, and popped up
// by the map's idle placements. A scripted buyer taps the screen's own buy button: a coin offer is
// paid from the inventory and presented as a gift; a real-money offer's run is killed right after
// the billing stand-in took the payment, and the next start delivers it, opens and closes the
// offer's screen at once and presents the gift. Frames and the device clock are the run's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/ViewTaps.h"
#include "core/reflection/Constants.h"
#include "engine/device/Time.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"
#include "game/boot/Boot.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/rewards/view/SagaRewardView.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/store/iap/store/InAppProduct.h"
#include "game/store/offers/feature/SpecialOffersHandler.h"
#include "game/store/offers/screen/SpecialOfferViews.h"
#include "peers/ContentPeer.h"
#include "peers/GameWebServicePeer.h"
#include "peers/StateFile.h"
#include "platform/billing/BillingPlugin.h"
#include "runtime/json/MiniJSON.h"
#include "tests/e2e/support/ForkedRun.h"
#include "tests/e2e/support/MapPopupPlay.h"
#include "core/bootstrap/ManagerRepository.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace {

namespace SO = VantrelModules::SpecialOffers;
namespace SOC = VantrelModules::SpecialOffersCommon;
namespace JSON = VantrelModules::JSON;
using apps::player::IRunPlayer;

// 2026-01-01 09:00 UTC, where a fresh play folder's device clock starts.
constexpr std::int64_t kRunStart = 1767258000;
// The buyer has played every level of the shipped map, past the offers' level.
constexpr int kCompletedUpTo = 11;
// Frames the buyer may wait for any one step before it gives up.
constexpr int kStepWait = 60 * 60;
// Frames a view is up before the buyer taps it, as a player reads it first.
constexpr int kTapGap = 10;
constexpr const char* kArtworkPath = "/offers/spring.png";
constexpr const char* kBillingOwnedFile = "billing-owned.txt";
// Where the killed run notes what the inventory held as its screen showed.
constexpr const char* kHeldFile = "held-at-popup.txt";
constexpr int kCoinPrice = 300;
constexpr int kStartingCoins = 1000;

struct Offer {
    std::string id;
    // "SpecialOfferType": 0 real money, 1 coins.
    int type = 1;
    std::string iapNow;
    std::string coinNow;
    std::string rewards;
};

// A coin offer of two shields and a rainbow for 300 coins.
Offer CoinOffer() { return {"spring-coins", 1, "", std::to_string(kCoinPrice), R"([{"Type":"BoosterShield","Amount":2},{"Type":"BoosterRainbow","Amount":1}])"}; }
// The shipped catalogue's "SpecialOffer1" ($2.99) for 1000 coins and two shields.
Offer MoneyOffer() { return {"spring-money", 0, "SpecialOffer1", "", R"([{"Type":"Coin","Amount":1000},{"Type":"BoosterShield","Amount":2}])"}; }

std::string OfferMetadata(const Offer& offer, const std::string& artworkUrl) {
    return R"({"Overview":{"SpecialOfferType":)" + std::to_string(offer.type) +
           R"(,"SpecialOfferTemplate":0,"ShowDismissButton":true,"priority":1,"levelRequired":5,"analyticsId":"spring","notificationDisplayName":"Spring Sale","textureURL":")" +
           artworkUrl + R"("},"NewPrice":{"IapPriceNow":")" + offer.iapNow + R"(","CoinPriceNow":")" + offer.coinNow +
           R"("},"OldPrice":{},"Discount":{"PriceReduction":"40"},"Timer":{"ShowLabel":true},"BuyNow":{"ShowLabel":true},"Rewards":{"automaticRewardLayout":true,"reward":)" +
           offer.rewards + "}}";
}

// Writes the offer into the schedule the play folder's game web service serves.
void ScheduleOffer(const std::filesystem::path& folder, const Offer& offer, const std::string& artworkUrl) {
    const std::filesystem::path service = folder / "game-web-service";
    std::filesystem::create_directories(service);
    peers::GameWebServicePeer peer(Constants::SHARED_GAME_SECRET, service.string());
    peer.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
    const JSON::HashtablePtr feature = JSON::Hashtable::Make(
        {{"id", offer.id}, {"type", "special-offer"}, {"name", "spring"}, {"startAt", kRunStart - 3600}, {"endAt", kRunStart + 30 * 86400},
         {"maxDuration", 0}, {"minDuration", 0}, {"meta", JSON::MiniJSON::jsonDecode(OfferMetadata(offer, artworkUrl))}, {"metaVersion", 8}});
    peer.SetSchedule(JSON::Hashtable::Make({{"available", JSON::ArrayList::Make({JSON::JsonValue(feature)})}}));
}

struct Held {
    int coins = 0, shields = 0, rainbows = 0;
    bool operator==(const Held&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Held& held) {
    return out << held.coins << " coins, " << held.shields << " shields, " << held.rainbows << " rainbows";
}

struct BuyerSeen {
    bool popupShown = false;
    std::string buyNowText;
    std::string coinPriceText;
    bool coinPriceShown = false;
    bool moneyPriceShown = false;
    std::int32_t cooldownStamp = 0;
    std::int32_t shownStamp = 0;
    Held atPopup;
    Held atEnd;
    // The offer screens pushed on the view stack; whether the last was closed in the frame that
    // pushed it, and the result it closed with.
    int offerScreensPushed = 0;
    bool closedInThePushingFrame = false;
    int closedWith = -1;
    std::string giftTitle;
    bool offerStillActive = true;
    std::vector<std::string> pendingPurchases;
    std::size_t billingOwned = 0;
    std::string stuckAt;
    // The tournament's unlock ran among the map's popups before the offer: the detour to its map.
    bool tournamentDetour = false;
};

// What the buyer does with the offer.
enum class Play {
    // Buys the popup's offer with its buy button, then lets the gift play out.
    Buy,
    // Taps buy, and the run dies as soon as the billing stand-in took the payment.
    BuyAndDie,
    // Waits for the screen the next start shows by itself, then for the gift.
    WatchDeferred,
};

// Has played the main map past the offer's level; waits for the popup of the map's idle
// placements and plays it as told.
class OfferBuyer final : public IRunPlayer {
public:
    OfferBuyer(engine::Engine& engine, const Fablewick::Boot& boot, Play play, std::filesystem::path folder, BuyerSeen& seen)
        : engine_(engine), play_(play), folder_(std::move(folder)), seen_(seen) {
        const auto progression = boot.GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
        progression->Developer_CompleteLevels(kCompletedUpTo, 3, true);
        features_ = boot.GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>();
        inventory_ = boot.GetBuildResult<economy::IInventoryManager>();
        if (play_ != Play::WatchDeferred) inventory_->SetAmount(economy::kCoin, kStartingCoins, std::string("test"));
        if (play_ == Play::WatchDeferred) phase_ = Phase::Gift;
        pushes_ = OmbrelUI::UIViewManager::Instance()->OnViewStackPush().Subscribe([this](OmbrelUI::IUIView* view) {
            auto* offer = dynamic_cast<SO::SpecialOfferView*>(view);
            if (!offer) return;
            ++seen_.offerScreensPushed;
            const int pushedIn = engine::Time::frameCount();
            closed_ = offer->OnClosed().Subscribe([this, offer, pushedIn] {
                seen_.closedInThePushingFrame = engine::Time::frameCount() == pushedIn;
                if (const auto* result = std::any_cast<int>(&offer->ClosingResult())) seen_.closedWith = *result;
            });
        });
    }

    State AfterFrame() override {
        if (e2e_test::LiftPressedPointer(engine_, pressed_)) return State::Playing;
        if (++waited_ > kStepWait) return Stuck();
        switch (phase_) {
            case Phase::Popup: {
                if (DismissPrompt() || CloseOtherPopup()) return State::Playing;
                SO::SpecialOfferView* view = ShownOfferView();
                // A finger does nothing while a fade holds the input (the return from the
                // tournament map's detour fades): the tap waits for it.
                if (!view || ++sinceShown_ < kTapGap || OmbrelUI::UICamera::InputDisabled()) return State::Playing;
                Note(*view);
                if (play_ == Play::BuyAndDie) DieOnPayment();
                engine::Transform* button = view->transform()->Find("BuyButton");
                if (!button || !apps::player::TapWithPointer(engine_, *OmbrelUI::UIViewManager::Instance(), *button->gameObject())) return Stuck();
                pressed_ = true;
                return Next(Phase::Gift);
            }
            case Phase::Gift: {
                auto* gift = ShownGift();
                if (!gift) return State::Playing;
                const auto* presenter = gift->rewardsPresenter.Get();
                const OmbrelUI::UILabel* title = presenter ? presenter->Elements().title.Get() : nullptr;
                seen_.giftTitle = title ? title->Text() : "<no title>";
                return Next(Phase::Closing);
            }
            case Phase::Closing: {
                if (auto* gift = ShownGift()) return TapGiftWhenWaiting(*gift) ? State::Playing : Stuck();
                seen_.atEnd = HeldNow();
                if (const auto tournament = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::Tournament::ITournament>())
                    seen_.tournamentDetour = tournament->GetPersistedTournamentUnlocked();
                const auto handler = Handler();
                seen_.offerStillActive = handler && !features_->GetActivatedFeatures(*handler).empty();
                if (const auto type = TypeData()) seen_.pendingPurchases = type->PendingPurchases;
                seen_.billingOwned = platform::billing::BillingPlugin::ForRun().Owned().size();
                return State::Done;
            }
        }
        return State::Done;
    }
    bool InLevel() const override { return false; }
    int LevelsCompleted() const override { return 0; }

private:
    enum class Phase { Popup, Gift, Closing };

    State Next(Phase phase) {
        phase_ = phase;
        waited_ = 0;
        return State::Playing;
    }
    State Stuck() {
        seen_.stuckAt = phase_ == Phase::Popup ? "popup" : phase_ == Phase::Gift ? "gift" : "closing";
        return State::Stuck;
    }
    void Note(SO::SpecialOfferView& view) {
        seen_.popupShown = true;
        seen_.atPopup = HeldNow();
        if (const auto type = TypeData()) seen_.cooldownStamp = type->GlobalCooldownTimestamp;
        const auto handler = Handler();
        if (handler)
            for (const auto& instance : features_->GetActivatedFeatures(*handler))
                if (const auto data = std::dynamic_pointer_cast<SOC::SpecialOfferInstanceCustomData>(instance->GetCustomInstanceData()))
                    seen_.shownStamp = data->DidShowTimeStamp;
        if (view.buyNow) seen_.buyNowText = view.buyNow->Text();
        seen_.coinPriceShown = view.priceNewCoinsPivot && view.priceNewCoinsPivot->activeSelf();
        seen_.moneyPriceShown = view.priceNewIapPivot && view.priceNewIapPivot->activeSelf();
        if (view.priceNewCoinsPivot)
            if (auto* label = view.priceNewCoinsPivot->GetComponentInChildren<OmbrelUI::UILabel>(true)) seen_.coinPriceText = label->Text();
    }
    // What the inventory held as the screen showed reaches the disk, then the process is gone
    // before the billing service's answer, as a device killed during the purchase.
    void DieOnPayment() {
        const Held held = HeldNow();
        {
            std::ofstream out(folder_ / kHeldFile);
            out << held.coins << " " << held.shields << " " << held.rainbows << "\n";
        }
        platform::billing::BillingPlugin::ForRun().onPaymentTaken = [this](const platform::billing::BillingPurchase& purchase) {
            std::fprintf(stderr, "killed after the payment of %s\n", purchase.productId.c_str());
            engine_.prefs().Flush();
            // The services outlive the device: what they were told is kept.
            peers::AwaitStateFiles();
            std::_Exit(0);
        };
    }
    // The session start's notification prompt goes first; the buyer does not allow them.
    bool DismissPrompt() { return e2e_test::DismissNotificationPrompt(promptShown_, kTapGap); }
    // Another feature's popup on the map (the hot streak's, say) is closed by its own button, a
    // tap gap after it shows. True while one is up.
    bool CloseOtherPopup() {
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        auto* top = views ? dynamic_cast<OmbrelUI::UIView*>(views->GetTopLayerView()) : nullptr;
        if (!top || top->IsClosing() || dynamic_cast<SO::SpecialOfferView*>(top)) return false;
        if (other_.Get() != top) {
            other_ = engine::Ref<engine::Component>(top);
            otherShown_ = 0;
        }
        // Tapped again every tap gap while it stays, as a view still coming in ignores its buttons.
        // The tournament's unlock goes on with Continue to the tournament map, whose select view is
        // dismissed, which leaves it: the offer comes on the main map after that detour.
        if (++otherShown_ % kTapGap == 0 && !apps::player::Click(*top, "CloseButton") && !apps::player::Click(*top, "DismissButton"))
            apps::player::Click(*top, "ContinueButton");
        return true;
    }
    static SO::SpecialOfferView* ShownOfferView() {
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        auto* view = views ? dynamic_cast<SO::SpecialOfferView*>(views->GetTopLayerView()) : nullptr;
        return view && !view->IsClosing() ? view : nullptr;
    }
    static VantrelModules::Rewards::RewardViewBase* ShownGift() {
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        auto* view = views ? dynamic_cast<VantrelModules::Rewards::RewardViewBase*>(views->GetTopLayerView()) : nullptr;
        return view && !view->IsClosing() ? view : nullptr;
    }
    // A present that waits for a tap gets one, a tap gap after its hint shows.
    bool TapGiftWhenWaiting(VantrelModules::Rewards::RewardViewBase& view) {
        rewards::SagaVisualGift* gift = apps::player::GiftWaitingForTap(view);
        if (!gift) {
            sinceGiftTap_ = 0;
            return true;
        }
        if (++sinceGiftTap_ < kTapGap) return true;
        sinceGiftTap_ = 0;
        pressed_ = apps::player::TapWithPointer(engine_, *OmbrelUI::UIViewManager::Instance(), *gift->gameObject());
        return pressed_;
    }
    std::shared_ptr<SO::ISpecialOffersHandler> Handler() const {
        for (const auto& handler : features_->GetAllFeatureHandlers())
            if (auto offers = std::dynamic_pointer_cast<SO::ISpecialOffersHandler>(handler)) return offers;
        return nullptr;
    }
    std::shared_ptr<SOC::SpecialOfferCustomData> TypeData() const {
        const auto handler = Handler();
        return handler ? std::dynamic_pointer_cast<SOC::SpecialOfferCustomData>(features_->GetFeatureTypeCustomData(*handler)) : nullptr;
    }
    Held HeldNow() const {
        return {inventory_->GetAmount(economy::kCoin), inventory_->GetAmount(economy::InventoryItem("BoosterShield")),
                inventory_->GetAmount(economy::InventoryItem("BoosterRainbow"))};
    }

    engine::Engine& engine_;
    Play play_;
    std::filesystem::path folder_;
    BuyerSeen& seen_;
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features_;
    std::shared_ptr<economy::IInventoryManager> inventory_;
    Phase phase_ = Phase::Popup;
    bool pressed_ = false;
    int waited_ = 0;
    int promptShown_ = 0;
    int sinceShown_ = 0;
    int otherShown_ = 0;
    engine::Ref<engine::Component> other_;
    engine::Subscription pushes_;
    engine::Subscription closed_;
    int sinceGiftTap_ = 0;
};


// The accepted special-offer events, decoded, in the order received.
std::vector<JSON::HashtablePtr> OfferEvents(const apps::CollectorCounts& collected) {
    std::vector<JSON::HashtablePtr> found;
    for (const std::string& text : collected.accepted) {
        JSON::HashtablePtr event = JSON::MiniJSON::jsonDecode(text).tryHashtable();
        if (event && event->getString("eventName").rfind("specialOffer", 0) == 0) found.push_back(event);
    }
    return found;
}
// Whether one of the event's columns holds `text`.
bool Holds(const JSON::HashtablePtr& event, const std::string& text) {
    for (const auto& [key, value] : *event)
        if (key.rfind("s_param", 0) == 0 && value.isString() && value.asString() == text) return true;
    return false;
}
std::vector<std::string> Names(const std::vector<JSON::HashtablePtr>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event->getString("eventName"));
    return names;
}

class SpecialOfferMapEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    SpecialOfferMapEndToEndTest() : PlayFolderTest("special-offer-map-e2e") {
        engine::Texture2D artwork(8, 4);
        const auto png = engine::ImageConversion::EncodeToPNG(artwork);
        content.Serve(kArtworkPath, std::string(png.begin(), png.end()));
        contentPort = content.Start(0);
    }
    ~SpecialOfferMapEndToEndTest() override { content.Stop(); }
    // The artwork's address as the device sees it.
    std::string ArtworkUrl() const { return "https" + content.UrlOf(kArtworkPath).substr(4); }

    apps::GameRunEnd Run(Play play, BuyerSeen& seen) {
        e2e_test::QuietRunLines lines;
        apps::GameRunOptions run;
        run.secureLoopbackHosts = {content.BaseUrl()};
        run.beforeBoot = [](engine::Engine&, const std::string& folder) {
            platform::billing::BillingPlugin::ForRun().UseOwnedFile(folder + "/" + kBillingOwnedFile);
        };
        const std::filesystem::path where = folder;
        return e2e_test::PlayMap(
            folder, lines,
            [&seen, play, where](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<OfferBuyer>(engine, boot, play, where, seen); },
            std::move(run));
    }

    peers::ContentPeer content;
    int contentPort = 0;
};

TEST_F(SpecialOfferMapEndToEndTest, TheMapPopsTheCoinOfferUpItsBuyButtonPaysTheCoinsAndTheGiftPresentsTheRewards) {
    ScheduleOffer(folder, CoinOffer(), ArtworkUrl());
    BuyerSeen seen;
    const apps::GameRunEnd end = Run(Play::Buy, seen);
    ASSERT_TRUE(e2e_test::PlayedThrough(end, seen.stuckAt));

    ASSERT_TRUE(seen.popupShown);
    EXPECT_EQ(content.Hits(kArtworkPath), 1) << "the artwork is fetched once, into the feature's cache";
    EXPECT_EQ(seen.buyNowText, "Buy Now");
    EXPECT_TRUE(seen.coinPriceShown);
    EXPECT_FALSE(seen.moneyPriceShown);
    EXPECT_NE(seen.coinPriceText.find(std::to_string(kCoinPrice)), std::string::npos) << seen.coinPriceText;
    EXPECT_GE(seen.cooldownStamp, kRunStart) << "the showing restarted the global cooldown";
    EXPECT_LT(seen.cooldownStamp, kRunStart + 3600);
    EXPECT_EQ(seen.shownStamp, seen.cooldownStamp) << "the offer's own showing stamp is the flow's start";

    // The unlock's detour to the tournament map came first: the offer waited for the main map
    // rather than showing under the switch, which closes every view.
    EXPECT_TRUE(seen.tournamentDetour);
    EXPECT_EQ(seen.offerScreensPushed, 1);
    EXPECT_FALSE(seen.closedInThePushingFrame);
    EXPECT_EQ(seen.closedWith, 1) << "closed as bought";
    EXPECT_EQ(seen.giftTitle, "Special Offer!");
    EXPECT_EQ(seen.atEnd, (Held{seen.atPopup.coins - kCoinPrice, seen.atPopup.shields + 2, seen.atPopup.rainbows + 1}));
    EXPECT_FALSE(seen.offerStillActive) << "a bought offer ends";
    EXPECT_TRUE(seen.pendingPurchases.empty()) << "the screen acknowledged the delivery";

    ASSERT_TRUE(end.collector);
    const auto events = OfferEvents(*end.collector);
    EXPECT_EQ(Names(events), (std::vector<std::string>{"specialOfferActivated", "specialOfferFlowStarted", "specialOfferBuyStarted",
                                                       "specialOfferBuyPurchased", "specialOfferDeactivated"}));
    ASSERT_EQ(events.size(), 5u);
    EXPECT_TRUE(Holds(events[1], "Automatic")) << "the popup's flow";
    EXPECT_TRUE(Holds(events[2], "Coins"));
    EXPECT_FALSE(events[3]->getBool("b_param1")) << "bought on the screen, not deferred";
    EXPECT_TRUE(Holds(events[4], "RewardGiven"));
    for (const auto& event : events) EXPECT_TRUE(Holds(event, "spring-coins")) << event->getString("eventName");
}

TEST_F(SpecialOfferMapEndToEndTest, AMoneyOfferPaidByARunThatDiedOpensAndClosesItsScreenAtTheNextStartAndPresentsTheGift) {
    ScheduleOffer(folder, MoneyOffer(), ArtworkUrl());
    // The first run is a child process of its own, gone at the payment as a killed app. The content
    // host stops for the fork: the child serves the artwork on the same port itself, and this
    // process again for the next run, so the address the first run stored still answers.
    const e2e_test::HeldPort held(contentPort);
    content.Stop();
    ASSERT_EQ(e2e_test::ThreadsLeftForFork(), 0) << "threads running at the fork";
    EXPECT_EXIT(
        {
            content.Start(contentPort);
            BuyerSeen seen;
            const apps::GameRunEnd end = Run(Play::BuyAndDie, seen);
            std::fprintf(stderr, "the run ended with %d (%s, stuck at %s)\n", end.status, end.fault.c_str(), seen.stuckAt.c_str());
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(0), "killed after the payment of [^ ]+\\.iap\\.SpecialOffer1");
    content.Start(contentPort);
    Held before;
    {
        std::ifstream in(folder / kHeldFile);
        ASSERT_TRUE(in >> before.coins >> before.shields >> before.rainbows) << "the killed run noted nothing";
    }

    BuyerSeen seen;
    const apps::GameRunEnd end = Run(Play::WatchDeferred, seen);
    ASSERT_TRUE(e2e_test::PlayedThrough(end, seen.stuckAt));
    EXPECT_EQ(seen.offerScreensPushed, 1);
    EXPECT_TRUE(seen.closedInThePushingFrame) << "the screen of a delivered offer closes in the step it opened";
    EXPECT_EQ(seen.closedWith, 1);
    EXPECT_EQ(seen.giftTitle, "Special Offer!");
    EXPECT_EQ(seen.atEnd, (Held{before.coins + 1000, before.shields + 2, before.rainbows}));
    EXPECT_FALSE(seen.offerStillActive);
    EXPECT_TRUE(seen.pendingPurchases.empty());
    EXPECT_EQ(seen.billingOwned, 0u) << "the payment was consumed once delivered";

    // The killed run's events that reached the store before it died are sent by this one; the
    // purchase is told once, as deferred.
    ASSERT_TRUE(end.collector);
    std::vector<JSON::HashtablePtr> purchased;
    for (const auto& event : OfferEvents(*end.collector))
        if (event->getString("eventName") == "specialOfferBuyPurchased") purchased.push_back(event);
    ASSERT_EQ(purchased.size(), 1u);
    EXPECT_TRUE(purchased[0]->getBool("b_param1")) << "delivered after the kill";
    EXPECT_TRUE(Holds(purchased[0], "IAP"));
    EXPECT_TRUE(Holds(purchased[0], VantrelModules::InAppPurchase::InAppProductVantrelInfo::IdentifierPrefix() + "SpecialOffer1"));
    const auto names = Names(OfferEvents(*end.collector));
    EXPECT_EQ(std::count(names.begin(), names.end(), "specialOfferDeactivated"), 1);
}

}  // namespace
