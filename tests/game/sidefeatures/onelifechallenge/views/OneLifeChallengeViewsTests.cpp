// The shipped start and level result views over the view manager and the real feature manager:
// the result's dots and marks after a loss and after a win, and the start view's two forms.
#include "tests/game/sidefeatures/onelifechallenge/OneLifeChallengeFakes.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/rendering/RenderingRegistration.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/mapevents/base/views/PooledViews.h"
#include "game/sidefeatures/onelifechallenge/views/OneLifeChallengeViews.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace olc_views_test {

using namespace olc_test;
using VantrelModules::Foundation::ManagerRepository;
namespace parts = widgets::template_parts;

class RecordingAudio final : public Fablewick::IOneLifeChallengeAudio {
public:
    void LevelFailed() override { played.push_back("failed"); }
    void MapMusic() override { played.push_back("map"); }
    std::vector<std::string> played;
};

class OneLifeChallengeViewsTest : public OneLifeChallengeTest {
protected:
    OneLifeChallengeViewsTest() : engine(*device.running) {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        OmbrelUI::UIViewTypeNames::Reset();
        engine::RegisterRenderingComponents(engine.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        Fablewick::RegisterOneLifeChallengeViewComponents(engine.registry());
        viewManager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        engine.Step();
        ManagerRepository::Register(manager, core::reflection::TypeOf<FM::FeatureManager>());
        Fablewick::OneLifeChallengeLevelResultView::SetAudio(audio);
    }
    ~OneLifeChallengeViewsTest() override {
        Fablewick::OneLifeChallengeLevelResultView::SetAudio(nullptr);
        OmbrelUI::UIViewTypeNames::Reset();
    }
    template <class View>
    View* Shown() {
        return dynamic_cast<View*>(viewManager->FindView(typeid(View)));
    }
    // Shows the result view as the play flow does and lets it appear and animate.
    Fablewick::OneLifeChallengeLevelResultView* ShowResult() {
        result = std::make_unique<Fibers::Fiber>(VantrelModules::MapEvents::ShowPooledViewAndWait<Fablewick::OneLifeChallengeLevelResultView>(),
                                                 Fibers::FiberBucket::Manual);
        for (int i = 0; i < 40; ++i) {
            result->Step();
            Advance(0.05);
        }
        return Shown<Fablewick::OneLifeChallengeLevelResultView>();
    }
    // Per dot: "c" completed or "u" not, then "+" check mark, "x" fail mark.
    static std::string Dots(Fablewick::OneLifeChallengeLevelResultView& view) {
        std::string out;
        for (const auto& ref : view.progressDots) {
            auto* dot = ref.Get();
            out += dot->completedRoot->activeSelf() ? "c" : "u";
            if (dot->checkmark->activeSelf()) out += "+";
            if (dot->failmark->activeSelf()) out += "x";
            out += " ";
        }
        return out;
    }

    engine::Engine& engine;
    OmbrelUI::UIViewManager* viewManager = nullptr;
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::unique_ptr<Fibers::Fiber> result;
};

TEST_F(OneLifeChallengeViewsTest, FailingTheFirstLevelPopsTheFailMarkOnTheFirstDotWithNoCheckMarks) {
    ASSERT_TRUE(Activate());
    handler->SetFailedLevelProxy(handler->GetLevel(0));
    handler->ResetProgress();
    auto* view = ShowResult();
    ASSERT_NE(view, nullptr) << "no shipped template";
    ASSERT_EQ(view->progressDots.size(), 5u);
    EXPECT_EQ(Dots(*view), "cx u u u u ");
    EXPECT_EQ(view->dialogInstantiator->Title(), "[You Failed!]");
    EXPECT_EQ(view->confirmButtonInstatiator->Title(), "[Try Again!]");
    EXPECT_TRUE(view->levelFailedPivot->activeSelf());
    EXPECT_FALSE(view->levelCompletedPivot->activeSelf());
    EXPECT_EQ(audio->played, (std::vector<std::string>{"failed"}));
    view->OnButtonClicked();
    for (int i = 0; i < 20 && !result->IsTerminated(); ++i) {
        result->Step();
        Advance(0.05);
    }
    EXPECT_TRUE(result->IsTerminated()) << "the play flow goes on once the view closed";
    EXPECT_EQ(audio->played, (std::vector<std::string>{"failed", "map"}));
}

TEST_F(OneLifeChallengeViewsTest, CompletingTheThirdOfFiveChecksTheFirstTwoAndPopsTheThirdsMark) {
    ASSERT_TRUE(Activate());
    handler->LevelCompleted(handler->GetLevel(2));
    auto* view = ShowResult();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Dots(*view), "c+ c+ c+ u u ");
    EXPECT_EQ(view->dialogInstantiator->Title(), "[Well Done!]");
    EXPECT_EQ(view->confirmButtonInstatiator->Title(), "[Continue!]");
    EXPECT_EQ(view->progressDots[2]->checkmark->transform()->localScale().x, 1.0f) << "the popped mark ends at its own scale";
    EXPECT_TRUE(audio->played.empty()) << "a win keeps the music";
}

TEST_F(OneLifeChallengeViewsTest, TheStartViewBeginsARunAndOnlyItsFirstShowingOpensTheMap) {
    ASSERT_TRUE(Activate());
    auto system = OLC::OneLifeChallengeSystemBuilder::Build(handler, facade, factory, screens, stack, overlay);
    ManagerRepository::Register(system);
    Fablewick::OneLifeChallengeManagerProvider shows(std::make_shared<NoGifts>(), &stack, config);
    for (bool session : {true, false}) {
        SCOPED_TRACE(session ? "session start" : "start");
        Fibers::Fiber fiber(session ? shows.ShowEventStartSessionView() : shows.ShowEventStartView(), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 5; ++i) {
            fiber.Step();
            Advance(0.05);
        }
        auto* view = Shown<Fablewick::OneLifeChallengeStartInfoView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->buttonInstantiator->Title(), session ? "[Continue!]" : "[Begin!]");
        EXPECT_EQ(view->rewardGrid->Slots().size(), 1u) << "the prize";
        auto* button = parts::ChildComponent<OmbrelUI::UIButton>(*view, "Button");
        ASSERT_NE(button, nullptr);
        button->OnClick();
        for (int i = 0; i < 20 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            Advance(0.05);
        }
        ASSERT_TRUE(fiber.IsTerminated());
        EXPECT_EQ(stack.pushed.size(), session ? 0u : 1u);
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<OLC::OneLifeChallengeMapFlow>(stack.pushed.front()));
}

}  // namespace olc_views_test
