// The season's main view over its bundle template: a stage column's badge and label, when a
// reward offers its claim, what a claim shows, the low tier's effects, the close order, the reward
// card's frame, and refusal of a template without one of its parts.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/seasonpass/views/mainview/SeasonPassMainView.h"
#include "game/seasonpass/views/mainview/SeasonPassRewardsWidgetView.h"
#include "tests/game/seasonpass/views/SeasonPassViewsFakes.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace seasonviews_test {
namespace {

namespace Tiers = VantrelModules::TieredPerformance;

// The tier is a public field that a test may change between two configurations. GetTier builds its
// answer from that field at each call, so the new value is seen the next time a column or card
// asks.
class FixedTier final : public Tiers::IDeviceTier {
public:
    explicit FixedTier(Tiers::Tier::TierType type) : type(type) {}
    // Hands out the event, but this class never raises it: a changed tier takes effect when a
    // reward is configured again, not through a notification.
    engine::EventView<const Tiers::Tier&> TierChanged() override { return changed; }
    Tiers::Tier GetTier() override { return Tiers::Tier(type, Tiers::DeviceToTierMappingInfo::UserMapping, 1000, "UserSelected"); }
    void SetTierAndQuit(Tiers::Tier::TierType) override {}
    void UseDefaultTierAndQuit() override {}
    Tiers::Tier::TierType type;
    engine::Event<const Tiers::Tier&> changed;
};

// Counts registrations and close requests and does nothing else, so a test can tell that a claim
// closed the tooltips without any tooltip being built.
class RecordingTooltips final : public SP::ISeasonPassTooltipController {
public:
    void RegisterElement(SP::SeasonPassMainViewRewardElement&) override { ++registered; }
    void TooltipClicked(SP::SeasonPassMainViewRewardElement&) override {}
    void CloseTooltips() override { ++closed; }
    int registered = 0, closed = 0;
};

// Reads the bundle's own template from the source tree, so the names and paths used in these tests
// are checked against the real layout. It returns the raw text, which lets a test parse a fresh
// copy and alter it.
std::string ReadMainViewTemplate() {
    std::ifstream in(std::filesystem::path(BUBBLES_SOURCE_DIR) / "data/Bundles/season-pass/MainView/SeasonPassMainView.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reports the part's own active flag, not that of its parents, so a part can count as shown under
// a hidden parent. A path that finds nothing fails the test as well as returning false, so a
// misspelt path cannot satisfy an EXPECT_FALSE.
bool Shown(engine::Component& owner, const std::string& path) {
    engine::Transform* found = owner.transform()->Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found && found->gameObject()->activeSelf();
}

class SeasonPassMainViewTest : public SeasonViewsEngineTest {
protected:
    // The components are registered before the template is instantiated, and LoadedFromPool runs
    // before the column is used. The column is the view's own template object, switched on here
    // and configured directly by the tests.
    SeasonPassMainViewTest() {
        SP::RegisterSeasonPassMainViewComponents(engine.registry());
        SP::RegisterSeasonPassRewardsWidgetComponents(engine.registry());
        engine.RegisterTemplate("SeasonPassMainView", *engine::AssetValue::Parse(ReadMainViewTemplate()));
        view = engine.Instantiate<SP::SeasonPassMainView>("SeasonPassMainView");
        view->LoadedFromPool({});
        column = view->ColumnTemplate();
        column->gameObject()->SetActive(true);
        services.seasonPassSpecialRewardsRegistry = registry;
        services.tooltipUtility = std::make_shared<SP::SeasonPassTooltipUtility>(registry);
        services.seasonPassTooltipController = tooltips;
        services.deviceTier = tier;
        // Stands in for the claim action. Besides storing the claim it looks at both check marks
        // while the action is still running, which is how a test can tell whether the mark appears
        // before or after the action returns.
        services.claimReward = [this](const SP::SeasonPassRewardClaimedInfo& info) {
            claims.push_back(info);
            checkMarkDuringClaim = Shown(*column->SeasonPassReward(), "CheckMark") || Shown(*column->FreePassReward(), "CheckMark");
        };
    }
    // Stage 2 at 100 points, reached with 150.
    SP::SeasonPassMainViewRewardProperties Reached(bool pass, std::vector<SP::SeasonPassItemRewardData> premium = {Reward("Coin", 500)}) {
        SP::SeasonPassMainViewRewardProperties properties;
        properties.Rewards = Stage(2, {Reward("Heart", 1)}, std::move(premium));
        properties.Rewards.Points = 100;
        properties.CurrentPoints = 150;
        properties.HasEnoughPointsToClaim = true;
        properties.HasPurchasedSeasonPass = pass;
        properties.TotalStages = 3;
        return properties;
    }

    SP::SeasonPassMainView* view = nullptr;
    SP::SeasonPassMainViewColumnTemplate* column = nullptr;
    std::shared_ptr<FakeSpecialRewards> registry = std::make_shared<FakeSpecialRewards>();
    std::shared_ptr<RecordingTooltips> tooltips = std::make_shared<RecordingTooltips>();
    std::shared_ptr<FixedTier> tier = std::make_shared<FixedTier>(Tiers::Tier::TierType::High);
    SP::SeasonPassColumnServices services;
    std::vector<SP::SeasonPassRewardClaimedInfo> claims;
    bool checkMarkDuringClaim = false;
};

TEST_F(SeasonPassMainViewTest, TheFirstStageShowsTheGiftAndEveryLabelCountsFromZero) {
    const SP::SeasonPassStageBadgeAppearance silver(SP::SeasonPassStageBadge::SILVER, nullptr, {"atlas", "season_pass_badge_silver"});
    SP::SeasonPassMainViewRewardProperties first = Reached(false);
    first.Rewards.Stage = 1;
    // A silver badge is passed on purpose: stage 1 must keep its gold star in spite of it, while
    // the next configuration, for stage 2, takes the silver sprite.
    column->ConfigureRewards(first, &silver, services);
    EXPECT_EQ(column->stageIcon->SpriteName(), "StarGold");
    EXPECT_TRUE(Shown(*column, "GiftIcon"));
    // The label shows the stage less one, so stage 1 reads "0" and stage 2 reads "1".
    EXPECT_EQ(column->stageLabel->Text(), "0");
    // The same column is configured again, so the gift icon and the star from the first stage must
    // be undone and not merely left unset.
    column->ConfigureRewards(Reached(false), &silver, services);
    EXPECT_EQ(column->stageIcon->SpriteName(), "season_pass_badge_silver");
    EXPECT_FALSE(Shown(*column, "GiftIcon"));
    EXPECT_EQ(column->stageLabel->Text(), "1");
    EXPECT_FALSE(Shown(*column, "Scrim"));
    // A stage not reached yet sits behind the scrim.
    SP::SeasonPassMainViewRewardProperties later = Reached(false);
    // Only the required points change; HasEnoughPointsToClaim is still true from Reached. The
    // scrim therefore has to come from comparing 150 with 250, not from that flag.
    later.Rewards.Points = 250;
    column->ConfigureRewards(later, nullptr, services);
    EXPECT_TRUE(Shown(*column, "Scrim"));
    // The static label differs from the column's own for the first stage: "[Free]" here against
    // "0" above. From then on both count one less, so 4 gives "3".
    EXPECT_EQ(SP::SeasonPassMainView::GetStageLabel(1), "[Free]");
    EXPECT_EQ(SP::SeasonPassMainView::GetStageLabel(4), "3");
}

TEST_F(SeasonPassMainViewTest, APremiumRewardOffersItsClaimOnlyWithThePass) {
    struct Case {
        const char* name;
        bool pass;
        std::vector<SP::SeasonPassItemRewardData> premium;
        Tiers::Tier::TierType tier;
        bool lock, claim, effects;
    };
    // Each row changes one thing about a reached stage. The pass swaps the lock for the claim and
    // its effects, a preview has none of the three even with the pass, and a low tier drops the
    // effects but keeps the claim.
    const std::vector<Case> cases = {
        {"without the pass", false, {Reward("Coin", 500)}, Tiers::Tier::TierType::High, true, false, false},
        {"with the pass", true, {Reward("Coin", 500)}, Tiers::Tier::TierType::High, false, true, true},
        {"a rewards preview", true, {Reward("", 1, SP::SeasonPassSpecialRewardsRegistry::PreviewItemId)}, Tiers::Tier::TierType::High, false, false, false},
        {"on a low-tier device", true, {Reward("Coin", 500)}, Tiers::Tier::TierType::Low, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the column is configured, because the tier is read during that call. All rows
        // share one column, so each also checks that the look of the row before it is cleared.
        tier->type = c.tier;
        column->ConfigureRewards(Reached(c.pass, c.premium), nullptr, services);
        SP::SeasonPassMainViewRewardElement& premium = *column->SeasonPassReward();
        EXPECT_EQ(Shown(premium, "Lock"), c.lock);
        EXPECT_EQ(Shown(premium, "ClaimButton"), c.claim);
        EXPECT_EQ(Shown(premium, "Effects"), c.effects);
        EXPECT_FALSE(Shown(premium, "CheckMark"));
        // The free reward of a reached stage is always on offer, bar the tier's effects.
        EXPECT_TRUE(Shown(*column->FreePassReward(), "ClaimButton"));
        EXPECT_FALSE(Shown(*column->FreePassReward(), "Lock"));
    }
}

TEST_F(SeasonPassMainViewTest, AClaimShowsTheCheckMarkOnceTheActionReturnsWhateverItGranted) {
    column->ConfigureRewards(Reached(true), nullptr, services);
    // Goes through the button's event rather than calling ClaimReward, so the wiring between the
    // button and the reward element is covered too.
    column->SeasonPassReward()->transform()->Find("ClaimButton")->gameObject()->GetComponent<OmbrelUI::UIButton>()->FireEvent();
    // Stops the test if there is no claim, since the lines below index the first entry.
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].category, SP::SeasonPassRewardsCategoryEnum::Premium);
    EXPECT_EQ(claims[0].stage, 2);
    // The flag was taken inside the action, so false here together with the visible mark below
    // fixes the order: the action first, then the check mark.
    EXPECT_FALSE(checkMarkDuringClaim);
    EXPECT_TRUE(Shown(*column->SeasonPassReward(), "CheckMark"));
    EXPECT_FALSE(Shown(*column->SeasonPassReward(), "ClaimButton"));
    EXPECT_FALSE(Shown(*column->SeasonPassReward(), "Effects"));
    EXPECT_EQ(tooltips->closed, 1);
    // An action that grants nothing leaves the same look; so does having none.
    services.claimReward = [](const SP::SeasonPassRewardClaimedInfo&) {};
    column->ConfigureRewards(Reached(true), nullptr, services);
    // Claims the free reward by a direct call this time, so the other element and the other way in
    // are covered with an action that records nothing.
    column->FreePassReward()->ClaimReward();
    EXPECT_TRUE(Shown(*column->FreePassReward(), "CheckMark"));
    EXPECT_FALSE(Shown(*column->FreePassReward(), "ClaimButton"));
    // A claimed reward configured again shows its check mark and no lock.
    SP::SeasonPassMainViewRewardProperties claimed = Reached(false);
    // The pass is not owned here, which would normally show the lock; having been claimed takes
    // precedence over it.
    claimed.AlreadyClaimedPremiumReward = true;
    column->ConfigureRewards(claimed, nullptr, services);
    EXPECT_TRUE(Shown(*column->SeasonPassReward(), "CheckMark"));
    EXPECT_FALSE(Shown(*column->SeasonPassReward(), "Lock"));
}

TEST_F(SeasonPassMainViewTest, StagePositionsAndTheHeaderLook) {
    column->ConfigureRewards(Reached(true), nullptr, services);
    EXPECT_EQ(column->GetStagePosition(SP::SeasonPassRewardsCategoryEnum::Premium), column->SeasonPassReward()->transform()->position());
    EXPECT_EQ(column->GetStagePosition(SP::SeasonPassRewardsCategoryEnum::Free), column->FreePassReward()->transform()->position());
    // Seven is neither the free nor the premium category. Such a value must give the zero position
    // instead of one of the two elements' positions.
    const engine::Vector3 origin = column->GetStagePosition(static_cast<SP::SeasonPassRewardsCategoryEnum>(7));
    EXPECT_EQ(origin, (engine::Vector3{0.0f, 0.0f, 0.0f}));
    // Turns the column into the header look: the stage parts and the rewards go, and each row
    // shows the label of its own category. ShowRewardElements must bring the rewards back and hide
    // the whole label group again.
    column->HideRewardElements();
    EXPECT_FALSE(Shown(*column, "StageIcon"));
    EXPECT_FALSE(Shown(*column, "StageLabel"));
    EXPECT_FALSE(Shown(*column->SeasonPassReward(), "Reward"));
    EXPECT_TRUE(Shown(*column->SeasonPassReward(), "NonReward/NonRewardSeasonPass"));
    EXPECT_FALSE(Shown(*column->SeasonPassReward(), "NonReward/NonRewardFreePass")) << "one label per row of the header";
    EXPECT_TRUE(Shown(*column->FreePassReward(), "NonReward/NonRewardFreePass"));
    EXPECT_FALSE(Shown(*column->FreePassReward(), "NonReward/NonRewardSeasonPass"));
    column->ShowRewardElements();
    EXPECT_TRUE(Shown(*column->SeasonPassReward(), "Reward"));
    EXPECT_FALSE(Shown(*column->SeasonPassReward(), "NonReward"));
    column->OnViewClose({180.0f, 640.0f});
    // The column was configured for stage 2, so 0 shows that closing the view resets it.
    EXPECT_EQ(column->Stage(), 0);
}

TEST_F(SeasonPassMainViewTest, TheCloseButtonClosesBeforeItRaises) {
    // One log takes all three events, so the comparison checks their order as well as their
    // presence. The buy button comes first and must not close the view, or "closed" would appear
    // before the close button is fired.
    std::vector<std::string> log;
    engine::Subscriptions subscriptions;
    subscriptions += view->OnClosed().Subscribe([&] { log.push_back("closed"); });
    subscriptions += view->OnCloseClicked().Subscribe([&] { log.push_back("OnCloseClicked"); });
    subscriptions += view->OnBuyPassClicked().Subscribe([&] { log.push_back("OnBuyPassClicked"); });
    view->transform()->Find("ActivateSeasonPassButton")->gameObject()->GetComponent<OmbrelUI::UIButton>()->FireEvent();
    view->transform()->Find("CloseButton")->gameObject()->GetComponent<OmbrelUI::UIButton>()->FireEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"OnBuyPassClicked", "closed", "OnCloseClicked"}));
    // The cast throws unless the result holds exactly an int, so this line checks the type as well
    // as the value 0.
    EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 0);
    view->UpdateTicket(true);
    EXPECT_FALSE(Shown(*view, "ActivateSeasonPassButton"));
    EXPECT_TRUE(Shown(*view, "ActivatedSeasonPassLabel"));
}

TEST_F(SeasonPassMainViewTest, ACardWithoutACustomSpriteTakesItsCategorysFrame) {
    SP::SeasonPassMainViewSingleRewardTemplate* card =
        column->SeasonPassReward()->transform()->Find("Reward/Card")->gameObject()->GetComponent<SP::SeasonPassMainViewSingleRewardTemplate>();
    ASSERT_NE(card, nullptr);
    // The two entries cover both ways a card can be set up: Coin has the flag on and no sprite of
    // its own, Heart has the flag off and names one.
    SP::SeasonPassRewardCardAppearance plain{economy::InventoryItem("Coin"), true, {}};
    SP::SeasonPassRewardCardAppearance custom{economy::InventoryItem("Heart"), false, {"atlas", "card_hearts"}};
    const SP::SeasonPassRewardCardAppearanceData appearances({plain, custom});
    struct Case {
        SP::SeasonPassItemRewardData reward;
        SP::SeasonPassRewardsCategoryEnum category;
        const char* frame;
    };
    // The same Coin reward is tried in both categories and gets "Panel" for premium and "White"
    // for free. Heart is in the free category too, yet its own sprite wins over "White".
    for (const Case& c : std::vector<Case>{{Reward("Coin", 500), SP::SeasonPassRewardsCategoryEnum::Premium, "Panel"},
                                           {Reward("Coin", 500), SP::SeasonPassRewardsCategoryEnum::Free, "White"},
                                           {Reward("Heart", 2), SP::SeasonPassRewardsCategoryEnum::Free, "card_hearts"}}) {
        card->ConfigureReward(&appearances, c.reward, c.category, nullptr, registry.get(), nullptr, true, tier.get());
        EXPECT_EQ(card->frame->SpriteName(), c.frame);
    }
    // An unformatted count is the plain amount; a low tier keeps the shimmer off.
    card->ConfigureReward(&appearances, Reward("Coin", 500), SP::SeasonPassRewardsCategoryEnum::Free, nullptr, registry.get(), nullptr, true, tier.get());
    // No display helper is passed, so the amount is written as it is, "500"; with a helper the
    // text would be whatever the helper formats.
    EXPECT_EQ(card->quantity->Text(), "500");
    EXPECT_TRUE(Shown(*card, "Shimmer"));
    // The card is then configured again with everything else equal, so the missing shimmer is due
    // to the tier alone.
    tier->type = Tiers::Tier::TierType::Low;
    card->ConfigureReward(&appearances, Reward("Coin", 500), SP::SeasonPassRewardsCategoryEnum::Free, nullptr, registry.get(), nullptr, true, tier.get());
    EXPECT_FALSE(Shown(*card, "Shimmer"));
    // A rewards preview replaces the card's face.
    card->ConfigureReward(&appearances, Reward("", 1, SP::SeasonPassSpecialRewardsRegistry::PreviewItemId), SP::SeasonPassRewardsCategoryEnum::Free,
                          nullptr, registry.get(), nullptr, true, tier.get());
    // The same card showed a coin just before, so this also checks that the ordinary frame and
    // presenter are hidden when the preview takes over.
    EXPECT_TRUE(Shown(*card, "RewardsPreview"));
    EXPECT_FALSE(Shown(*card, "Frame"));
    EXPECT_FALSE(Shown(*card, "Presenter"));
}

// Every item's icon is named after it; its amount reads "x<amount>".
class NamedIcons final : public widgets::IInventoryDisplayHelper {
public:
    // The item converts to its name, which becomes the sprite's name, so a test can read from the
    // icon which item a card was given.
    void SetSpriteForItem(OmbrelUI::UISprite& sprite, const economy::InventoryItem& item) override { sprite.SetSpriteName(static_cast<const std::string&>(item)); }
    std::string GetFormattedQuantity(const economy::ItemAmount& amount) override { return "x" + std::to_string(amount.Amount); }
};

// A rewards column made of the shipped cards: one item shows the top card, two both, a special
// reward only its own card, which a missing controller or id leaves as it was.
TEST_F(SeasonPassMainViewTest, ARewardsColumnShowsOneOrTwoItemsOrASpecialReward) {
    // The card prefabs below are loaded by path from the data directory and not registered by
    // hand, so the path must be set before the first of them is instantiated.
    engine.application().dataPath = BUBBLES_SOURCE_DIR "/data";
    engine::GameObject* columnObject = engine::GameObject::Create("Column");
    for (const char* part : {"Top", "Bottom"})
        engine.Instantiate("SeasonPass/RewardsInventoryItem", columnObject->transform())->SetName(part);
    engine.Instantiate("SeasonPass/RewardsSpecialItem", columnObject->transform())->SetName("SpecialItem");
    // Added after its three parts have been created and named, so they are already there under the
    // names "Top", "Bottom" and "SpecialItem" when the component starts its life.
    auto* rewards = columnObject->AddComponent<SP::SeasonPassRewardsColumnTemplate>();
    NamedIcons icons;
    const auto shown = [&] { return std::vector<bool>{Shown(*rewards, "Top"), Shown(*rewards, "Bottom"), Shown(*rewards, "SpecialItem")}; };
    const auto text = [&](const char* path) { return rewards->transform()->Find(path)->GetComponent<OmbrelUI::UILabel>()->Text(); };

    rewards->ConfigureInventoryItem(icons, "Coin", 500);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(text("Top/Quantity"), "x500");
    EXPECT_EQ(rewards->transform()->Find("Top/Icon")->GetComponent<OmbrelUI::UISprite>()->SpriteName(), "Coin");

    // The second item is given by two further arguments. The first call left the bottom card
    // hidden, so this one has to switch it on as well as fill it.
    rewards->ConfigureInventoryItem(icons, "Coin", 500, "Heart", 2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(text("Bottom/Quantity"), "x2");

    SP::SeasonPassSpecialRewardViewController specials(registry);
    // The label's text is taken before any special reward is set, to compare with after the two
    // calls that must change nothing.
    const std::string unset = text("SpecialItem/Label");
    rewards->ConfigureSpecialItem(nullptr, "frame", "A frame");
    rewards->ConfigureSpecialItem(&specials, "", "A frame");
    EXPECT_EQ(text("SpecialItem/Label"), unset);
    rewards->ConfigureSpecialItem(&specials, "frame", "A frame");
    // Both item cards were on from the two-item call, so showing the special card must also switch
    // them off.
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(text("SpecialItem/Label"), "A frame");
    // A single entry after three calls shows that the two incomplete ones did not reach the
    // registry either.
    EXPECT_EQ(registry->displayed, std::vector<std::string>{"frame@0"});
}

TEST_F(SeasonPassMainViewTest, ATemplateWithoutOneOfItsPartsIsRefusedWhenTheViewLoads) {
    struct Case {
        // The names are followed from the root's children downwards; the last one is the part to
        // remove. For {"ColumnTemplate", "Free", "CheckMark"} the walk goes through the first two
        // and erases the third from the children of "Free".
        std::vector<std::string> path;  // names down to the part removed
        const char* owner;
        const char* part;
    };
    for (const Case& c : std::vector<Case>{{{"SeasonName"}, "SeasonPassMainView", "seasonNameText"},
                                           {{"ColumnTemplate", "Scrim"}, "SeasonPassMainViewColumnTemplate", "scrim"},
                                           {{"ColumnTemplate", "Free", "CheckMark"}, "SeasonPassMainViewRewardElement", "checkMarkIcon"}}) {
        SCOPED_TRACE(c.part);
        // Parsed anew for each case, so a part removed in one case is present again in the next.
        engine::AssetValue description = *engine::AssetValue::Parse(ReadMainViewTemplate());
        engine::AssetValue* node = &description;
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            // Find gives read-only access, but the description is a local, non-const object, so
            // casting the const away to edit its children is allowed.
            auto& children = const_cast<engine::AssetValue::Array&>(*node->Find("children")->AsArray());
            if (i + 1 == c.path.size()) {
                std::erase_if(children, [&](const engine::AssetValue& child) { return *child.Find("name")->AsString() == c.path[i]; });
                break;
            }
            for (engine::AssetValue& child : children)
                if (*child.Find("name")->AsString() == c.path[i]) node = &child;
        }
        // Each case registers its template under its own name, such as "Brokenscrim", so it
        // replaces neither the intact template from the fixture nor that of another case.
        engine.RegisterTemplate(std::string("Broken") + c.part, description);
        auto* broken = engine.Instantiate<SP::SeasonPassMainView>(std::string("Broken") + c.part);
        // Creating the object must still succeed with the part missing; the refusal is expected
        // from LoadedFromPool.
        ASSERT_NE(broken, nullptr);
        // The exception is caught by hand because its text matters: it must name both the
        // component that lacks the part and the field left empty, which is what someone mending a
        // template needs to know.
        try {
            broken->LoadedFromPool({});
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.owner), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.part), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace seasonviews_test
