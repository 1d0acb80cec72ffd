// The small toolkit views: the booster-unlocked popup, the paged info view and the re-engagement
// popups, on objects built in the test.
#include "game/boot/views/BoosterUnlockedView.h"
#include "game/boot/views/InfoView.h"
#include "game/boot/views/ReengagementRewardsViews.h"
#include "tests/game/screens/menus/MenuFakes.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/presentation/level/hud/BoosterPorts.h"
#include "game/screens/menus/InfoViewPage.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/UISprite.h"

#include <any>
#include <optional>

namespace views_test {
namespace {

using menus_test::MenusTest;

// The pointer form of any_cast gives null when the result is empty or of another type, so nullopt
// means that no int was set. That keeps a view that has not closed apart from one that closed with
// 0.
std::optional<int> ResultOf(const OmbrelUI::UIView& view) {
    if (const int* result = std::any_cast<int>(&view.ClosingResult())) return *result;
    return std::nullopt;
}

// An inventory that knows the title of one booster and answers everything else with nothing, so
// both the title and its fallback can be tested.
class TitledBoosters final : public hud::IBoosterInventory {
public:
    int GetAmount(const hud::InventoryItem&) const override { return 0; }
    void Consume(const hud::InventoryItem&, int, const std::string&) override {}
    engine::EventView<const hud::InventoryItem&> InventoryChanged() override { return changed; }
    std::optional<hud::BoosterMetaData> GetBoosterMetaData(const hud::InventoryItem& item) const override {
        // Any other id has no metadata, which drives the view to its fallback of showing the item
        // id itself.
        if (item != "BoosterPaintbrush") return std::nullopt;
        hud::BoosterMetaData metaData;
        metaData.title = "Paintbrush";
        return metaData;
    }
    std::vector<hud::InventoryItem> GetUnlockedBoosters() const override { return {}; }

private:
    engine::Event<const hud::InventoryItem&> changed;
};

// Records how the grid was filled and animated; each animation takes `frames` frames.
class RecordingBoosterUnlockedView : public Fablewick::BoosterUnlockedView {
public:
    // One entry per call, so the length of each list also tells how often the grid was filled or
    // animated.
    std::vector<std::size_t> filled;  // reward counts
    std::vector<std::pair<bool, bool>> animated;  // (detach, dimBackground)
    int frames = 3;

protected:
    // Records the count and then passes on to the real method, so the grid is still filled as
    // usual.
    void InitializeGrid(const std::vector<economy::ItemAmount>& rewards) override {
        filled.push_back(rewards.size());
        BoosterUnlockedView::InitializeGrid(rewards);
    }
    // Stands in for the real animation and does not call it. The fixed wait leaves a gap in which
    // a test can see the view closed but the callback not yet run.
    Fibers::Coroutine AnimateGrid(bool detach, bool dimBackground) override {
        animated.emplace_back(detach, dimBackground);
        co_yield Fibers::FiberHelper::WaitForFrames(frames);
    }
};

class BoosterUnlockedViewTest : public MenusTest {
protected:
    // The inventory and the localisation are global and are put in place before the view exists,
    // so it cannot pick up those of an earlier test.
    BoosterUnlockedViewTest() {
        VantrelModules::Foundation::ManagerRepository::Reset();
        VantrelModules::Foundation::ManagerRepository::Register<hud::IBoosterInventory>(std::make_shared<TitledBoosters>(),
                                                                                         core::reflection::TypeOf<hud::IBoosterInventory>());
        // The table turns the key "{0}!" into "{0} unlocked!", so the title "Paintbrush" comes out
        // as "Paintbrush unlocked!". A view that skipped the lookup would show "Paintbrush!".
        VantrelModules::Localization::L::SetRuntime(std::make_shared<widgets_test::TableLocalization>(
            std::map<std::string, std::string>{{"{0}!", "{0} unlocked!"}}));
        view = MakeWith<RecordingBoosterUnlockedView>("BoosterUnlocked");
        // The view's parts are added after the view itself, under the names it looks for, so they
        // must be in place before the first Load.
        celebration = Make("CelebrationState", view->gameObject());
        titleLabel = Label("Title", "template", view->gameObject());
    }
    ~BoosterUnlockedViewTest() override { VantrelModules::Foundation::ManagerRepository::Reset(); }

    // Loads the view as the pool would, with two rewards: one of the booster and 20 coins. The
    // callback counts how often the reward flow ran to its end.
    void Load(const std::string& booster) {
        view->LoadedFromPool({Fablewick::BoosterUnlockedView::BoosterUnlockedViewParameters{
            booster, {economy::ItemAmount{booster, 1}, economy::ItemAmount{"Coin", 20}}, [this] { ++completed; }}});
    }

    RecordingBoosterUnlockedView* view = nullptr;
    engine::GameObject* celebration = nullptr;
    OmbrelUI::UILabel* titleLabel = nullptr;
    int completed = 0;
};

TEST_F(BoosterUnlockedViewTest, ShowsTheBoostersTitleAndRewardsAndCelebratesOnceItAppeared) {
    Load("BoosterPaintbrush");
    EXPECT_EQ(titleLabel->Text(), "Paintbrush unlocked!");
    // One entry of 2: the grid was filled once, with both rewards.
    EXPECT_EQ(view->filled, std::vector<std::size_t>{2});
    EXPECT_FALSE(celebration->activeSelf());
    view->ViewDidAppear();
    EXPECT_TRUE(celebration->activeSelf());

    // The same view is loaded a second time, as happens with a pooled object, so whatever the
    // first showing left on must be reset by the load.
    Load("BoosterUnknown");
    EXPECT_EQ(titleLabel->Text(), "BoosterUnknown unlocked!") << "without metadata the item id serves";
    EXPECT_FALSE(celebration->activeSelf()) << "hidden again for the next showing";
}

TEST_F(BoosterUnlockedViewTest, ContinuePressedTwiceRunsTheRewardFlowOnce) {
    Load("BoosterPaintbrush");
    view->ViewDidAppear();
    Send(view, "ContinueClicked");
    Send(view, "ContinueClicked");
    // One frame is enough for the flow to close the view and start the grid's animation, but not
    // for the animation's three frames to pass.
    Frames(1);
    EXPECT_EQ(ResultOf(*view), 0) << "closed first";
    EXPECT_EQ(view->animated, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(completed, 0) << "not before the grid's animation ended";
    // Six frames outlast the three of the animation, so the callback has run by now, and only once
    // despite the two presses.
    Frames(6);
    EXPECT_EQ(completed, 1);
    // The flow is over by now, so this checks that a late press does not start it again either.
    Send(view, "ContinueClicked");
    Frames(6);
    EXPECT_EQ(completed, 1);
}

class InfoViewTest : public MenusTest {
protected:
    // An info view with `count` pages under "Pages", each with one element, and its two buttons.
    Fablewick::InfoView* Make(int count) {
        // The base is named because Make(int) in this class hides the base's Make(name, parent).
        engine::GameObject* root = MenusTest::Make("Info");
        // The root stays inactive while it is built, so that the view, added last, wakes only when
        // its pages and both buttons are there to be found.
        root->SetActive(false);
        engine::GameObject* holder = MenusTest::Make("Pages", root);
        for (int i = 0; i < count; ++i) {
            auto* page = MakeWith<menus::InfoViewPage>("Page" + std::to_string(i), holder);
            page->elementsToShow.push_back(MakeWith<OmbrelUI::UISprite>("Element", page->gameObject()));
        }
        previous = MakeWith<OmbrelUI::UIButton>("PreviousPageButton", root);
        next = MakeWith<OmbrelUI::UIButton>("NextPageButton", root);
        auto* view = root->AddComponent<Fablewick::InfoView>();
        root->SetActive(true);
        Frames(1);
        return view;
    }
    // One character per page, "x" for active, then a space and an arrow for each visible button.
    // Page 0 of three reads "x-- >" and a single page "x ". The pages come from the given view but
    // the buttons from the fixture, so only the view made last can be described.
    std::string Shown(const Fablewick::InfoView& view) const {
        std::string shown;
        for (const auto& page : view.pages) shown += page->gameObject()->activeSelf() ? "x" : "-";
        return shown + (previous->gameObject()->activeSelf() ? " <" : " ") + (next->gameObject()->activeSelf() ? ">" : "");
    }
    static float ElementAlpha(const Fablewick::InfoView& view, int page) {
        return view.pages[static_cast<std::size_t>(page)]->elementsToShow[0]->Alpha();
    }

    OmbrelUI::UIButton* previous = nullptr;
    OmbrelUI::UIButton* next = nullptr;
};

TEST_F(InfoViewTest, TheButtonsShowOnlyWhereThereIsAPageToGoTo) {
    // With one page neither button has a target, so nothing follows the space.
    EXPECT_EQ(Shown(*Make(1)), "x ");
    Fablewick::InfoView* view = Make(3);
    EXPECT_EQ(Shown(*view), "x-- >");
    Send(view, "NextClicked");
    EXPECT_EQ(Shown(*view), "-x- <>");
    Send(view, "NextClicked");
    EXPECT_EQ(Shown(*view), "--x <");
    // Already on index 2 of three pages, so this press must change nothing.
    Send(view, "NextClicked");
    EXPECT_EQ(view->currentPageIndex, 2) << "no page past the last";
    // Three presses for two steps: 2 goes to 1, then 0, and the third has to stay at 0.
    Send(view, "PreviousClicked");
    Send(view, "PreviousClicked");
    Send(view, "PreviousClicked");
    EXPECT_EQ(Shown(*view), "x-- >");
}

TEST_F(InfoViewTest, APageChangeRestartsTheEntranceOnTheNewPageAndCloseEndsItWithZero) {
    Fablewick::InfoView* view = Make(2);
    EXPECT_TRUE(view->IsAnimating());
    // Long enough for the entrance to run out, so that the next IsAnimating can only come from the
    // page change.
    Frames(200);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_FLOAT_EQ(ElementAlpha(*view, 0), 1.0f);
    // This 1 is the starting point for the 0 checked after the page change: only an entrance that
    // has begun can have hidden the element.
    EXPECT_FLOAT_EQ(ElementAlpha(*view, 1), 1.0f) << "a page not yet shown has not played its entrance";

    Send(view, "NextClicked");
    EXPECT_TRUE(view->IsAnimating());
    EXPECT_FLOAT_EQ(ElementAlpha(*view, 1), 0.0f) << "the new page's entrance began: its element hides first";
    Send(view, "CloseClicked");
    // Checked with no frame in between, so closing must stop the animation at once and not let it
    // run out.
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(ResultOf(*view), 0);
}

TEST_F(InfoViewTest, TheReengagementPopupsCloseWithZero) {
    namespace rv = VantrelModules::ReengagementRewards::Views;
    // These views sit on bare objects without a template, so closing must depend on nothing but
    // the click message.
    OmbrelUI::UIView* views[] = {MakeWith<rv::ReengagementRewardsGateView>("Gate"), MakeWith<rv::ReengagementRewardsView>("Rewards")};
    for (OmbrelUI::UIView* popup : views) {
        Send(popup, "ButtonClicked");
        EXPECT_EQ(ResultOf(*popup), 0) << popup->gameObject()->name();
    }
}

}  // namespace
}  // namespace views_test
