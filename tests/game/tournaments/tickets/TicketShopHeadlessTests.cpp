// The ticket shop as the game ships it, headless: the shipped templates and view table, the
// shipped ticket packs and their products, bought through the real store over the billing
// plug-in's stand-in into an inventory; and the unlocked view giving the first tickets through
// the game's reward grid. One frame of the shop is kept as a golden image.
#include "game/tournaments/tickets/TicketPacks.h"
#include "game/tournaments/tickets/TicketViews.h"
#include "game/tournaments/views/messages/GameTournamentMessageViews.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/RenderingRegistration.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "game/store/shop/ShopConfig.h"
#include "game/store/shop/ShopManager.h"
#include "game/store/shop/ShopSystemHelper.h"
#include "game/tournaments/map/TournamentMapObjects.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "runtime/json/MiniJSON.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/engine/render/GoldenImage.h"
#include "tests/game/store/purchasing/iap/BillingRun.h"
#include "tests/game/tournaments/TournamentStubs.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ticket_shop_headless_test {

namespace T = VantrelModules::Tournament;
namespace Shop = VantrelModules::Shop;
using namespace Fablewick::Tournament;
using billing_test::BillingRun;
using billing_test::RunOptions;
using platform::billing::BillingScript;

// The whole file is read into one string. A file that cannot be opened gives an empty string and
// no error here, so the callers deal with a failed parse.
std::string ReadData(const std::string& path) {
    std::ifstream in(std::string(BUBBLES_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every Get returns the same pointer, so the shop sees the one configuration object that the
// fixture filled in.
struct ShippedShop final : VantrelModules::PuzzleGames::Configuration::IConfigGetter<Shop::ShopConfig> {
    std::shared_ptr<Shop::ShopConfig> config;
    std::shared_ptr<Shop::ShopConfig> Get() override { return config; }
};

// The shipped configuration's section, read as the configuration system reads it.
template <class C>
std::shared_ptr<C> ShippedSection(const char* name) {
    // A text that does not parse gives null, and so the function returns null instead of an empty
    // section.
    const auto document = VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(ReadData("Configuration/configuration.json"));
    return document ? JsonSerializer::HashtableToObject<std::shared_ptr<C>>(document->get(name)) : nullptr;
}

// The ticket products of the shipped catalogue, read before the run that sells them exists.
std::vector<VantrelModules::InAppPurchase::InAppProductVantrelInfo> TicketProducts() {
    std::vector<VantrelModules::InAppPurchase::InAppProductVantrelInfo> tickets;
    const auto document = engine::AssetValue::Parse(ReadData("Configuration/configuration.json"));
    const engine::AssetValue* iap = document ? document->Find("IAPConfig") : nullptr;
    const engine::AssetValue* products = iap ? iap->Find("InAppProducts") : nullptr;
    // A missing section or list leads to an empty result, so the absence shows up later as packs
    // without products and not as a crash here.
    if (!products || !products->AsArray()) return tickets;
    for (const engine::AssetValue& product : *products->AsArray()) {
        const std::string* id = product.Find("Identifier")->AsString();
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test: "tickets_bronze_5" is kept, and an id with "tickets_" further in is
        // skipped.
        if (!id || id->rfind("tickets_", 0) != 0) continue;
        // A price or amount that is not a number becomes 0. The displayed price is copied
        // separately from the catalogue's own text, so "$3.99" does not depend on how a number is
        // formatted.
        auto info = billing_test::Product(*id, product.Find("Price")->AsNumber().value_or(0), static_cast<int>(product.Find("Amount")->AsNumber().value_or(0)));
        info.FormattedPrice = *product.Find("FormattedPrice")->AsString();
        tickets.push_back(info);
    }
    return tickets;
}

// The outcome is captured by value because the lambda is stored in the options and runs after this
// function has returned.
RunOptions Options(BillingScript::Outcome outcome) {
    RunOptions options("", true, [outcome](platform::billing::BillingPlugin& billing) { billing.Script().outcome = outcome; });
    options.moreProducts = TicketProducts();
    return options;
}

class TicketShopHeadless {
public:
    // The run is built first, already holding the ticket products and the scripted outcome. The
    // body then registers components on its engine, so no view may be shown before the constructor
    // has finished.
    explicit TicketShopHeadless(BillingScript::Outcome outcome)
        : run(Options(outcome)) {
        engine::RegisterRenderingComponents(run.engine.registry());
        widgets::RegisterGameWidgetsComponents(run.engine.registry());
        rewards::RegisterGameRewardsComponents(run.engine.registry());
        RegisterTournamentMapObjects(run.engine.registry());
        RegisterTicketViews(run.engine.registry());
        T::RegisterTournamentMessageViews(run.engine.registry());
        RegisterGameTournamentMessageViews(run.engine.registry());
        // The project settings are a global instance. Clearing it here and in the destructor keeps
        // settings from one test out of the next.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);

        // The item and shop types are described before the ShopConfig section below is turned into
        // objects of those types, so these calls must stay above it.
        game::ItemAmount::Describe(run.registry.Get());
        Shop::RegisterStoreShopTypes(run.registry.Get());
        auto shipped = std::make_shared<ShippedShop>();
        shipped->config = ShippedSection<Shop::ShopConfig>("ShopConfig");
        shop = std::make_shared<Shop::ShopManager>(shipped, std::make_shared<Shop::ShopItemMetaDataManager>());
        // As the shop's builder does: the packs name their products with the store's prefix.
        economy::ShopItem::SetIdentifierPrefixSource([] { return VantrelModules::InAppPurchase::InAppProductVantrelInfo::IdentifierPrefix(); });
        auto supported = std::make_shared<VantrelModules::GameItems::SupportedGameItemsRegistry>(run.analytics);
        supported->RegisterSupportedGameItems(std::make_shared<VantrelModules::GameItems::InventorySupportedGameItems>(inventory));
        // The run's item registry already exists by now, so it is pointed at this fixture's
        // registry. That link is what brings bought tickets into the inventory that the tests
        // read.
        run.items->forwardTo = supported;

        auto setup = tournament_stubs::ThreeRanks();
        auto meta = std::make_shared<economy::InventoryItemMetaData>();
        meta->iconSpriteName = "Star";
        // All ranks' ticket items share one metadata object, so every ticket is drawn with the
        // same icon.
        for (const T::TournamentSetup::RankSetup& rankSetup : setup->ranks) inventory->SetMetaData(rankSetup.ticketItem, meta);
        // The tournament, the services and the widgets all get this one inventory, so tickets are
        // counted together whichever way they arrive.
        tournament->inventory = inventory;
        services->tournament = tournament;
        services->setup = setup;
        services->inventory = inventory;
        services->shop = shop;
        services->shopHelper = std::make_shared<Shop::ShopSystemHelper>(shop, run.pipeline->shop, run.analytics);
        services->products = run.store->Products;
        // The services are published once every field is filled, so a view that looks them up
        // finds a complete set.
        TournamentScreenServices::Set(services);
        widgets::WidgetServices::Current().inventory = inventory;
    }
    // The destructor's body runs before the members are destroyed, so the globals let go of the
    // inventory and services while these still exist.
    ~TicketShopHeadless() {
        TournamentScreenServices::Set(nullptr);
        widgets::WidgetServices::Reset();
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
    }

    // The view state is kept in a member because the tests read from it afterwards whether the
    // shop closed and with what result. The five frames after Initialize let the view settle
    // before it is inspected or clicked.
    TicketShopView& ShowShop(T::TournamentRank rank) {
        state = OmbrelUI::UIViewManager::Instance()->ShowView<TicketShopView>();
        EXPECT_TRUE(state && state->View());
        auto& view = dynamic_cast<TicketShopView&>(*state->View());
        view.Initialize(tournament, rank);
        run.Frames(5);
        return view;
    }

    // The run is declared first, so it is built before everything that the constructor connects to
    // it and destroyed after the other members.
    BillingRun run;
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<Shop::ShopManager> shop;
    std::shared_ptr<tournament_stubs::StubTournament> tournament = std::make_shared<tournament_stubs::StubTournament>();
    std::shared_ptr<TournamentScreenServices> services = std::make_shared<TournamentScreenServices>();
    std::shared_ptr<OmbrelUI::UIViewState> state;
};

TEST(TicketShopHeadless, TheShippedPacksSellThroughTheBillingStandInAndGiveTicketsOnlyWhenPaid) {
    struct Case {
        const char* what;
        BillingScript::Outcome outcome;
        int tickets;
    };
    for (const Case& c : {Case{"paid", BillingScript::Outcome::Purchased, 5}, Case{"cancelled", BillingScript::Outcome::Canceled, 0},
                          Case{"failed", BillingScript::Outcome::Failed, 0}}) {
        // Each case gets its own game, so tickets and recorded purchases from one outcome cannot
        // count for the next.
        TicketShopHeadless game(c.outcome);
        TicketShopView& view = game.ShowShop(T::TournamentRank::Bronze);
        // The three packs are indexed from 0: index 1 is the pack of five and index 2 the pack of
        // twelve. The button path "TicketList/Ticket1" below uses the same numbering.
        ASSERT_EQ(view.TicketElements().size(), 3u) << c.what;
        const TicketShopItem& five = *view.TicketElements()[1];
        ASSERT_TRUE(five.GetShopItem()) << c.what;
        EXPECT_EQ(five.GetShopItem()->IAPIdentifier, "tickets_bronze_5");
        EXPECT_EQ(five.transform()->Find("Price")->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text(), "$3.99");
        EXPECT_TRUE(view.TicketElements()[2]->transform()->Find("BestOffer")->gameObject()->activeSelf()) << "twelve for $7.99";
        EXPECT_EQ(view.TicketElements()[2]->transform()->Find("SaveAmount")->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text(), "30%");

        view.transform()->Find("TicketList/Ticket1")->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
        // A purchase takes several frames, so the loop runs until the shop closes. The limit of
        // 200 makes a shop that stays open fail the check below instead of hanging the test.
        for (int i = 0; i < 200 && !game.state->IsClosed(); ++i) game.run.Frames(1);
        EXPECT_TRUE(game.state->IsClosed()) << c.what;
        // The result is 1 for the cancelled and failed cases too, so it does not tell whether the
        // player paid; the ticket count does. The -1 would appear if no result had been set.
        EXPECT_EQ(game.state->ResultOr(-1), 1) << c.what;
        EXPECT_EQ(game.inventory->GetAmount("TicketBronze"), c.tickets) << c.what;
        // One purchase reaches billing in all three cases, which shows that the two zero counts
        // come from its answer and not from a click that did nothing.
        EXPECT_EQ(game.run.Billing().Received().purchases.size(), 1u) << c.what;
        game.run.Frames(20);
        EXPECT_EQ(game.inventory->GetAmount("TicketBronze"), c.tickets) << c.what << ": nothing comes later";
    }
}

TEST(TicketShopHeadless, TheShopOfOneRankMatchesItsGoldenFrame) {
    TicketShopHeadless game(BillingScript::Outcome::Purchased);
    // The two ranks hold different counts, so a picture that used the bronze count for the silver
    // shop would differ from the golden image.
    game.inventory->Add("TicketBronze", 2);
    game.inventory->Add("TicketSilver", 1);
    game.ShowShop(T::TournamentRank::Silver);
    // With the 5 frames inside ShowShop, the picture is taken after 25. Keep that number fixed,
    // since anything still moving would be caught at another moment.
    game.run.Frames(20);
    EXPECT_TRUE(golden::MatchesGolden(*engine::SoftwareRasterizer::DrawFrame(game.run.engine), "game/tournaments/ticket-shop-silver.png"));
}

TEST(TicketShopHeadless, TheUnlockedViewGivesTheThreeFreeBronzeTicketsOnce) {
    TicketShopHeadless game(BillingScript::Outcome::Purchased);
    // As the unlock popup does: the tickets go into the inventory, then the view presents them.
    game.tournament->AddTicketsToUser(T::TournamentRank::Bronze, 3, "tournamentsUnlocked");
    // The tickets are already in the inventory at this point, so the final count of 3 proves that
    // the view added none; a second grant would make it 6.
    auto unlocked = OmbrelUI::UIViewManager::Instance()->ShowView<T::TournamentUnlockedView>();
    ASSERT_TRUE(unlocked && unlocked->View());
    auto& view = dynamic_cast<T::TournamentUnlockedView&>(*unlocked->View());
    int completed = 0;
    view.Initialize({{"TicketBronze", 3}}, [&] { ++completed; });
    game.run.Frames(5);
    EXPECT_TRUE(view.transform()->Find("Celebration")->gameObject()->activeSelf());
    EXPECT_NE(view.transform()->Find("Celebration/RewardGrid/ItemArea/0"), nullptr) << "one cell for the tickets";

    auto* next = view.transform()->Find("ContinueButton")->gameObject()->GetComponent<OmbrelUI::UIButton>();
    // The button is pressed twice with no frame between, as a quick double tap would do. The
    // callback must still run once.
    next->OnClick();
    next->OnClick();
    // The loop stops at the first completion, or after 300 frames if none comes, so the count
    // check reports the failure.
    for (int i = 0; i < 300 && completed == 0; ++i) game.run.Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(unlocked->ResultOr(-1), 0);
    // The loop above ends too early to notice a second completion, so 30 more frames give one the
    // time to appear before the count is checked again.
    game.run.Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(game.inventory->GetAmount("TicketBronze"), 3);
}

}  // namespace ticket_shop_headless_test
