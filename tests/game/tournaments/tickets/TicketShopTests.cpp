// The ticket shop over a catalogue of ticket packs whose purchases the test answers, and the
// ticket panel inside it and on its own.
#include "game/tournaments/tickets/TicketPacks.h"
#include "game/tournaments/tickets/TicketViews.h"

#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/tournaments/map/TournamentMapObjects.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/tournaments/TournamentStubs.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

namespace ticket_shop_test {

namespace T = VantrelModules::Tournament;
using namespace Fablewick::Tournament;

// A one-reward pack. The tag is what the catalogue's tag search matches on, and the type
// identifier is derived from the IAP name, so "tickets_bronze_5" becomes
// "ShopItem_tickets_bronze_5". Two packs with the same IAP name share an identifier, and
// GetShopItem then finds only the first.
std::shared_ptr<const economy::ShopItem> MakePack(const std::string& iap, int coins, int tickets, const std::string& ticketItem = "TicketBronze") {
    auto item = std::make_shared<economy::ShopItem>();
    item->Type = economy::ShopItemIdentifier("ShopItem_" + iap);
    item->IAPIdentifier = iap;
    item->CurrencyPrice = coins;
    item->CustomTag = "tickets";
    item->Rewards = {{ticketItem, tickets}};
    return item;
}

// Ticket packs in the order given; a purchase waits until the test answers it, and a paid one
// grants the pack's tickets, as the store's supported items do.
class TicketCatalogue final : public economy::IShopManager, public economy::IShopSystemHelper {
public:
    // Shares the fixture's inventory, so tickets granted here are the ones the shop and its panel
    // count.
    explicit TicketCatalogue(std::shared_ptr<economy::InMemoryInventory> inventory) : inventory(std::move(inventory)) {}
    enum class Answer { None, Paid, Cancelled, Failed };

    std::shared_ptr<const economy::ShopItem> GetShopItem(const economy::ShopItemIdentifier& identifier) const override {
        // Linear search in catalogue order: the first match wins and an unknown identifier gives
        // null.
        for (const auto& item : items)
            if (item->Type == identifier) return item;
        return nullptr;
    }
    std::shared_ptr<const economy::ShopItemMetaData> GetMetaDataForShopItem(const economy::ShopItem&) const override { return nullptr; }
    std::vector<std::shared_ptr<const economy::ShopItem>> ShopItemsWithIAPForItems(std::string_view) const override { return {}; }
    std::vector<std::shared_ptr<const economy::ShopItem>> ShopItemsWithCustomTag(std::string_view tag) const override {
        std::vector<std::shared_ptr<const economy::ShopItem>> tagged;
        // Matches the tag anywhere in the pack's tag text and keeps the order of items, which the
        // tests rely on when they index rows. Untagged packs are skipped first, since an empty
        // search tag would otherwise match them too.
        for (const auto& item : items)
            if (!item->CustomTag.empty() && item->CustomTag.find(tag) != std::string::npos) tagged.push_back(item);
        return tagged;
    }
    using IShopSystemHelper::TryPurchaseWithCoinsAnimation;
    // The item, tag and result are taken by value because the coroutine outlives the call that
    // made it and reads them again after its waits.
    Fibers::Coroutine TryPurchaseWithCoinsAnimation(std::shared_ptr<const economy::ShopItem> item, std::string tag,
                                                   Fibers::EnumeratorResult<economy::PurchaseResult> result, engine::GameObject*) override {
        tags.push_back(tag);
        // The answer is cleared when the body starts, so one set earlier would be lost and the
        // wait would go on. Tests therefore step at least a frame after the click before they set
        // it.
        answer = Answer::None;
        while (answer == Answer::None) co_yield nullptr;
        // The tickets are in the inventory before the result is set, so whoever waits on the
        // result already finds them there. Cancelled and Failed grant nothing and give the same
        // result, one made with false.
        if (answer == Answer::Paid)
            for (const auto& reward : item->Rewards) inventory->Add(reward.ItemId, reward.Amount);
        result.Set(economy::PurchaseResult{answer == Answer::Paid});
    }
    Fibers::Coroutine TryPurchaseWithCoinsAnimation(const economy::ShopItemIdentifier& identifier, std::string tag,
                                                   Fibers::EnumeratorResult<economy::PurchaseResult> result, engine::GameObject* context) override {
        // Not a coroutine itself: it resolves the identifier and hands back the other overload's
        // coroutine. The identifier has to be in items for a paid answer, because the rewards are
        // read through the pointer found here.
        return TryPurchaseWithCoinsAnimation(GetShopItem(identifier), std::move(tag), std::move(result), context);
    }

    std::vector<std::shared_ptr<const economy::ShopItem>> items;
    // One entry for each purchase begun, in order, whatever its answer turns out to be.
    std::vector<std::string> tags;
    Answer answer = Answer::None;

private:
    std::shared_ptr<economy::InMemoryInventory> inventory;
};

// Records the shop's calls, and what its panel showed when the ticket landed.
inline int flights = 0;
// Both records live outside the component because it is destroyed with the view when the shop
// closes. They keep their values between purchases, so a test that reads them has to reset them.
// Empty text means no ticket has landed since the last reset.
inline std::string landedWith;
// Sits on the same object as the shop view, which lets it reach the view through GetComponent and
// be called as one of its extensions.
class HeardPurchase final : public engine::Behaviour, public TicketShopView::IExtension {
public:
    void PurchaseSuccessful() override { ++succeeded; }
    // Reads the flight count and the label at the moment of landing, while the view still exists.
    // After the close there would be no label left to read.
    void AnimatedItemLandingInInventory() override {
        ++landed;
        auto& view = *gameObject()->GetComponent<TicketShopView>();
        flights = view.ticketPanel->TicketsFlown();
        landedWith = view.transform()->Find("Panel/Bronze/Amount")->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text();
    }
    int succeeded = 0, landed = 0;
};

// The offer is chosen by price per ticket, and the saving compares the best pack with the dearest.
// For {100, 1}, {630, 10}, {90, 1} the prices are 100, 63 and 90, so the best is index 1, the
// dearest index 0, and 1 - 63/100 = 0.37 is shown as "35".
TEST(TicketPacksTest, TheBestOfferIsTheFirstCheapestAndItsSavingIsRoundedToFives) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> coinsAndTickets;
        // Indexes into coinsAndTickets. On equal prices the first pack wins both, so a list priced
        // evenly gives 0 and 0.
        int best, dearest;
        // Empty when there is no saving to state, which differs from "0": free packs would mean
        // dividing by a dearest price of zero, while evenly priced packs really do save nothing.
        std::optional<std::string> saving;
    };
    const std::vector<Case> cases = {
        {"equal price per ticket", {{100, 1}, {500, 5}, {1000, 10}}, 0, 0, "0"},
        {"a 37% saving", {{100, 1}, {630, 10}, {90, 1}}, 1, 0, "35"},
        {"a 12% saving", {{80, 1}, {700, 10}}, 1, 0, "10"},
        {"a free dearest pack saves nothing", {{0, 1}, {0, 5}}, 0, 0, std::nullopt},
        {"no tickets divides by one", {{50, 0}, {100, 4}}, 1, 0, "50"},
    };
    for (const Case& c : cases) {
        std::vector<Pack> packs;
        for (const auto& [coins, tickets] : c.coinsAndTickets) packs.push_back(MakePack("bronze", coins, tickets));
        // With zero tickets the price is divided by one: {50, 0} costs 50 a ticket against 25 for
        // {100, 4}, hence a best of 1 and a saving of "50".
        const PackOffer offer = ChooseOffer(packs, nullptr);
        EXPECT_EQ(offer.best, c.best) << c.name;
        EXPECT_EQ(offer.dearest, c.dearest) << c.name;
        EXPECT_EQ(offer.saving, c.saving) << c.name;
    }
    // An empty list has no best pack, and -1 says so. Callers have to check it before using it as
    // an index.
    EXPECT_EQ(ChooseOffer({}, nullptr).best, -1);
    // The percentage goes to the nearest multiple of five: 87.4 becomes 85 and 99.9 becomes 100.
    // The exact half, 12.5, goes down to 10.
    for (const auto& [saving, text] : {std::pair{0.37, "35"}, {0.12, "10"}, {0.125, "10"}, {0.0, "0"}, {0.999, "100"}, {0.874, "85"}})
        EXPECT_EQ(SavingText(saving), text) << saving;
}

class TicketShopTest : public toolkit_test::ViewsTest {
protected:
    // Component types are registered before any template that names them is put to use, and the
    // services are published last, once every stub in them is filled in.
    TicketShopTest() {
        widgets::RegisterGameWidgetsComponents(engine.registry());
        RegisterTournamentMapObjects(engine.registry());
        RegisterTicketViews(engine.registry());
        // The part names are the paths the tests look up through Text and Shown. There are three
        // stacks so that a row can show the one that goes with it and hide the others.
        RegisterTemplate("Tournament/TicketShopItem", R"({"name": "TicketShopItem", "components": [{"class": "UIElement"}, {"class": "UIButton"}, {"class": "TicketShopItem"}],
            "children": [{"name": "Amount", "components": [{"class": "UILabel"}]}, {"name": "SaveTitle", "components": [{"class": "UILabel"}]},
                         {"name": "SaveAmount", "components": [{"class": "UILabel"}]}, {"name": "Price", "components": [{"class": "UILabel"}]},
                         {"name": "TicketIcon", "components": [{"class": "UISprite"}]}, {"name": "BestOffer"},
                         {"name": "Stacks", "children": [{"name": "Stack0", "children": [{"name": "A", "components": [{"class": "UISprite"}]}]},
                                                         {"name": "Stack1", "children": [{"name": "A", "components": [{"class": "UISprite"}]}]},
                                                         {"name": "Stack2", "children": [{"name": "A", "components": [{"class": "UISprite"}]}]}]}]})");
        RegisterTemplate("Tournament/FlyingTicket", R"({"name": "FlyingTicket", "components": [{"class": "UISprite"}]})");
        const std::string rankButton = R"({"class": "UIButton"}, {"class": "TournamentRankSelectButton"})";
        // The panel has a Bronze group only, which makes it a single-group panel: its one label
        // and icon serve whichever rank is selected. The rank buttons are listed as Bronze,
        // Silver, Gold, the order in which the tests index rankButtons.
        AddTemplate("TicketShopView", "{}", R"([{"name": "TicketList"}, {"name": "DismissButton", "components": [{"class": "UIButton"}]},
            {"name": "Panel", "components": [{"class": "TicketPanel", "fields": {"flyingTicketTemplate": "Tournament/FlyingTicket"}}],
             "children": [{"name": "Bronze", "children": [{"name": "Amount", "components": [{"class": "UILabel"}]}, {"name": "Icon", "position": [10, 20, 0], "components": [{"class": "UISprite"}]}]}]},
            {"name": "RankButtons", "children": [{"name": "Bronze", "components": [)" + rankButton + R"(]}, {"name": "Silver", "components": [)" + rankButton +
                                                  R"(]}, {"name": "Gold", "components": [)" + rankButton + R"(]}]}])");
        auto table = std::make_shared<OmbrelUI::UIProjectSettings>();
        // Links the view's name to its type and prefab path, so that ShowView can find the
        // template for TicketShopView.
        table->settingsDataSerialized = R"({"ViewInfoByName": {"TicketShopView": {"TypeName": "VantrelModules.Tournament.TicketShopView",
            "AssetPath": "Assets/Resources/Views/TicketShopView.prefab"}}})";
        OmbrelUI::UIProjectSettings::SetInstance(table);

        // The tournament, the services and the catalogue all hold this one inventory. With
        // separate ones a paid purchase would never show up in the panel.
        tournament->inventory = inventory;
        auto setup = tournament_stubs::ThreeRanks();
        // Gives each rank's ticket item an icon name of its own, such as "icon_TicketBronze", so a
        // test can tell which item a stack sprite was taken from.
        for (const T::TournamentSetup::RankSetup& rankSetup : setup->ranks) {
            auto meta = std::make_shared<economy::InventoryItemMetaData>();
            meta->iconSpriteName = "icon_" + rankSetup.ticketItem;
            inventory->SetMetaData(rankSetup.ticketItem, meta);
        }
        services->tournament = tournament;
        services->setup = setup;
        services->inventory = inventory;
        services->shop = catalogue;
        services->shopHelper = catalogue;
        TournamentScreenServices::Set(services);
    }
    // The services are held globally and would otherwise carry this test's stubs over into the
    // next one.
    ~TicketShopTest() override { TournamentScreenServices::Set(nullptr); }

    // Returns void because ASSERT_TRUE can only be used in such a function. On bad JSON it fails
    // the test and leaves the template unregistered.
    void RegisterTemplate(const std::string& name, const std::string& json) {
        auto description = engine::AssetValue::Parse(json);
        ASSERT_TRUE(description) << json;
        engine.RegisterTemplate(name, *description);
    }
    // Shows the view first, then initialises it with the rank the player needs, then steps three
    // frames before handing it over. The state is kept in the fixture because it is still readable
    // after the view is gone.
    TicketShopView& Show(T::TournamentRank rank) {
        state = manager->ShowView<TicketShopView>();
        EXPECT_TRUE(state && state->View());
        auto& view = dynamic_cast<TicketShopView&>(*state->View());
        view.Initialize(tournament, rank);
        Frames(3);
        return view;
    }
    // The part has to be a path in the item template that carries a label, since nothing on the
    // way is checked for null.
    static std::string Text(const TicketShopItem& pack, const char* part) {
        return pack.transform()->Find(part)->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text();
    }
    // Reads the object's own active flag, not that of its parents: a part inside a hidden row can
    // still count as shown.
    static bool Shown(const TicketShopItem& pack, const char* part) { return pack.transform()->Find(part)->gameObject()->activeSelf(); }
    // From the view's state: a closed view is gone once its close has run.
    int Result() const { return state ? state->ResultOr(-1) : -1; }
    // While the view is still there.
    static int Closing(TicketShopView& view) { return OmbrelUI::ViewResultOr<int>(view.ClosingResult(), -1); }
    std::string BronzeLabel(TicketShopView& view) const { return view.transform()->Find("Panel/Bronze/Amount")->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text(); }

    // Has to stay above the catalogue, whose initialiser uses it: members are initialised in the
    // order they are declared.
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<TicketCatalogue> catalogue = std::make_shared<TicketCatalogue>(inventory);
    std::shared_ptr<tournament_stubs::StubTournament> tournament = std::make_shared<tournament_stubs::StubTournament>();
    std::shared_ptr<TournamentScreenServices> services = std::make_shared<TournamentScreenServices>();
    std::shared_ptr<OmbrelUI::UIViewState> state;
};

// Bronze costs 100, 63 and 70 a ticket and silver 80, 70 and 80, so the best offer is the middle
// row for both ranks. That keeps the row fixed while the rank changes, which separates what
// depends on the rank from what depends on the row.
TEST_F(TicketShopTest, TheShopShowsTheRequiredRanksPacksWithTheBestOfferMarkedAndFollowsTheRankButtons) {
    catalogue->items = {MakePack("tickets_bronze_1", 100, 1), MakePack("tickets_bronze_5", 315, 5), MakePack("tickets_bronze_10", 700, 10),
                        MakePack("tickets_silver_1", 80, 1, "TicketSilver"), MakePack("tickets_silver_10", 700, 10, "TicketSilver"),
                        MakePack("tickets_silver_20", 1600, 20, "TicketSilver")};
    // The two counts differ, so the panel's single label shows which rank it is following.
    inventory->Add("TicketBronze", 4);
    inventory->Add("TicketSilver", 2);
    TicketShopView& view = Show(T::TournamentRank::Bronze);
    ASSERT_EQ(view.TicketElements().size(), 3u);
    const TicketShopItem& best = *view.TicketElements()[1];
    EXPECT_EQ(best.gameObject()->name(), "Ticket1");
    EXPECT_EQ(Text(best, "Amount"), "5");
    EXPECT_TRUE(Shown(best, "BestOffer"));
    EXPECT_TRUE(Shown(best, "SaveAmount"));
    EXPECT_EQ(Text(best, "SaveAmount"), "35%");  // 63 a ticket against 100
    EXPECT_FALSE(Shown(*view.TicketElements()[0], "BestOffer"));
    EXPECT_FALSE(Shown(*view.TicketElements()[0], "SaveAmount"));
    // The sprite's number goes with the rank, not the row: the same row shows "Honeyhex2" once
    // silver is selected.
    EXPECT_EQ(best.transform()->Find("TicketIcon")->gameObject()->GetComponent<OmbrelUI::UISprite>()->SpriteName(), "Honeyhex1");
    // The middle row shows Stack1 alone, filled with the icon from the ticket item's metadata.
    EXPECT_TRUE(Shown(best, "Stacks/Stack1"));
    EXPECT_FALSE(Shown(best, "Stacks/Stack0"));
    EXPECT_EQ(best.transform()->Find("Stacks/Stack1/A")->gameObject()->GetComponent<OmbrelUI::UISprite>()->SpriteName(), "icon_TicketBronze");
    EXPECT_EQ(BronzeLabel(view), "4");
    ASSERT_EQ(view.rankButtons.size(), 3u);
    EXPECT_TRUE(view.rankButtons[0]->Selected());
    EXPECT_FALSE(view.rankButtons[1]->Selected());

    // Goes through the button's own click, so the link from the button to the view is tested along
    // with the selection.
    view.transform()->Find("RankButtons/Silver")->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    EXPECT_EQ(view.SelectedRank(), T::TournamentRank::Silver);
    EXPECT_TRUE(view.rankButtons[1]->Selected());
    EXPECT_FALSE(view.rankButtons[0]->Selected());
    EXPECT_EQ(BronzeLabel(view), "2");  // a single-group panel shows the selected rank
    // Looked up again after the switch, since the row now has to stand for a silver pack.
    const TicketShopItem& silverBest = *view.TicketElements()[1];
    EXPECT_EQ(silverBest.GetShopItem()->IAPIdentifier, "tickets_silver_10");
    EXPECT_EQ(Text(silverBest, "SaveAmount"), "10%");  // 70 a ticket against 80 saves 12 %
    EXPECT_EQ(silverBest.transform()->Find("TicketIcon")->gameObject()->GetComponent<OmbrelUI::UISprite>()->SpriteName(), "Honeyhex2");

    view.transform()->Find("DismissButton")->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    // The close takes some frames to run. The result is then read from the state, and 0 means the
    // shop was dismissed without a purchase for the required rank.
    Frames(20);
    EXPECT_TRUE(state->IsClosed());
    EXPECT_EQ(Result(), 0);
}

TEST_F(TicketShopTest, ARankWithFewerPacksThanRowsShowsOnlyItsPacks) {
    catalogue->items = {MakePack("tickets_bronze_1", 100, 1), MakePack("tickets_bronze_5", 400, 5), MakePack("tickets_gold_1", 0, 1, "TicketGold"),
                        MakePack("tickets_gold_3", 0, 3, "TicketGold")};
    TicketShopView& view = Show(T::TournamentRank::Bronze);
    // Three rows exist although bronze has two packs. The spare one is kept and made inactive, so
    // code that walks the rows cannot take their number for the number of packs.
    ASSERT_EQ(view.TicketElements().size(), 3u);
    EXPECT_TRUE(view.TicketElements()[0]->gameObject()->activeSelf());
    EXPECT_TRUE(view.TicketElements()[1]->gameObject()->activeSelf());
    EXPECT_FALSE(view.TicketElements()[2]->gameObject()->activeSelf());
    // 400 for 5 is 80 a ticket against 100, a saving of 20 %.
    EXPECT_EQ(Text(*view.TicketElements()[1], "SaveAmount"), "20%");

    // Gold's packs are free: the first is the best offer, with no saving to divide out.
    view.SelectRank(T::TournamentRank::Gold);
    EXPECT_TRUE(Shown(*view.TicketElements()[0], "BestOffer"));
    EXPECT_FALSE(Shown(*view.TicketElements()[0], "SaveAmount"));
    EXPECT_FALSE(Shown(*view.TicketElements()[0], "SaveTitle"));
    EXPECT_TRUE(view.TicketElements()[1]->gameObject()->activeSelf());
    EXPECT_FALSE(view.TicketElements()[2]->gameObject()->activeSelf());
}

// The shop closes with 1 after any answer for the required rank, so the result does not tell
// whether the player paid. That shows only in the tickets held, the flight and the landing.
TEST_F(TicketShopTest, APurchaseOfTheRequiredRankClosesWithOneAndFliesTicketsOnlyWhenPaid) {
    struct Case {
        TicketCatalogue::Answer answer;
        int tickets;
        bool flown;
    };
    for (const Case& c : {Case{TicketCatalogue::Answer::Paid, 5, true}, Case{TicketCatalogue::Answer::Cancelled, 0, false},
                          Case{TicketCatalogue::Answer::Failed, 0, false}}) {
        // The fixture is shared by all three cases, so the tickets granted in the paid one have to
        // be taken out again.
        inventory->SetAmount("TicketBronze", 0);
        catalogue->items = {MakePack("tickets_bronze_1", 100, 1), MakePack("tickets_bronze_5", 400, 5)};
        TicketShopView& view = Show(T::TournamentRank::Bronze);
        auto* heard = view.gameObject()->AddComponent<HeardPurchase>();
        view.transform()->Find("TicketList/Ticket1")->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
        // Lets the purchase coroutine start and clear the catalogue's answer before the test gives
        // its own.
        Frames(2);
        EXPECT_TRUE(view.Purchasing());
        catalogue->answer = c.answer;
        Frames(1);
        // Only the paid case is sure to be open still, because it waits for the flight. The
        // listener belongs to the view's object, so it is read here and not after the close.
        if (c.flown) {
            EXPECT_FALSE(state->IsClosed()) << "closes only after the ticket has landed";
            EXPECT_EQ(heard->succeeded, 1);
            EXPECT_EQ(heard->landed, 0);
        }
        // The view goes with its close: what it showed is read as the ticket lands.
        for (int i = 0; i < 60 && !state->IsClosed(); ++i) engine.Step(0.05f);
        // The loop above allows at most 60 steps of 0.05 s, three seconds, so a shop that never
        // closes fails here and does not hang.
        ASSERT_TRUE(state->IsClosed()) << static_cast<int>(c.answer);
        EXPECT_EQ(Result(), 1) << static_cast<int>(c.answer);
        EXPECT_EQ(flights, c.flown ? 1 : 0) << static_cast<int>(c.answer);
        // "0" although the inventory already holds 5: the panel keeps its old count during the
        // flight. An empty text means the landing was never heard.
        EXPECT_EQ(landedWith, c.flown ? "0" : "") << "the panel counts the tickets in only after they have landed";
        EXPECT_EQ(inventory->GetAmount("TicketBronze"), c.tickets);
        EXPECT_EQ(catalogue->tags.back(), "TicketShopView");
        // Without this reset the cancelled case would still see the paid case's flight and label.
        flights = 0;
        landedWith.clear();
    }
}

// The shop was opened for bronze, so a silver purchase completes and flies its ticket but sets no
// closing result.
TEST_F(TicketShopTest, BuyingAnotherRanksPackKeepsTheShopOpen) {
    catalogue->items = {MakePack("tickets_bronze_1", 100, 1), MakePack("tickets_silver_2", 200, 2, "TicketSilver")};
    TicketShopView& view = Show(T::TournamentRank::Bronze);
    view.SelectRank(T::TournamentRank::Silver);
    view.TicketElements()[0]->ButtonClicked();
    Frames(1);
    catalogue->answer = TicketCatalogue::Answer::Paid;
    // Ends as soon as the purchase, flight included, is over; the limit of 60 steps only guards
    // against an endless wait.
    for (int i = 0; i < 60 && view.Purchasing(); ++i) engine.Step(0.05f);
    EXPECT_FALSE(view.Purchasing());
    EXPECT_EQ(Closing(view), -1);
    // The Bronze group shows silver's count here, because it is the panel's only group and silver
    // is selected.
    EXPECT_EQ(BronzeLabel(view), "2");
    EXPECT_EQ(view.ticketPanel->TicketsFlown(), 1);
}

// Builds on the shop's fixture for its services and inventory, which a panel reads even with no
// shop around it.
class TicketPanelTest : public TicketShopTest {
protected:
    // A panel made outside the shop, with the given groups.
    TicketPanel* MakePanel(bool allGroups) {
        engine::GameObject* root = engine.CreateGameObject("Panel");
        for (const char* group : {"Bronze", "Silver", "Gold"}) {
            if (!allGroups && std::string(group) != "Bronze") continue;
            engine::GameObject* g = engine.CreateGameObject(group);
            g->transform()->SetParent(root->transform(), false);
            engine::GameObject* amount = engine.CreateGameObject("Amount");
            amount->transform()->SetParent(g->transform(), false);
            amount->AddComponent<OmbrelUI::UILabel>();
            engine::GameObject* icon = engine.CreateGameObject("Icon");
            icon->transform()->SetParent(g->transform(), false);
            // The offset is the length of the group's name, 6 for Silver and 4 for Gold. It only
            // has to differ from zero, so that a real icon's position can be told from the zero
            // given for no rank.
            icon->transform()->SetLocalPosition({static_cast<float>(g->name().size()), 0, 0});
            icon->AddComponent<OmbrelUI::UISprite>();
        }
        // Added last, when the groups and their labels are in place, because the tests read the
        // labels straight after creation without stepping a frame.
        return root->AddComponent<TicketPanel>();
    }
    static std::string Label(TicketPanel& panel, const char* group) {
        return panel.transform()->Find(std::string(group) + "/Amount")->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text();
    }
};

TEST_F(TicketPanelTest, APanelMadeAnywhereShowsTheTicketsAndTargetsFlyingTickets) {
    inventory->Add("TicketBronze", 3);
    inventory->Add("TicketSilver", 1);
    inventory->Add("TicketGold", 7);

    // The tickets are added before the panel is made, since it takes its first amounts at
    // creation.
    TicketPanel* single = MakePanel(false);
    EXPECT_EQ(Label(*single, "Bronze"), "3");
    single->SetRank(T::TournamentRank::Gold);
    EXPECT_EQ(Label(*single, "Bronze"), "7");
    // With one group, tickets of every rank fly to the same icon, whichever rank is selected.
    for (const char* item : {"TicketBronze", "TicketSilver", "TicketGold"}) {
        engine::Transform* target = nullptr;
        ASSERT_TRUE(single->TryGetTransformTarget(item, target)) << item;
        EXPECT_EQ(target, single->transform()->Find("Bronze/Icon")) << item;
    }
    engine::Transform* none = nullptr;
    // An item that is no ticket is refused and the target stays untouched.
    EXPECT_FALSE(single->TryGetTransformTarget("Coin", none));
    EXPECT_EQ(none, nullptr);

    // With all three groups each rank keeps its own label and icon, so no rank has to be selected.
    TicketPanel* all = MakePanel(true);
    EXPECT_EQ(Label(*all, "Bronze"), "3");
    EXPECT_EQ(Label(*all, "Silver"), "1");
    EXPECT_EQ(Label(*all, "Gold"), "7");
    engine::Transform* gold = nullptr;
    ASSERT_TRUE(all->TryGetTransformTarget("TicketGold", gold));
    EXPECT_EQ(gold, all->transform()->Find("Gold/Icon"));
    OmbrelUI::UILabel* silverLabel = nullptr;
    ASSERT_TRUE(all->TryGetAmountLabel("TicketSilver", silverLabel));
    EXPECT_EQ(silverLabel->Text(), "1");
    EXPECT_EQ(all->GetTicketPositionForRank(T::TournamentRank::Silver).x, all->transform()->Find("Silver/Icon")->position().x);
    EXPECT_EQ(all->GetTicketPositionForRank(T::TournamentRank::None).x, 0.0f);
}

// The amounts can be driven from the inventory or set by hand. Follows silver through both: 0
// while held, 2 once listening, still 2 when a third ticket arrives unheard, then 3 by hand.
TEST_F(TicketPanelTest, ThePanelFollowsTheInventoryOnlyWhileItsListenersAreOn) {
    TicketPanel* panel = MakePanel(true);
    inventory->Add("TicketSilver", 2);
    Frames(1);
    EXPECT_EQ(Label(*panel, "Silver"), "0") << "held after creation";
    panel->ReEnableInventoryListeners();
    Frames(1);
    EXPECT_EQ(Label(*panel, "Silver"), "2");
    panel->DisableInventoryListeners();
    inventory->Add("TicketSilver", 1);
    Frames(1);
    EXPECT_EQ(Label(*panel, "Silver"), "2");
    // Adds one to the label alone; the inventory already holds the third ticket.
    panel->IncreaseAmountForType(T::TournamentRank::Silver);
    EXPECT_EQ(Label(*panel, "Silver"), "3");
    // The keys are ranks, 2 for silver and 1 for bronze, and the values are taken off the amount:
    // silver shows 3 - 1 = 2 and bronze 0 - 5 = -5. Nothing stops the amount at zero.
    panel->UpdateAllAmounts({{2, 1}, {1, 5}});
    EXPECT_EQ(Label(*panel, "Silver"), "2");
    EXPECT_EQ(Label(*panel, "Bronze"), "-5");
    panel->SetAmountForType(T::TournamentRank::Gold, 9);
    EXPECT_EQ(Label(*panel, "Gold"), "9");
    // Amounts set by hand leave the panel marked as forced.
    EXPECT_TRUE(panel->ForcedAmounts());
}

}  // namespace ticket_shop_test
