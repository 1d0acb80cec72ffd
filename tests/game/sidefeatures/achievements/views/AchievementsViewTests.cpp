// The shipped list page and item templates over a manager of the test's own definitions: the
// items' order and looks by state, and a claim from an item's button, which locks input while the
// gift shows and stamps the check mark after.
#include "game/sidefeatures/achievements/views/AchievementsView.h"

#include "engine/rendering/RenderingRegistration.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/sidefeatures/achievements/views/AchievementItem.h"
#include "game/sidefeatures/achievements/views/AchievementsNotificationView.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/game/sidefeatures/achievements/AchievementsFakes.h"
#include "tests/support/BracketLocalization.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/widgets/UIFillModifier.h"

#include <optional>

namespace achievements_test {
namespace {

using T = E::GameEventType;

// Holds each gift open until the test lets it go.
struct HeldGifts final : VantrelModules::SagaCore::IGiftPresenter {
    // Writes one line per item, such as "Coin 40 achievements", or "nothing achievements" for an
    // empty gift. Then it yields every frame until `released` is set, which keeps the claim in the
    // middle of its gift for as long as a test needs.
    Fibers::Coroutine GivePresent(std::vector<game::ItemAmount> items, std::string, std::string, bool, std::string, std::string tag) override {
        for (const game::ItemAmount& item : items) given.push_back(item.ItemId + " " + std::to_string(item.Amount) + " " + tag);
        if (items.empty()) given.push_back("nothing " + tag);
        while (!released) co_yield nullptr;
    }
    std::vector<std::string> given;
    bool released = false;
};

class AchievementsViewTest : public AchievementsTest {
protected:
    AchievementsViewTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        engine::RegisterRenderingComponents(engine.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        A::RegisterAchievementsComponents(engine.registry());
    }
    // The widget state goes first, while the translation is still installed. Disabled input is
    // shared between tests and may have been disabled more than once, so it is enabled until none
    // of that is left; a test that stops in mid claim would otherwise leave the next one without
    // input.
    ~AchievementsViewTest() override {
        widgetState.reset();
        VantrelModules::Localization::L::SetRuntime(nullptr);
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }

    // The page from its shipped template over `manager`, after its first frame.
    A::AchievementsView& Open(std::shared_ptr<A::AchievementsManager> manager) {
        // The shipped data from here on: the definitions are read.
        widgetState.emplace(engine);
        // Installed again after the widget state is set up, so that the page's texts come in
        // brackets whatever that setup did to the translation.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        auto services = std::make_shared<A::AchievementsViewServices>();
        services->manager = std::move(manager);
        // The callback counts into this fixture, and the gifts are shared with it, so a test can
        // read `given` and set `released` while the page is running.
        services->claim = {[this] { ++synchronised; }, gifts};
        engine::GameObject* page = engine.Instantiate(std::string(A::AchievementsView::TemplatePath));
        EXPECT_NE(page, nullptr) << "no shipped template";
        auto* view = page ? page->GetComponent<A::AchievementsView>() : nullptr;
        EXPECT_NE(view, nullptr);
        // The services must be there before the first frame, in which the page builds its items
        // from the manager's list.
        view->SetServices(services);
        Frames(1);
        return *view;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.0f / 60.0f);
    }
    static std::vector<std::string> Ids(const A::AchievementsView& view) {
        std::vector<std::string> ids;
        // An item without an achievement appears as "?", so a comparison of ids fails with a
        // readable list.
        for (const A::AchievementItem* item : view.Items()) ids.push_back(item->Achievement() ? item->Achievement()->Id() : "?");
        return ids;
    }
    // Null when no item shows that id. The items are not rebuilt by a claim, so a pointer found
    // before a click still holds after it.
    static A::AchievementItem* Find(const A::AchievementsView& view, const std::string& id) {
        for (A::AchievementItem* item : view.Items())
            if (item->Achievement() && item->Achievement()->Id() == id) return item;
        return nullptr;
    }
    // Looks at the part's own switch, not at its parents', and treats a part the template did not
    // fill in as hidden.
    static bool Shown(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }

    std::shared_ptr<HeldGifts> gifts = std::make_shared<HeldGifts>();
    int synchronised = 0;
    // Empty until Open, because from then on the shipped data is in use. A test therefore writes
    // its definitions and makes its manager first, and opens the page after.
    std::optional<widgets_test::ScopedWidgetState> widgetState;
};

TEST_F(AchievementsViewTest, TheShippedItemsShowEachAchievementByItsStateInTheListsOrder) {
    A::AchievementsView& view = Open(MakeOneOfEachState());
    EXPECT_EQ(Ids(view), (std::vector<std::string>{"Ready", "Half", "Exact", "Claimed"}));
    // What each item shows, against what the list logic says of it.
    for (A::AchievementItem* item : view.Items()) {
        ASSERT_TRUE(item->Achievement());
        SCOPED_TRACE(item->Achievement()->Id());
        ASSERT_TRUE(item->title && item->progress && item->progressBar && item->rewardGrid && item->amountLabel && item->CheckMark &&
                    item->ClaimButton && item->StampEffect)
            << "the template's parts are found";
        // The expected values come from the same function the list model tests cover, so this loop
        // proves that the page passes them on. The fixed values after the loop, such as "0/1" for
        // Exact, would still catch a mistake made in both places.
        const A::AchievementItemDisplay expected = A::DescribeItem(*view.Services()->manager, *item->Achievement());
        EXPECT_EQ(item->title->Text(), expected.title);
        EXPECT_EQ(item->progress->Text(), expected.progress);
        EXPECT_FLOAT_EQ(item->progressBar->FillAmount(), expected.barFill);
        EXPECT_EQ(item->amountLabel->Text(), expected.amount);
        EXPECT_EQ(item->rewardGrid->gameObject()->activeSelf(), expected.showReward);
        EXPECT_EQ(item->rewardGrid->Slots().size(), expected.rewards.size());
        EXPECT_EQ(Shown(item->CheckMark), expected.showCheckMark);
        EXPECT_EQ(Shown(item->ClaimButton), expected.showClaimButton);
        // The stamp belongs to the moment of a claim; an item that was claimed before the page
        // opened shows its check mark without it.
        EXPECT_FALSE(Shown(item->StampEffect));
    }
    EXPECT_EQ(Find(view, "Exact")->progress->Text(), "0/1");
    EXPECT_FLOAT_EQ(Find(view, "Exact")->progressBar->FillAmount(), 0.0f);
    A::AchievementItem& claimed = *Find(view, "Claimed");
    EXPECT_TRUE(Shown(claimed.CheckMark) && !Shown(claimed.ClaimButton) && !claimed.rewardGrid->gameObject()->activeSelf());
    A::AchievementItem& ready = *Find(view, "Ready");
    EXPECT_EQ(ready.rewardGrid->transform()->localPosition(), ready.rewardPositionWithClaimButton->transform()->localPosition())
        << "the reward moves aside for the claim button";
    std::vector<std::string> complaints;
    // Anything above a plain log entry counts as a complaint. Comparing the texts with an empty
    // list prints them when the test fails.
    for (const engine::LogEntry& entry : engine.console().entries())
        if (entry.type != engine::LogType::Log) complaints.push_back(entry.text);
    EXPECT_EQ(complaints, std::vector<std::string>{}) << "the templates name only known classes and fields";
}

TEST_F(AchievementsViewTest, TheClaimButtonClaimsOnceWithInputOffThenStampsTheCheckMark) {
    // Two goals are ready on purpose: the second offers a claim button that can be pressed while
    // the first one's gift is still open.
    Define("Ready", T::ShotFired, 1, 0);
    Define("Other", T::ShotFired, 1, 0);
    config->config->Rewards.push_back({"Ready", {game::ItemAmount{"Coin", 40}}});
    auto manager = Make();
    bus->Emit(T::ShotFired);
    A::AchievementsView& view = Open(manager);
    // Ready would sort last once claimed. The order is kept here to show that the open page leaves
    // its items where they are.
    const std::vector<std::string> before = Ids(view);
    A::AchievementItem* ready = Find(view, "Ready");
    ASSERT_TRUE(ready && ready->ClaimButton);
    auto* button = ready->ClaimButton->GetComponent<OmbrelUI::UIButton>();
    ASSERT_NE(button, nullptr);
    button->OnClick();
    // Two frames carry the claim as far as the gift, which then holds. By that point the goal is
    // already claimed and synchronised, so only the presentation is left to wait for.
    Frames(2);
    EXPECT_TRUE(manager->IsAchievementClaimed(*Definition(*manager, "Ready")));
    EXPECT_EQ(synchronised, 1);
    EXPECT_EQ(gifts->given, std::vector<std::string>{"Coin 40 achievements"});
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled()) << "no second claim while the gift shows";
    EXPECT_FALSE(Shown(ready->ClaimButton));
    EXPECT_FALSE(Shown(ready->CheckMark)) << "the check mark waits for the gift";
    // A click that still reaches another item while the gift shows claims nothing.
    Find(view, "Other")->ClaimButton->GetComponent<OmbrelUI::UIButton>()->OnClick();
    // OnClick is called directly and so does not pass through the disabled input. The page has to
    // refuse the second claim by itself while one is running.
    Frames(2);
    EXPECT_FALSE(manager->IsAchievementClaimed(*Definition(*manager, "Other")));

    gifts->released = true;
    // Half a second at 60 frames a second, enough for the claim to finish and for the check mark
    // to be stamped down to a scale of 1.
    Frames(30);
    EXPECT_FALSE(view.IsClaiming());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_TRUE(Shown(ready->CheckMark));
    EXPECT_TRUE(Shown(ready->StampEffect));
    EXPECT_FALSE(ready->rewardGrid->gameObject()->activeSelf());
    EXPECT_EQ(ready->CheckMark->transform()->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f})) << "stamped to its full size";
    // Two were ready and one was claimed; the refused click on Other must not have lowered the
    // count further.
    EXPECT_EQ(manager->GetTotalUnclaimedAchievements(), 1);
    EXPECT_EQ(Ids(view), before) << "the list is not rebuilt by a claim";
}

// The map changes screen while a gift shows: the page goes, and input must come back with it.
TEST_F(AchievementsViewTest, APageDestroyedMidClaimGivesInputBack) {
    Define("Ready", T::ShotFired, 1, 0);
    auto manager = Make();
    bus->Emit(T::ShotFired);
    A::AchievementsView& view = Open(manager);
    ASSERT_EQ(view.Items().size(), 1u);
    view.Items()[0]->ClaimButton->GetComponent<OmbrelUI::UIButton>()->OnClick();
    Frames(2);
    // Asserted, because the test means nothing unless the page really holds the input when it is
    // destroyed.
    ASSERT_TRUE(OmbrelUI::UICamera::InputDisabled());
    engine::Object::Destroy(view.gameObject());
    // Lets the destruction take effect. The gift is never released here, so input can come back
    // only through the page's own end and not through the claim finishing.
    Frames(2);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_TRUE(manager->IsAchievementClaimed(*Definition(*manager, "Ready"))) << "the claim itself was made";
}

}  // namespace
}  // namespace achievements_test
