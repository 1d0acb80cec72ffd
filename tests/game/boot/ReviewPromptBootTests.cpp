// The review prompt as the boot composes it: asked at the first settled main-map visit of a run,
// five stars open the store page and the reward grants its coins once, a second visit of the same
// run does not count, and a new version of the app asks again.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/bootstrap/ManagerRepository.h"
#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "game/boot/Boot.h"
#include "game/map/api/IMainMapFlow.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/sidefeatures/review/ReviewManager.h"
#include "game/sidefeatures/review/ReviewViews.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/economy/ports/IInventoryManager.h"
#include "tests/game/boot/BootGameRun.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace {

using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;
using VantrelModules::Foundation::ManagerRepository;
using VantrelModules::Review::AskForReviewView;
using VantrelModules::Review::ReviewManager;
using VantrelModules::Review::ReviewRewardView;

// A flow that ends after one step, handing the map back.
class OneFrameFlow final : public screens::IFlow {
public:
    bool ended = false;
    Fibers::Coroutine Run() override { return Step(this); }
    void OnExit() override { ended = true; }

private:
    static Fibers::Coroutine Step(OneFrameFlow*) { co_yield nullptr; }
};

class ReviewPromptBootTest : public ::testing::Test {
protected:
    // Opens the composed game with nothing of the map lent, asks every run from the moment the
    // manager is registered, and steps until the ask view shows (or `frames` have passed).
    static AskForReviewView* OpenUntilAsked(GameRun& run, int frames = 6000) {
        run.lent.mainMapFlowFactory = nullptr;
        run.lent.levelSessionFactory = nullptr;
        run.lent.levelSessionSetter = nullptr;
        if (!run.Open()) return nullptr;
        bool configured = false, introClosed = false;
        for (int frame = 0; frame < frames && !Shown<AskForReviewView>(); ++frame) {
            run.Frames(1);
            if (!configured)
                if (auto review = ManagerRepository::TryGet<ReviewManager>()) {
                    review->UpdateConfig(1, 0);
                    configured = true;
                }
            if (!introClosed && std::find(run.screens->calls.begin(), run.screens->calls.end(), "intro") != run.screens->calls.end()) {
                introClosed = true;
                run.screens->CloseIntro(Fablewick::Flows::IntroResult::Play);
            }
        }
        return Shown<AskForReviewView>();
    }
    template <class View>
    static View* Shown() {
        OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
        return manager ? dynamic_cast<View*>(manager->FindView(typeid(View))) : nullptr;
    }
    static void Click(const engine::Component& view, std::string_view button) {
        OmbrelUI::UIButton* found = widgets::template_parts::ChildComponent<OmbrelUI::UIButton>(view, button);
        ASSERT_NE(found, nullptr) << button;
        found->OnClick();
    }
    // Where the run stands when no ask came.
    static std::string Where() {
        auto flows = ManagerRepository::TryGet<screens::IFlowStack>();
        const bool onMap = flows && std::dynamic_pointer_cast<map::IMainMapFlow>(flows->Top()) != nullptr;
        return std::string(" (runs counted ") + std::to_string(RunsCount()) + (onMap ? ", on the map" : ", not on the map") +
               (OmbrelUI::UICamera::InputDisabled() ? ", input off)" : ")");
    }
    static int Coins() { return ManagerRepository::Get<economy::IInventoryManager>()->Coins(); }
    static int RunsCount() { return VantrelPrefStore::GetInt(ReviewManager::PREFS_PERSISTED_RUNS_COUNT, 0); }
    static std::string StoreLink(GameRun& run) { return "market://details?id=" + run.engine.application().identifier; }

    TempFolder prefs{"review-prompt"};
};

TEST_F(ReviewPromptBootTest, TheFirstMapVisitAsksFiveStarsOpenTheStoreAndTheCoinsComeOnceANewVersionAsksAgain) {
    {
        GameRun run(prefs.path);
        AskForReviewView* ask = OpenUntilAsked(run);
        ASSERT_NE(ask, nullptr) << run.FirstException() << Where();
        const int coinsBefore = Coins();
        Click(*ask, "FiveStarsButton");
        for (int frame = 0; frame < 120 && !Shown<ReviewRewardView>(); ++frame) run.Frames(1);
        ReviewRewardView* reward = Shown<ReviewRewardView>();
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(run.engine.application().openedUrls, std::vector<std::string>{StoreLink(run)});
        Click(*reward, "RateNowButton");
        for (int frame = 0; frame < 300 && Shown<ReviewRewardView>(); ++frame) run.Frames(1);
        EXPECT_EQ(Shown<ReviewRewardView>(), nullptr);
        EXPECT_EQ(Coins(), coinsBefore + ReviewRewardView::NUM_COINS);
        EXPECT_EQ(RunsCount(), 0);

        // A second visit of the map in the same run (a flow over it ends): the run was counted already.
        auto flows = ManagerRepository::Get<screens::IFlowStack>();
        auto over = std::make_shared<OneFrameFlow>();
        flows->Push(over);
        for (int frame = 0; frame < 300 && !over->ended; ++frame) run.Frames(1);
        ASSERT_TRUE(over->ended);
        run.Frames(240);
        EXPECT_TRUE(std::dynamic_pointer_cast<map::IMainMapFlow>(flows->Top()));
        EXPECT_EQ(RunsCount(), 0);
        EXPECT_EQ(Shown<AskForReviewView>(), nullptr);
        EXPECT_EQ(run.FirstException(), "");
        VantrelPrefStore::SaveNow();
    }
    {
        // An update of the app: asked again though the player reviewed; the reward stays used.
        GameRun run(prefs.path);
        run.engine.application().versionCode += 1;
        // A day on: the interval since the last ask has passed.
        run.engine.SetDeviceClock(std::make_shared<engine::ManualDeviceClock>(engine::kTicks2024 + 86400 * engine::kTicksPerSecond));
        AskForReviewView* ask = OpenUntilAsked(run);
        ASSERT_NE(ask, nullptr) << run.FirstException();
        const int coinsBefore = Coins();
        Click(*ask, "FiveStarsButton");
        run.Frames(120);
        EXPECT_EQ(Shown<ReviewRewardView>(), nullptr);
        EXPECT_EQ(run.engine.application().openedUrls, std::vector<std::string>{StoreLink(run)});
        EXPECT_EQ(Coins(), coinsBefore);
        EXPECT_EQ(run.FirstException(), "");
    }
}

}  // namespace
