// Cross promotion over the whole game booted in-process, as `bubbles map` runs it against the
// run's own ad server peer: the main map's hub button carries the peer's games (those without an
// icon left out), levels fetch an interstitial ad and its media, and once the interstitial rules
// allow it the side button shows the ad's button image; a finger's tap opens that interstitial,
// whose close button ends it, and the button stays hidden afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "game/ads/crosspromotion/CrossPromotionInterstitials.h"
#include "game/ads/crosspromotion/hub/HubViews.h"
#include "game/ads/crosspromotion/sidebutton/InterstitialSideMapButton.h"
#include "game/boot/Boot.h"
#include "game/flow/core/LevelStartView.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "tests/e2e/support/MapPopupPlay.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace cross_promotion_map_e2e {

using apps::player::IRunPlayer;
namespace Side = VantrelModules::SideButtonsAreaForCrossPromotion;
namespace CPI = VantrelModules::CrossPromotion::Interstitials;
namespace Hub = VantrelModules::CrossPromotion::Hub;
using LevelStart = VantrelModules::PuzzleCore::LevelPlaying::LevelStartView;

// Steers a booted game one frame at a time through AfterFrame and checks what was seen once the
// run is over. Frames go to a MapPlayer until its levels are done; after that a three-phase
// machine waits for the side button, taps the interstitial's close button, and confirms that the
// view has gone and the side button is hidden. Findings are written to a Seen owned by the test,
// which outlives the player. A step that cannot go on records its name there and ends the run as
// stuck, so a failure tells where the player stood.
constexpr int kLevels = 5;
// Long enough for the interstitials' pause between two shows (180 s of the run's clock).
constexpr int kMapFrames = 60 * 240;
// Frames a view or button is left up before it is tapped.
constexpr int kTapGap = 10;

// The defaults describe a run in which nothing happened, so a step that was never reached fails
// its check. An image width of 0 also stands for a button without a texture.
struct Seen {
    std::vector<std::string> hubGames;
    bool hubShown = false;
    bool sideShown = false;
    int buttonImageWidth = 0;
    bool interstitialShown = false;
    bool interstitialClosed = false;
    bool hiddenAfterTap = false;
    std::string stuckAt;
};

// The first T on the screen, not on a template.
template <class T>
T* OnScreen() {
    // Inactive objects are included, so callers test for activity themselves; the final check
    // depends on this, as it has to find the side button while it is hidden.
    for (T* found : engine::Engine::Current().FindObjectsOfType<T>(true))
        if (found->transform()->root()->gameObject()->name() != "[Templates]") return found;
    return nullptr;
}

// Plays levels of the main map as `bubbles map` does, then waits on the map for the side button.
class SideButtonTapper final : public IRunPlayer {
public:
    SideButtonTapper(engine::Engine& engine, const Fablewick::Boot& boot, apps::GameRunListener& listener, Seen& seen)
        : engine_(engine), seen_(seen) {
        // The level player receives references into the boot's results and the view manager, so it
        // can be created only after the boot and must not outlive them.
        levels_ = std::make_unique<apps::player::MapPlayer>(engine, *boot.GetBuildResult<screens::IFlowStack>(), *OmbrelUI::UIViewManager::Instance(),
                                                            *boot.GetBuildResult<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents>(),
                                                            boot.GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(), kLevels,
                                                            listener, "map");
    }

    State AfterFrame() override {
        // Runs before everything else, so a press lasts exactly one frame and no counter moves in
        // the frame that lifts it.
        if (e2e_test::LiftPressedPointer(engine_, pressed_)) return State::Playing;
        if (levels_) {
            const State state = levels_->AfterFrame();
            // A stuck level player ends the run through this return as well. Once it is done it is
            // dropped, and the map steps begin in the same frame.
            if (state != State::Done) return state;
            levels_.reset();
        }
        // The budget is 60 * 240 = 14400 frames, or 240 seconds at 60 frames a second, which
        // leaves a minute beyond the 180-second pause. It starts again when the side button is
        // tapped.
        if (++frames_ > kMapFrames) return Stuck(phase_ == Phase::WaitForButton ? "the side button" : "the interstitial");
        NoteHub();
        switch (phase_) {
            case Phase::WaitForButton: {
                // The next level's start view the post-level sequence opened by itself: the player declines it.
                if (auto* start = dynamic_cast<LevelStart*>(OmbrelUI::UIViewManager::Instance()->GetTopLayerView())) {
                    // A view that is already closing is not counted, so its button is clicked
                    // once. The counter is shared with the side button below, which is why it goes
                    // back to zero after the click.
                    if (!start->IsClosing() && ++sinceShown_ == kTapGap) {
                        for (auto* close : start->GetComponentsInChildren<OmbrelUI::UIButton>())
                            if (close->gameObject()->name() == "ButtonClose") close->OnClick();
                        sinceShown_ = 0;
                    }
                    return State::Playing;
                }
                auto* button = OnScreen<Side::InterstitialSideMapButton>();
                if (!button || !button->gameObject()->activeInHierarchy() || OmbrelUI::UICamera::InputDisabled()) return State::Playing;
                // Calls 1 to 9 return here and the tenth goes on to the tap.
                if (++sinceShown_ < kTapGap) return State::Playing;
                seen_.sideShown = true;
                // Read before the tap, because the button is expected to be hidden afterwards.
                const auto texture = button->textureQuad ? button->textureQuad->Material()->mainTexture() : nullptr;
                seen_.buttonImageWidth = texture ? texture->width() : 0;
                // The tap is given to the button's own UI button.
                auto* uiButton = button->GetComponent<OmbrelUI::UIButton>();
                if (!uiButton) return Stuck("the side button's UI button");
                uiButton->OnClick();
                // The interstitial gets a tap gap and a frame budget of its own, whatever the wait
                // for the button used up.
                sinceShown_ = 0;
                frames_ = 0;
                phase_ = Phase::Interstitial;
                return State::Playing;
            }
            case Phase::Interstitial: {
                auto* view = OnScreen<CPI::CrossPromotionInterstitialView>();
                // The counter is last in the condition, so it advances only in frames where the
                // view is really showing.
                if (!view || !view->gameObject()->activeInHierarchy() || ++sinceShown_ < kTapGap) return State::Playing;
                seen_.interstitialShown = true;
                engine::Transform* close = view->transform()->Find("CloseButton");
                if (!close || !apps::player::TapWithPointer(engine_, *OmbrelUI::UIViewManager::Instance(), *close->gameObject()))
                    return Stuck("the interstitial's close button");
                // Only the press has happened so far; this flag makes the next frame release the
                // button.
                pressed_ = true;
                phase_ = Phase::Closing;
                closing_ = 0;
                return State::Playing;
            }
            case Phase::Closing: {
                auto* view = OnScreen<CPI::CrossPromotionInterstitialView>();
                if (view && view->gameObject()->activeInHierarchy() && !view->IsClosing()) {
                    // A view that is still open and not closing on the 121st frame counts as
                    // stuck.
                    return ++closing_ > 120 ? Stuck("the interstitial's closing") : State::Playing;
                }
                // Reached as soon as the view starts to close, not only when it has disappeared.
                seen_.interstitialClosed = true;
                // Two more checks of the side buttons area.
                if (++closing_ < 150) return State::Playing;
                auto* button = OnScreen<Side::InterstitialSideMapButton>();
                // The button must still exist and be inactive; a button that cannot be found does
                // not count as hidden.
                seen_.hiddenAfterTap = button && !button->gameObject()->activeInHierarchy();
                return State::Done;
            }
        }
        return State::Done;
    }
    bool InLevel() const override { return levels_ && levels_->InLevel(); }
    // The level player is dropped only after it reported being done, so from then on the full
    // number is the right answer.
    int LevelsCompleted() const override { return levels_ ? levels_->LevelsCompleted() : kLevels; }

private:
    enum class Phase { WaitForButton, Interstitial, Closing };

    void NoteHub() {
        // The titles are copied once, in the first frame the hub is found active, so later frames
        // cannot add them twice.
        if (seen_.hubShown) return;
        auto* hub = OnScreen<Hub::VantrelHubMapButton>();
        // Looks at the hub's own active flag and not its parents', unlike the checks on the side
        // button and the interstitial.
        if (!hub || !hub->gameObject()->activeSelf()) return;
        seen_.hubShown = true;
        for (const auto& game : hub->HubGames()) seen_.hubGames.push_back(game->GetGameTitle());
    }
    State Stuck(const char* where) {
        seen_.stuckAt = where;
        return State::Stuck;
    }

    engine::Engine& engine_;
    Seen& seen_;
    // Null once the levels are over, which is how the other methods tell the two parts of the run
    // apart.
    std::unique_ptr<apps::player::MapPlayer> levels_;
    Phase phase_ = Phase::WaitForButton;
    int frames_ = 0;
    int sinceShown_ = 0;
    int closing_ = 0;
    bool pressed_ = false;
};

class CrossPromotionMapEndToEnd : public e2e_test::PlayFolderTest {
protected:
    CrossPromotionMapEndToEnd() : PlayFolderTest("cross-promotion-map-e2e") {}
};

TEST_F(CrossPromotionMapEndToEnd, TheHubListsThePeersGamesAndATapOnTheSideButtonOpensAndClosesItsInterstitial) {
    e2e_test::QuietRunLines lines;
    Seen seen;
    // The lambda captures the test's locals by reference; they stay valid because the run ends
    // before PlayMap returns.
    const apps::GameRunEnd end = e2e_test::PlayMap(
        folder, lines, [&](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<SideButtonTapper>(engine, boot, lines, seen); });
    // Checked first, with the recorded step in hand, since the findings below mean little if the
    // run stopped halfway.
    ASSERT_TRUE(e2e_test::PlayedThrough(end, seen.stuckAt));

    ASSERT_TRUE(seen.hubShown);
    // Compares the order as well as the titles, and an extra game would fail it too.
    EXPECT_EQ(seen.hubGames, (std::vector<std::string>{"Moss Garden", "Lantern Run"})) << "an entry without an icon, or whose icon is not found, is left out";
    ASSERT_TRUE(seen.sideShown);
    EXPECT_EQ(seen.buttonImageWidth, 64) << "the ad's button image, the peer's picture";
    EXPECT_TRUE(seen.interstitialShown) << "the tap opened the interstitial";
    EXPECT_TRUE(seen.interstitialClosed);
    EXPECT_TRUE(seen.hiddenAfterTap);
}

}  // namespace cross_promotion_map_e2e
