// The shipped daily quest map over the model of the fakes: node looks and chest skins, the
// bubbles, the bottom areas, the countdown, cross-outs, the avatar and the skip purchases; and the
// missed-days view's text.
#include "tests/game/sidefeatures/dailyquest/DailyQuestScreens.h"

#include "engine/render/SoftwareRasterizer.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/sidefeatures/dailyquest/spline/DailyQuestSpline.h"
#include "services/economy/ports/StandInShop.h"
#include "tests/ui/toolkit/DrawnFrame.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace dailyquest_views_test {

using namespace dailyquest_test;
using Display = DQ::DailyQuestNode::Display;
using widgets_test::Driven;

// Each quest made here has the same name, so tests tell quests apart only by their rewards and
// their index in the list.
DQ::DailyQuestInfo Quest(std::vector<game::ItemAmount> rewards) { return {"quest", std::move(rewards)}; }

class DailyQuestViewsTest : public DailyQuestScreensTest {
protected:
    DailyQuestViewsTest() {
        // The two prices, 90 and 40, are read back from the skip labels in the bottom area test,
        // and the identifiers are matched against the recorded purchases in the skip test.
        shop->AddItem(economy::ShopItemIdentifier("ShopItemSkipPlayDailyQuest"), 90);
        shop->AddItem(economy::ShopItemIdentifier("ShopItemSkipWaitDailyQuest"), 40);
    }

    // The map over a started challenge of the configured quests.
    DQ::DailyQuestSagaView* Open() {
        // Each call makes a new model, so a test must set the configured quests before calling
        // this, while changes to the state come after it and need another UpdateFromState to reach
        // the map.
        quest = DailyQuestWorld::Make();
        quest->StartChallenge();
        view = DQ::ShowSagaView();
        if (!view) return nullptr;
        DQ::DailyQuestMapServices services;
        // The callback holds its own shared pointer to the model. It therefore stays valid when a
        // later Open replaces the quest member while the kept map still has the old callback.
        services.timeLabelUpdateCallback = [q = quest] { return q->GetSecondsLeftInCooldownStr(); };
        // The prefix decides first: "TicketSilver" starts with "Ticket" and is a ticket, "Coins"
        // is neither ticket nor booster, and any other id, such as "Bomb", counts as a booster.
        services.classify = [](const std::string& id) {
            if (id.rfind("Ticket", 0) == 0) return DQ::ItemKind::Ticket;
            return id == "Coins" ? DQ::ItemKind::Other : DQ::ItemKind::Booster;
        };
        services.shop = shop;
        services.shopItems = shop;
        view->Initialize(config->config->Quests, quest, services);
        view->UpdateFromState(quest->GetCurrentChallengeState());
        return view;
    }
    // One second of the engine and of the device clock together.
    void Second() {
        // The clock moves before the frame runs, so that a countdown refreshed in this frame
        // already reads the new time.
        clock->AdvanceSeconds(1.0);
        engine.Step(1.0f);
    }
    // A missing node reads as Hidden, so a test that needs the slot to exist must also look at the
    // node itself.
    Display Shown(int node) { return view->GetNode(node) ? view->GetNode(node)->CurrentDisplay() : Display::Hidden; }
    bool Bubble(int node) { return view->GetNode(node) && view->GetNode(node)->ShowingReward(); }
    std::shared_ptr<economy::StandInShop> shop = std::make_shared<economy::StandInShop>();
    std::shared_ptr<DQ::DailyQuest> quest;
    DQ::DailyQuestSagaView* view = nullptr;
};

TEST_F(DailyQuestViewsTest, BoosterNodesCountTheirChestsAndATicketMakesATicketNode) {
    const game::ItemAmount coins{"Coins", 50}, bomb{"Bomb", 1}, silver{"TicketSilver", 1}, gold{"TicketGold", 1};
    // Indexes 1, 3, 6 and 7 are booster nodes, numbered 0 to 3. Node 4 holds a bomb too, but its
    // ticket makes it a ticket node and it uses up no chest number, so node 6 gets 2 and not 3.
    config->config->Quests = {Quest({coins}), Quest({bomb}), Quest({silver, coins}), Quest({bomb, coins}), Quest({bomb, gold}),
                              Quest({coins}), Quest({bomb}), Quest({bomb})};
    ASSERT_NE(Open(), nullptr) << "no shipped template";
    struct Case {
        int node;
        DQ::NodeType type;
        int chest;
        const char* skin;
    };
    const Case cases[] = {{1, DQ::NodeType::Boosters, 0, "chest_1"}, {3, DQ::NodeType::Boosters, 1, "chest_1"},
                          {4, DQ::NodeType::Tickets, 2, ""},         {6, DQ::NodeType::Boosters, 2, "chest_2"},
                          {7, DQ::NodeType::Boosters, 3, "chest_3"}, {0, DQ::NodeType::Coins, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        DQ::DailyQuestNode* node = view->GetNode(c.node);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Type(), c.type);
        // The chest and skin columns bind booster rows only; the 2 given for node 4 is never
        // compared.
        if (c.type != DQ::NodeType::Boosters) continue;
        EXPECT_EQ(node->ChestNumber(), c.chest);
        EXPECT_EQ(node->CurrentPivot()->chestSkin, c.skin);
    }
    // The eight quests reach chest number 3 at most, so a higher number is asked of the function
    // directly.
    EXPECT_EQ(DQ::ChestSkin(6), "chest_05");
    // Node 2 lists its ticket before the coins and node 4 lists it after a bomb: in both orders
    // the ticket decides the node's look, and its item id is the sprite name.
    auto* ticket = view->GetNode(2)->CurrentPivot();
    ASSERT_TRUE(ticket->lockedSprite && ticket->completedSprite);
    EXPECT_EQ(ticket->lockedSprite->SpriteName(), "TicketSilver");
    EXPECT_EQ(ticket->completedSprite->SpriteName(), "TicketSilver");
    EXPECT_EQ(view->GetNode(4)->CurrentPivot()->lockedSprite->SpriteName(), "TicketGold");
    EXPECT_EQ(Shown(8), Display::Hidden) << "slots past the quests stay hidden";
    EXPECT_FALSE(view->GetNode(8)->gameObject()->activeSelf());
}

// Counts the root as well as its descendants, by a part of the name, so a copy with a suffix added
// to its name is still found.
int ObjectsNamed(const engine::Transform& root, std::string_view part) {
    int found = root.gameObject()->name().find(part) != std::string::npos ? 1 : 0;
    for (const engine::Transform* child : root.children()) found += ObjectsNamed(*child, part);
    return found;
}

// The map is kept for its next showing, as a copy of its nine hundred objects takes a frame of its
// own: shown again over other quests it is the same view and shows only those, each reward once,
// with one avatar, its bubbles shut, and a tap opening one bubble.
TEST_F(DailyQuestViewsTest, TheMapShownAgainIsTheKeptOneAndShowsOnlyTheNewQuests) {
    const game::ItemAmount coins{"Coins", 50}, bomb{"Bomb", 1}, silver{"TicketSilver", 1};
    // Eight quests now and three later, so a slot, reward or bubble left over from the first
    // showing would be visible in the second.
    config->config->Quests.assign(8, Quest({bomb, coins}));
    ASSERT_NE(Open(), nullptr);
    DQ::DailyQuestSagaView* first = view;
    const int avatars = ObjectsNamed(*view->transform(), "PlayerAvatar");
    EXPECT_EQ(avatars, 1);
    view->GetNode(2)->OnClick();
    ASSERT_TRUE(Bubble(2));
    // The bubble of node 2 is left open on purpose, and the frames after this let the close run
    // before the map is asked for again.
    OmbrelUI::UIViewManager::Instance()->CloseAll();
    Frames(30);

    config->config->Quests = {Quest({coins}), Quest({bomb}), Quest({bomb, silver, coins})};
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(view, first) << "the kept map";
    EXPECT_EQ(ObjectsNamed(*view->transform(), "PlayerAvatar"), avatars);
    EXPECT_FALSE(Bubble(2)) << "a bubble open at the close is shut";
    // Node 2 had two rewards in the first showing and has three now. If the old ones were not
    // cleared, the grid would hold five slots, and node 1 would hold three instead of one.
    EXPECT_EQ(view->GetNode(2)->RewardBubble()->Grid()->Slots().size(), 3u);
    EXPECT_EQ(view->GetNode(1)->RewardBubble()->Grid()->Slots().size(), 1u);
    EXPECT_EQ(view->GetNode(1)->Type(), DQ::NodeType::Boosters);
    EXPECT_EQ(view->GetNode(2)->Type(), DQ::NodeType::Tickets);
    EXPECT_EQ(Shown(3), Display::Hidden);
    EXPECT_FALSE(view->GetNode(3)->gameObject()->activeSelf());
    // If showing the kept map again attached a second click handler, this single tap would toggle
    // the bubble twice and leave it shut.
    view->GetNode(1)->OnClick();
    EXPECT_TRUE(Bubble(1)) << "one tap, one toggle";
}

TEST_F(DailyQuestViewsTest, BubblesOpenAndCloseByTapOneAtATime) {
    ASSERT_NE(Open(), nullptr);
    // One completed entry makes node 0 a completed node for the tap further down. The state is
    // edited behind the view's back, so a new snapshot has to be handed over.
    State().CompletedQuests.assign(1, DQ::QuestStateInfo{"03/10/2026 09:00", true, false});
    view->UpdateFromState(quest->GetCurrentChallengeState());
    view->GetNode(2)->OnClick();
    EXPECT_TRUE(Bubble(2));
    view->GetNode(2)->OnClick();
    EXPECT_FALSE(Bubble(2));
    view->GetNode(2)->OnClick();
    view->GetNode(3)->OnClick();
    EXPECT_FALSE(Bubble(2));
    EXPECT_TRUE(Bubble(3));
    view->GetNode(0)->OnClick();
    EXPECT_TRUE(Bubble(3)) << "a completed node ignores taps";
    EXPECT_FALSE(Bubble(0));
    // A null node stands for a tap on no node: it closes the open bubble and opens none.
    view->NodeRewardClicked(nullptr);
    EXPECT_FALSE(Bubble(3));
    // The bubble counts as shut at once, but its object goes inactive only after the scale-out,
    // hence the frames in between.
    Frames(30);
    EXPECT_FALSE(view->GetNode(3)->RewardBubble()->gameObject()->activeSelf()) << "hidden once scaled out";
}

// Drawn, the map stands on its panel: each shown node's picture differs from the panel behind it,
// and the title and the Play button's caption show. The map's pictures once named sprites that no
// atlas holds, so it drew nothing over the dimmed saga map.
TEST_F(DailyQuestViewsTest, TheDrawnMapShowsEachShownNodeAndItsTexts) {
    ASSERT_NE(Open(), nullptr);
    Frames(60);
    const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
    // This one point of the view is the background sample that every node is compared with; the
    // brightness check confirms that it did land on the dark panel.
    const engine::Vector3 corner = toolkit_test::OnScreen(*view->gameObject(), {-300, -200, 0});
    const toolkit_test::Rgb panel = toolkit_test::ColourAt(*frame, corner.x, corner.y);
    const auto [r, g, b] = panel;
    EXPECT_LT(r + g + b, 300) << "no dark panel";
    int shown = 0;
    for (int i = 0; i < view->NodeCount(); ++i) {
        if (Shown(i) == Display::Hidden || !view->GetNode(i)->gameObject()->activeInHierarchy()) continue;
        SCOPED_TRACE(i);
        ++shown;
        const engine::Vector3 middle = toolkit_test::OnScreen(*view->GetNode(i)->gameObject());
        EXPECT_NE(toolkit_test::ColourAt(*frame, middle.x, middle.y), panel) << "the node draws nothing";
    }
    // The loop skips hidden and inactive nodes, so without this count a map that shows no node at
    // all would pass.
    EXPECT_EQ(shown, static_cast<int>(config->config->Quests.size()));
    for (const char* part : {"Title", "PlayPivot/PlayButton"}) {
        SCOPED_TRACE(part);
        engine::GameObject* object = view->transform()->Find(part)->gameObject();
        // The scan covers the middle four fifths of the element: a width of 200 is read from -80
        // to 80, which keeps clear of the edges.
        const float half = 0.4f * object->GetComponent<OmbrelUI::UIElement>()->Size().x;
        EXPECT_GT(toolkit_test::ColoursAcross(*frame, *object, -half, half), 2u) << "no text";
    }
    // Made after the view was shown, the avatar takes the view's layer: on the template's own it
    // stood outside the view camera's sight and never drew.
    engine::GameObject* avatar = view->Avatar();
    ASSERT_NE(avatar, nullptr);
    const engine::Vector3 standing = toolkit_test::OnScreen(*avatar);
    // The avatar stands on a node, so differing from the panel would prove nothing. The same point
    // is compared between a frame with the avatar and one without it.
    avatar->SetActive(false);
    Frames(1);
    const std::shared_ptr<engine::Texture2D> without = engine::SoftwareRasterizer::DrawFrame(engine);
    EXPECT_NE(toolkit_test::ColourAt(*frame, standing.x, standing.y), toolkit_test::ColourAt(*without, standing.x, standing.y))
        << "the avatar draws nothing";
}

TEST_F(DailyQuestViewsTest, TheBottomAreaFollowsTheSnapshot) {
    ASSERT_NE(Open(), nullptr);
    struct Case {
        const char* what;
        bool pending, cooldown;
        bool play, wait, claim;
    };
    // The last row sets both flags: the pending reward wins, and the claim area replaces the wait
    // area.
    const Case cases[] = {
        {"quest open", false, false, true, false, false},
        {"cooldown", false, true, false, true, false},
        {"pending reward during a cooldown", true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of the snapshot is changed, not the model, so no case carries its flags into the
        // next.
        DQ::DailyQuestChallengeState state = quest->GetCurrentChallengeState();
        state.HasPendingReward = c.pending;
        state.HasQuestCooldown = c.cooldown;
        view->UpdateFromState(state);
        EXPECT_EQ(Active(view->playPivot), c.play);
        EXPECT_EQ(Active(view->waitPivot), c.wait);
        EXPECT_EQ(Active(view->claimPivot), c.claim);
    }
    EXPECT_EQ(view->skipPlayingPriceLabel->Text(), "90");
    EXPECT_EQ(view->skipWaitingPriceLabel->Text(), "40");
}

TEST_F(DailyQuestViewsTest, TheCountdownDropsBySecondsAndStopsAtItsLastTextAtMidnight) {
    // The clock is set before Open because the challenge starts in there, and this puts its start
    // on the previous day.
    SetNow(Day(0, 23, 59, 57) - runtime::util::TimeSpan::FromHours(24));  // a win the day before
    ASSERT_NE(Open(), nullptr);
    SetNow(Day(0, 0, 0, 30));
    // The cooldown ends at the next midnight. From 0:00:30 that leaves 24:00:00 less 30 seconds,
    // the "23:59:30" expected below.
    State().QuestCooldownEndDateString = Text(Day(1));
    view->UpdateFromState(quest->GetCurrentChallengeState());
    // A frame of zero length lets the label refresh without any time passing.
    engine.Step(0.0f);
    EXPECT_EQ(view->CountDownText(), "23:59:30");
    Second();
    EXPECT_EQ(view->CountDownText(), "23:59:29");
    // The second that follows brings the clock to 23:59:59, one second before the end. The next
    // one reaches midnight, where no time is left and the text stays as it was.
    SetNow(Day(0, 23, 59, 58));
    Second();
    EXPECT_EQ(view->CountDownText(), "0:00:01");
    Second();
    Second();
    Second();
    EXPECT_EQ(view->CountDownText(), "0:00:01") << "past midnight the label keeps its last text";
    EXPECT_TRUE(Active(view->waitPivot)) << "until the next snapshot";
}

TEST_F(DailyQuestViewsTest, MissedQuestsAreCrossedOutFromTheLastAvailableOneAFractionOfASecondApart) {
    ASSERT_NE(Open(), nullptr);
    // The call ends with nodes 6 and 5 crossed out and node 4 still available, so the 2 works as a
    // number of nodes and the 6 as the index to start from, going backwards.
    Driven cross(view->AnimateCrossingOutMissedQuests(2, 6));
    cross.Step();
    EXPECT_TRUE(view->GetNode(6)->CurrentPivot()->crossPivot->activeSelf());
    EXPECT_FALSE(view->GetNode(5)->CurrentPivot()->crossPivot->activeSelf());
    // Seventeen frames of a sixtieth make about 0.283 s, just short of the 0.3 s gap; an
    // eighteenth would reach it.
    for (int i = 0; i < 17; ++i) {
        engine.Step(1.0f / 60.0f);
        cross.Step();
    }
    EXPECT_FALSE(view->GetNode(5)->CurrentPivot()->crossPivot->activeSelf()) << "not before 0.3 s";
    cross.RunFrames(engine, 40);
    EXPECT_FALSE(cross.Running());
    EXPECT_EQ(Shown(5), Display::Missed);
    EXPECT_EQ(Shown(6), Display::Missed);
    EXPECT_EQ(Shown(4), Display::Available);
}

TEST_F(DailyQuestViewsTest, TheAvatarStandsOnTheCurrentQuestAndWalksOneNode) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(view->Avatar(), nullptr);
    widgets_test::ExpectVector(view->Avatar()->transform()->localPosition(), view->GetNode(0)->transform()->localPosition());
    // The argument is the node the avatar leaves: 0 takes it from node 0 to node 1.
    Driven walk(view->MoveAvatar(0));
    walk.RunFrames(engine, 30);
    EXPECT_FALSE(walk.Running());
    widgets_test::ExpectVector(view->Avatar()->transform()->localPosition(), view->GetNode(1)->transform()->localPosition());
    ASSERT_TRUE(view->path && view->path->mesh());
    auto* filter = view->path->gameObject()->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // The filter must hold the very mesh the path built, or the path would have a length and still
    // not be what is drawn.
    EXPECT_EQ(filter->sharedMesh(), view->path->mesh());
    EXPECT_GT(view->path->GetLength(), 0.0f) << "the path runs through the challenge's nodes";
}

TEST_F(DailyQuestViewsTest, ASkipIsRaisedOnlyWhenItsPurchaseSucceeds) {
    ASSERT_NE(Open(), nullptr);
    int skipped = 0, cooldownSkipped = 0;
    auto a = view->QuestSkipped().Subscribe([&] { ++skipped; });
    auto b = view->CooldownSkipped().Subscribe([&] { ++cooldownSkipped; });
    view->SkipPlayingClicked();
    Frames(3);
    // The outcome is switched only after the first purchase has had its frames to finish, so that
    // failure applies to the second one alone.
    shop->outcome = economy::StandInShop::Outcome::Fail;
    view->SkipWaitingClicked();
    Frames(3);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(cooldownSkipped, 0);
    // The failed purchase is recorded too. This shows that the second skip did reach the shop and
    // was held back by the result, not by a click that did nothing.
    ASSERT_EQ(shop->Purchases().size(), 2u);
    EXPECT_EQ(shop->Purchases()[0].item, economy::ShopItemIdentifier("ShopItemSkipPlayDailyQuest"));
    EXPECT_EQ(shop->Purchases()[1].item, economy::ShopItemIdentifier("ShopItemSkipWaitDailyQuest"));
}

TEST_F(DailyQuestViewsTest, TheMissedDaysViewCountsInSingularOrPlural) {
    EXPECT_EQ(DQ::MissedDaysMessage(1), "You missed 1 daily quest!");
    EXPECT_EQ(DQ::MissedDaysMessage(3), "You missed 3 daily quests!");
    // The routine runs until the view has closed, so it is driven by hand: a few frames to show
    // the view, then the dismissal, then enough frames for it to end.
    Driven shown(DQ::ShowAndWaitFor(DQ::DailyQuestInfoDaysView::TemplatePath, typeid(DQ::DailyQuestInfoDaysView), OmbrelUI::ViewParameters{2}));
    shown.RunFrames(engine, 3);
    auto* info = manager->FindView<DQ::DailyQuestInfoDaysView>();
    ASSERT_NE(info, nullptr) << "no shipped template";
    EXPECT_EQ(info->message->Text(), "You missed 2 daily quests!");
    info->Dismiss();
    shown.RunFrames(engine, 120);
    EXPECT_FALSE(shown.Running());
}

}  // namespace dailyquest_views_test
