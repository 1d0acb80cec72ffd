// The lives exchange's views from the shipped templates: each view is made, the progress bar, the
// reward bubble, the inbox list and its entries' texts, and the badge.
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeViews.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <gtest/gtest.h>

namespace livesexchange_test {
namespace {

namespace LE = VantrelModules::LivesExchange;

// Makes the views from their templates in a bare engine. All component types have to be registered
// before the first template is made, so the constructor does it for every test.
class LivesExchangeViewsTest : public widgets_test::WidgetsTest {
protected:
    LivesExchangeViewsTest() {
        engine::RegisterRenderingComponents(engine.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        LE::RegisterLivesExchangeViewComponents(engine.registry());
        // Holds a single translation. Texts that are not in the table come back as they are, which
        // the inbox test uses to tell a translated entry from an untranslated one.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<widgets_test::TableLocalization>(
            std::map<std::string, std::string>{{"You got a {0} back!", "Du hast ein {0} zurück!"}}));
    }
    LE::AssetModel assets;
};

TEST_F(LivesExchangeViewsTest, EveryViewIsMadeFromItsTemplate) {
    EXPECT_NE(assets.CreateLivesExchangeMainView(), nullptr);
    EXPECT_NE(assets.CreateLivesExchangeInboxView(), nullptr);
    EXPECT_NE(assets.CreateLivesExchangeRequestLivesView(), nullptr);
    EXPECT_NE(assets.CreateLivesExchangeSendLivesView(), nullptr);
    EXPECT_NE(assets.CreateLivesExchangeRequestLivesResultView(), nullptr);
    EXPECT_NE(assets.CreateLivesExchangeTutorialView(), nullptr);
    // A template can yield a view and still have logged a problem on the way, so each console
    // entry is turned into a failure with its text.
    for (const auto& entry : engine.console().entries()) ADD_FAILURE() << entry.text;
    auto* main = dynamic_cast<LE::LivesExchangeMainView*>(assets.CreateLivesExchangeMainView());
    ASSERT_TRUE(main && main->requestBadge && main->inboxBadge);
    EXPECT_FALSE(main->inboxBadge->Shown()) << "a badge hides itself on creation";
    // The view hands out its badges through notification accessors; the checks on the badge fields
    // show that each accessor leads to the right badge.
    main->InboxNotification().DisplayNumber(5);
    EXPECT_EQ(main->inboxBadge->Text(), "5");
    main->RequestLivesNotification().DisplayAlert();
    EXPECT_EQ(main->requestBadge->Text(), "!");
    main->InboxNotification().Hide();
    EXPECT_FALSE(main->inboxBadge->Shown());
}

TEST_F(LivesExchangeViewsTest, ProgressBarSetsAtOnceThenAnimates) {
    auto* view = dynamic_cast<LE::LivesExchangeSendLivesView*>(assets.CreateLivesExchangeSendLivesView());
    ASSERT_TRUE(view && view->progressBar && view->chest);
    // The first call has no earlier value to animate from: 2 of 5 sets the fill to 0.4 at once and
    // leaves the chest in its closed pose.
    view->SetProgressBar(2, 5);
    EXPECT_EQ(view->progressBar->Text(), "2/5");
    EXPECT_FLOAT_EQ(view->progressBar->Fill(), 0.4f);
    EXPECT_EQ(view->chest->played, std::vector<std::string>{"Still_Closed"});
    // From the second call on, the text changes at once and the fill moves over the following
    // frames.
    view->SetProgressBar(5, 5);
    EXPECT_EQ(view->progressBar->Text(), "5/5");
    Frames(30);
    // After 30 frames the bar is still on its way between 0.4 and 1, and the chest must not have
    // started yet; the 100 frames after that are enough to finish both.
    EXPECT_GT(view->progressBar->Fill(), 0.4f);
    EXPECT_LT(view->progressBar->Fill(), 1.0f);
    EXPECT_EQ(view->chest->played.size(), 1u) << "the chest opens once the bar is full";
    Frames(100);
    EXPECT_FLOAT_EQ(view->progressBar->Fill(), 1.0f);
    EXPECT_EQ(view->chest->played.back(), "Open");
    // A requirement of 0 must not be used as a divisor. The bar treats it as 0 and animates back
    // from full, hence the frames before the check.
    view->SetProgressBar(0, 0);
    Frames(130);
    EXPECT_FLOAT_EQ(view->progressBar->Fill(), 0.0f) << "no requirement reads as an empty bar";
}

TEST_F(LivesExchangeViewsTest, RewardBubbleSpreadsItemsAndWidensItsBackground) {
    auto* view = dynamic_cast<LE::LivesExchangeSendLivesView*>(assets.CreateLivesExchangeSendLivesView());
    ASSERT_TRUE(view && view->chest && view->chest->bubble);
    LE::LivesExchangeRewardBubble& bubble = *view->chest->bubble;
    auto* background = widgets::template_parts::ChildComponent<OmbrelUI::UISprite>(bubble, "Background");
    ASSERT_TRUE(background);
    // Size and position are noted before the items are set, because SetRewardItems changes both.
    const engine::Vector2 size = background->Size();
    const engine::Vector3 position = background->transform()->localPosition();
    view->SetRewardItems({{"Coin", 10}, {"BoosterShield", 1}, {"BoosterSuperAim", 2}});
    const auto& items = bubble.rewardParent->transform()->children();
    ASSERT_EQ(items.size(), 3u);
    // Items are laid out to the left, one item size apart: x is 0, then minus one and minus two
    // sizes.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(items[static_cast<std::size_t>(i)]->localPosition().x, -i * bubble.itemSize);
    // The background already fits one item, so three items add two sizes. Moving it left by half
    // of that, one size, keeps it centred behind the items.
    EXPECT_FLOAT_EQ(background->Size().x, size.x + 2 * bubble.itemSize);
    EXPECT_FLOAT_EQ(background->transform()->localPosition().x, position.x - bubble.itemSize);
    // Filling the bubble does not open it; that takes the click on the chest.
    EXPECT_FALSE(bubble.Shown());

    view->chest->ChestClicked();
    EXPECT_TRUE(bubble.IsAnimating());
    Frames(40);
    EXPECT_TRUE(bubble.gameObject()->activeSelf());
    bubble.SetShown(false);
    Frames(40);
    // The object is switched off once the hide animation has run, so a hidden bubble does not stay
    // active in the scene.
    EXPECT_FALSE(bubble.gameObject()->activeSelf());
    // Repeats the value already set. It must not start another animation, or a finished bubble
    // would run its hide again.
    bubble.SetShown(false);
    EXPECT_FALSE(bubble.IsAnimating()) << "the same value twice animates once";
}

TEST_F(LivesExchangeViewsTest, InboxListsEntriesWithTheirOriginAndKeepsEmptiedOnes) {
    auto* inbox = dynamic_cast<LE::LivesExchangeInboxView*>(assets.CreateLivesExchangeInboxView());
    ASSERT_TRUE(inbox && inbox->emptyInboxGroup);
    inbox->InitializeInboxItemList({});
    EXPECT_TRUE(inbox->emptyInboxGroup->activeSelf());

    inbox->UpdateTitleLabel(false);
    inbox->InitializeInboxItemList({{"Life", LE::ObtainType::SomeoneSentBack, 1}, {"Life", LE::ObtainType::SomeoneSent, 2}});
    EXPECT_FALSE(inbox->emptyInboxGroup->activeSelf());
    ASSERT_EQ(inbox->Entries().size(), 2u);
    LE::LivesExchangeVisualInboxItem& back = *inbox->Entries()[0];
    // The sentence comes from the table, while the item's name has no translation and is filled
    // into {0} as it is.
    EXPECT_EQ(back.originLabel->Text(), "Du hast ein life zurück!");
    EXPECT_EQ(inbox->Entries()[1]->originLabel->Text(), "Someone sent you a life!");
    EXPECT_TRUE(back.claimButton->activeSelf());

    int clicked = -1;
    auto subscription = inbox->ClaimItemClicked().Subscribe([&](int entry) { clicked = entry; });
    back.ClaimClicked();
    // The event reports the entry's position in the list, 0 for the first, and not the item or its
    // type.
    EXPECT_EQ(clicked, 0);
    // The amount falls to 0, as it does when the last life of an entry is used. Enabling all
    // buttons afterwards must pass this entry over, or the player could claim from an empty one.
    inbox->OnInboxItemChanged({"Life", LE::ObtainType::SomeoneSentBack, 0});
    inbox->TryToEnableAllClaimButtons();
    EXPECT_EQ(back.amountLabel->Text(), "0");
    EXPECT_FALSE(back.claimButton->activeSelf());
    EXPECT_TRUE(back.claimButtonDisabled->activeSelf());
    // The emptied entry keeps its place, so the position reported by the entry after it still
    // points to the same item.
    EXPECT_EQ(inbox->Entries().size(), 2u);
}

}  // namespace
}  // namespace livesexchange_test
