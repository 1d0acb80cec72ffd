// The tournament standings made from the shipped templates and shown by the view manager, over a
// stub tournament whose cloud holds the rows; texts go through a localisation that brackets them.
#include "game/tournaments/views/leaderboard/TournamentLeaderboardView.h"

#include "engine/rendering/RenderingRegistration.h"
#include "engine/rendering/TextureResources.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "runtime/util/random/RandomHelper.h"
#include "services/localisation/L.h"
#include "tests/game/tournaments/TournamentStubs.h"
#include "tests/support/BracketLocalization.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/labels/UIFontStyle.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"

#include <gtest/gtest.h>

namespace tournament_leaderboard_test {

namespace T = VantrelModules::Tournament;
using Fablewick::Tournament::TournamentScreenServices;

// Seconds per step. The timing checks measure in whole steps, so their tolerances have to span a
// few of them.
constexpr float kFrame = 0.05f;

// The default name has two words, as the view shows only the first. An empty name makes a row fall
// back on its placeholder.
T::TournamentScore Row(int score, std::string deviceId, std::string name = "Some One") {
    T::TournamentScore row;
    row.score = score;
    row.deviceId = std::move(deviceId);
    row.displayName = std::move(name);
    return row;
}

class LeaderboardViewTest : public toolkit_test::ViewsTest {
protected:
    // Clears the global settings and textures first, then registers its own, so nothing left by
    // another test is picked up.
    LeaderboardViewTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        T::RegisterTournamentLeaderboardView(engine.registry());
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        engine::TextureResources::Reset();

        auto setup = tournament_stubs::ThreeRanks(" League");
        // Names a style after each rank, such as "GoldStyle", so the place a label was styled for
        // can be read from the name requested.
        for (auto& rank : setup->ranks) rank.fontStyle = std::string(T::RankName(rank.tournamentRank)) + "Style";
        for (int i = 0; i < 5; ++i) {
            const std::string path = "Portraits/P" + std::to_string(i);
            setup->portraitTextures.push_back(path);
            // Registers a loader, not a texture, so that a portrait counts as loaded only after
            // something has asked for it.
            engine::TextureResources::Register(path, [] { return std::make_shared<engine::Texture2D>(4, 4); });
        }
        services->setup = setup;
        services->tournament = tournament;
        services->account = account;
        services->userImages = images;
        // Makes a style on the first request and returns the same object afterwards. Tests can
        // thus compare styles by pointer, and the size of the map tells how many different names
        // were asked for.
        services->fontStyle = [this](const std::string& name) {
            auto& style = styles[name];
            if (!style) style = std::make_shared<OmbrelUI::UIFontStyle>();
            return style;
        };
        TournamentScreenServices::Set(services);
    }
    // These globals outlive the fixture, and the style lookup in the services captures it, so they
    // are cleared before its members go.
    ~LeaderboardViewTest() override {
        TournamentScreenServices::Set(nullptr);
        VantrelModules::Localization::L::SetRuntime(nullptr);
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        engine::TextureResources::Reset();
    }

    // Throws where the other checks use ASSERT, because a function that returns a reference cannot
    // use it. The closed flag is kept in the fixture since the view itself may be gone once it is
    // set.
    T::TournamentLeaderboardView& Show(bool focusBottom) {
        state = manager->ShowView<T::TournamentLeaderboardView>();
        if (!state || !state->View()) throw std::runtime_error("the view did not show");
        auto& view = dynamic_cast<T::TournamentLeaderboardView&>(*state->View());
        view.Initialize(tournament, focusBottom, account);
        closed = false;
        closedSubscription = view.OnClosed().Subscribe([this] { closed = true; });
        return view;
    }
    // Rows in the order of the scroll root's children, skipping those that are no leaderboard
    // items. The pointers are good only while the view lives.
    std::vector<T::TournamentLeaderboardItem*> Rows(const T::TournamentLeaderboardView& view) const {
        std::vector<T::TournamentLeaderboardItem*> rows;
        engine::Transform* root = view.itemList->ScrollRoot();
        for (int i = 0; i < root->childCount(); ++i)
            if (auto* item = root->GetChild(i)->gameObject()->GetComponent<T::TournamentLeaderboardItem>()) rows.push_back(item);
        return rows;
    }
    // Steps until the view has closed (it may be gone then); the seconds it took, or -1 past the limit.
    float SecondsUntilClosed(float limit = 10.0f) {
        for (float t = 0; t < limit; t += kFrame) {
            if (closed) return t;
            engine.Step(kFrame);
        }
        return -1;
    }

    std::shared_ptr<tournament_stubs::StubTournament> tournament = std::make_shared<tournament_stubs::StubTournament>();
    std::shared_ptr<tournament_stubs::StubAccount> account = std::make_shared<tournament_stubs::StubAccount>();
    std::shared_ptr<tournament_stubs::RecordingUserImages> images = std::make_shared<tournament_stubs::RecordingUserImages>();
    std::shared_ptr<TournamentScreenServices> services = std::make_shared<TournamentScreenServices>();
    std::map<std::string, std::shared_ptr<OmbrelUI::UIFontStyle>> styles;
    std::shared_ptr<OmbrelUI::UIViewState> state;
    bool closed = false;
    engine::Subscription closedSubscription;
};

// Place 1 asks for gold, 2 for silver and 3 for bronze. The fifth row's style serves as the
// untouched one that place 4 has to match.
TEST_F(LeaderboardViewTest, TheTopThreePlacesWearTheRankStylesAndTheRestKeepTheirOwn) {
    for (int i = 0; i < 5; ++i) tournament->cloud->overall.push_back(Row(1000 - i * 100, "rival-" + std::to_string(i)));
    auto& view = Show(false);
    const auto rows = Rows(view);
    ASSERT_EQ(rows.size(), 5u);
    const std::shared_ptr<OmbrelUI::UIFontStyle> own = rows[4]->positionNumber->FontStyle();
    const struct {
        int place;
        const char* style;
    } cases[] = {{1, "GoldStyle"}, {2, "SilverStyle"}, {3, "BronzeStyle"}, {4, nullptr}, {5, nullptr}};
    for (const auto& c : cases) {
        const auto& label = *rows[static_cast<std::size_t>(c.place - 1)]->positionNumber;
        EXPECT_EQ(label.Text(), "#" + std::to_string(c.place));
        if (c.style)
            EXPECT_EQ(label.FontStyle(), styles[c.style]) << "place " << c.place;
        else
            EXPECT_EQ(label.FontStyle(), own) << "place " << c.place;
    }
    // Three entries mean the lookup was never called for another name, not even to be ignored.
    EXPECT_EQ(styles.size(), 3u) << "no style is looked up below place 3";
}

// The player is recognised by device id, not by name: the row named "Me Myself" still reads as
// you.
TEST_F(LeaderboardViewTest, ThePlayersRowSaysYouInItsColourAndOthersGetThePlaceholderOfTheirDevice) {
    tournament->cloud->overall = {Row(900, "rival-a", "Ann Lee"), Row(800, "my-device", "Me Myself"), Row(700, "rival-b", "")};
    auto& view = Show(false);
    const auto rows = Rows(view);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(view.PlayerItem(), rows[1]);
    EXPECT_EQ(rows[1]->userName->Text(), "[You]");
    EXPECT_EQ(rows[1]->BG->Color(), rows[1]->YouColor);
    EXPECT_TRUE(rows[1]->meRoot->activeSelf());
    EXPECT_FALSE(rows[0]->meRoot->activeSelf());
    EXPECT_GE(images->currentUser, 1);

    EXPECT_EQ(rows[0]->userName->Text(), "Ann") << "the first name only";
    // The name and portrait are derived from a hash of the device id, so the same rival gets the
    // same placeholder each time.
    const int seed = VantrelModules::PuzzleCloud::StableTextHash("rival-b");
    EXPECT_EQ(rows[2]->userName->Text(), VantrelModules::Random::RandomHelper::RandomName(seed));
    EXPECT_FALSE(rows[2]->userName->Text().empty());
    const std::string portrait = *services->setup->GetRandomPortrait(seed);
    EXPECT_TRUE(engine::TextureResources::IsLoaded(portrait)) << "the portrait comes from the same seed as the name";
}

TEST_F(LeaderboardViewTest, APlayerAbsentFromTheStandingsGetsNoPopAndTheViewScrollsToTheEndAndCloses) {
    for (int i = 0; i < 4; ++i) tournament->cloud->overall.push_back(Row(1000 - i * 100, "rival-" + std::to_string(i)));
    auto& view = Show(true);
    // The flag is set before the call that tries the animation, which depends on it.
    view.SetAnimateFocusOfPlayerOnViewDidAppear(true);
    view.TryToToAnimateFocusOfPlayer();
    EXPECT_EQ(view.PlayerItem(), nullptr);
    EXPECT_EQ(view.FocusPosition(), engine::Vector2(0, 0));
    const float content = view.itemList->TotalContentSize().y;
    ASSERT_GT(content, 0.0f);
    // With no player to aim at, the scroll goes the whole length of the content.
    EXPECT_EQ(view.FocusScroll(), engine::Vector2(0, -content));
    // 0.4 s before the scroll, its own time (distance / 750), then 0.3 s: no pop in between.
    const float expected = 0.4f + content / T::TournamentLeaderboardView::kScrollSpeed + 0.3f;
    // References that turn false once their row is destroyed, which can happen in the very step
    // that closes the view.
    std::vector<engine::Ref<T::TournamentLeaderboardItem>> rows;
    for (auto* row : Rows(view)) rows.emplace_back(row);
    float smallest = 1;
    float took = -1;
    for (float t = 0; t < 10 && took < 0; t += kFrame) {
        engine.Step(kFrame);
        for (auto& row : rows)
            if (row) smallest = std::min(smallest, row->transform()->localScale().x);
        if (closed) took = t;
    }
    EXPECT_NEAR(took, expected, 0.2f);
    EXPECT_EQ(smallest, 1.0f) << "no row pops";
}

TEST_F(LeaderboardViewTest, TheFocusScrollsToThePlayerWithinTwoSecondsPopsTheRowAndCloses) {
    // The player on top of a long list: the farthest scroll from the list's start.
    tournament->cloud->overall.push_back(Row(100000, "my-device", "Me"));
    for (int i = 0; i < 80; ++i) tournament->cloud->overall.push_back(Row(10000 - i * 10, "rival-" + std::to_string(i)));
    auto& view = Show(true);
    Frames(2);
    ASSERT_NE(view.PlayerItem(), nullptr);
    const float distance = std::abs(view.FocusScroll().y);
    // More than four seconds at the normal speed, so a scroll that takes two can only come from
    // the cap.
    ASSERT_GT(distance / T::TournamentLeaderboardView::kScrollSpeed, 4.0f) << "a distance far longer than two seconds at the speed";
    engine::Ref<T::TournamentLeaderboardItem> player(view.PlayerItem());
    // Taken before the animation starts, as the row is moved along z while it pops.
    const float z = player->transform()->localPosition().z;
    const float pop = view.attentionCurve.Duration();
    view.SetAnimateFocusOfPlayerOnViewDidAppear(true);
    view.TryToToAnimateFocusOfPlayer();
    float smallest = 1, took = -1, poppedAt = -1;
    for (float t = 0; t < 15 && took < 0; t += kFrame) {
        engine.Step(kFrame);
        // Checked before the row is, because the row may already be gone in the step that closes
        // the view, and the time would then be missed.
        if (closed) took = t;
        if (!player) continue;
        if (player->transform()->localScale().x < smallest) {
            smallest = player->transform()->localScale().x;
            // Keeps the time of the first shrink only, while the smallest scale goes on being
            // updated.
            if (poppedAt < 0) poppedAt = t;
        }
        if (player->transform()->localPosition().z != z) {
            // The row is either at its own depth or exactly 40 off it, never in between.
            EXPECT_EQ(player->transform()->localPosition().z, z - 40);
        }
    }
    // 0.4 s, the scroll cut to 2 s, 0.4 s, the pop, 0.3 s.
    EXPECT_NEAR(poppedAt, 0.4f + 2.0f + 0.4f, 3 * kFrame);
    EXPECT_LT(smallest, 0.5f) << "the player's row popped from zero";
    // The same steps as above, then the pop for as long as its curve lasts and the final 0.3 s,
    // within three frames or 0.15 s.
    EXPECT_NEAR(took, 0.4f + 2.0f + 0.4f + pop + 0.3f, 3 * kFrame);
}

TEST_F(LeaderboardViewTest, FromTheOverlayTheListOpensAtThePlayerAndStaysUntilDismissed) {
    for (int i = 0; i < 30; ++i) tournament->cloud->overall.push_back(Row(1000 - i, i == 20 ? "my-device" : "rival-" + std::to_string(i)));
    auto& view = Show(false);
    // Twenty rows stand above the player's, so the focus lies twenty row heights down.
    EXPECT_EQ(view.FocusPosition().y, view.FocusSize().y * 20);
    Frames(3);
    // Five seconds of steps, ample time for an unwanted close to show itself.
    for (int i = 0; i < 100; ++i) engine.Step(kFrame);
    EXPECT_FALSE(closed) << "no focus animation was asked for";
    view.DismissClicked();
    Frames(2);
    EXPECT_TRUE(closed);
}

}  // namespace tournament_leaderboard_test
