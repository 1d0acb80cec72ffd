// The story views shown through the view manager from their shipped templates: the flow's record
// and the scenes' services reach them, and their own buttons move them on.
#include "tests/ui/toolkit/ViewTestSupport.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderingRegistration.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/story/StoryRegistration.h"
#include "game/story/StoryViews.h"
#include "game/story/intro/StoryIntroViewStates.h"
#include "services/accounts/api/RecordingAccount.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace story {
namespace {

// Shows the intro and the outro through StoryViews on a live view manager, with a level stage that
// has no camera, tiles or goal. The fixture's lambdas supply the services and the stage when a
// view is shown, and the tests compare what arrived by pointer. Frames are stepped by hand,
// buttons are pressed by their path in the template, and two tests also draw a frame in software
// and sample pixels from it. Callbacks are recorded in a list or a counter, so a double report
// shows up as well as a missing one.
class NoLevelStage final : public IStoryLevelStage {
public:
    void Reveal() override {}
    engine::Camera* camera() override { return nullptr; }
    std::optional<StoryTile> FindGoalTile() override { return std::nullopt; }
    std::vector<StoryTile> OccupiedTiles() override { return {}; }
    float PiecesSpringArea() override { return 0.0f; }
    void StartStartupSequence() override {}
    void ShrinkSavedKittens() override {}
    engine::Subscription SubscribeKittenSpawned(std::function<void(float&)>) override { return {}; }
    bool LevelCompleted() override { return false; }
    void PlayCannonCatLookUp() override {}
};

class StoryViewsTest : public toolkit_test::ViewsTest {
protected:
    // The component types must be known to the registry before a view is shown, because the views
    // are built from their templates.
    StoryViewsTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine.registry());
        effects::RegisterEffectComponents(engine.registry());
        RegisterStoryTypes(engine.registry());
        // The shipped view table, read afresh.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
    }
    // The settings instance and the input lock are static, so both are put back here for the next
    // test. Input may have been disabled more than once, hence the loop.
    ~StoryViewsTest() override {
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }
    // The path starts at the view's own transform. Whether the button is active is not checked,
    // and the developer button test relies on that.
    void Click(engine::Component& view, const std::string& path) {
        engine::Transform* found = view.transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        found->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    }

    std::shared_ptr<VantrelModules::AccountModule::RecordingAccount> account =
        std::make_shared<VantrelModules::AccountModule::RecordingAccount>();
    std::shared_ptr<NoLevelStage> stage = std::make_shared<NoLevelStage>();
    // Declared after the account and the stage, so it is destroyed before them. The lambdas read
    // those members through this on each call. The services carry the account alone, and the stage
    // lambda ignores the session it is given.
    StoryViews views{{[this] {
                          StoryIntroServices services;
                          services.account = account;
                          return services;
                      },
                      [this](const std::shared_ptr<board::LevelSession>&) { return stage; }, nullptr}};
};

TEST_F(StoryViewsTest, TheIntroShowsWithTheFlowsRecordAndItsPlayButtonStartsTheStory) {
    std::vector<bool> done;
    StoryIntroView* view = views.ShowStoryIntro([&done](bool skipped) { done.push_back(skipped); }, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->parameters);
    // The session passed above is null, yet the view still gets the stage, since the fixture's
    // lambda returns it for any session.
    EXPECT_EQ(view->parameters->gameView, stage);
    EXPECT_EQ(view->services.account, account);

    // 150 frames of 1/30 s, about five seconds, for the play button to come up.
    for (int frame = 0; frame < 5 * 30; ++frame) engine.Step(1.0f / 30.0f);
    auto* machine = view->gameObject()->GetComponent<StoryIntroViewStates>();
    ASSERT_TRUE(view->playPivot->activeInHierarchy());
    EXPECT_TRUE(view->logInButtonPivot->activeInHierarchy());  // not signed in
    // A new player sees what to tap: the pixels under the middle of each button are not the
    // scene's black.
    const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
    for (const char* button : {"PlayPivot/PlayButton", "LogInButtonPivot/LogInButton"}) {
        SCOPED_TRACE(button);
        engine::Transform* found = view->transform()->Find(button);
        ASSERT_NE(found, nullptr);
        // The screen position depends on the camera that draws the button's layer, so that camera
        // is looked up for each button.
        OmbrelUI::UICamera* ui = OmbrelUI::UICamera::FindCameraForLayer(found->gameObject()->layer());
        ASSERT_NE(ui, nullptr);
        const engine::Vector3 at = ui->cachedCamera()->WorldToScreenPoint(found->position());
        const engine::Color32 pixel = frame->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        // The three channels are summed: (20, 20, 20) gives 60 and fails, (21, 20, 20) gives 61
        // and passes.
        EXPECT_GT(int(pixel.r) + int(pixel.g) + int(pixel.b), 60) << "the button draws nothing";
    }
    Click(*view, "PlayPivot/PlayButton");
    engine.Step(1.0f / 30.0f);
    EXPECT_TRUE(machine->catIntroduction.pivot->activeInHierarchy());
    // Pressing play only moves to the next scene; the flow's callback stays unused while the story
    // is running.
    EXPECT_TRUE(done.empty());
}

// Each scene before the level draws its picture on its own backdrop: the eyes in the dark, the
// three cats, the flag, the ship and the octopus once were bare elements over black.
TEST_F(StoryViewsTest, EachSceneBeforeTheLevelDrawsItsPictureOnItsBackdrop) {
    StoryIntroView* view = views.ShowStoryIntro([](bool) {}, nullptr);
    ASSERT_NE(view, nullptr);
    for (int frame = 0; frame < 30; ++frame) engine.Step(1.0f / 30.0f);
    const std::pair<const char*, const char*> scenes[] = {{"Alarm", "EyesArt/EyeLeft"},
                                                          {"CatIntroduction", "Characters/CatGreen/Body/Head"},
                                                          {"Flag", "FlagArt/Cloth"},
                                                          {"ShipApproaching", "Ship/Hull"},
                                                          {"MamaOctopus", "Octopus/Head"}};
    // Samples the single pixel under the part's own position and returns a tuple, so that two
    // colours can be compared whole.
    const auto pixel = [&](const engine::Texture2D& frame, const engine::Transform& part) {
        OmbrelUI::UICamera* ui = OmbrelUI::UICamera::FindCameraForLayer(part.gameObject()->layer());
        const engine::Vector3 at = ui->cachedCamera()->WorldToScreenPoint(part.position());
        const engine::Color32 p = frame.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        return std::tuple<int, int, int>{p.r, p.g, p.b};
    };
    for (const auto& [scene, picture] : scenes) {
        SCOPED_TRACE(scene);
        // Leaves exactly one scene active. Both names are C strings, so one is made a std::string
        // to compare the text and not the pointers. No engine step follows before the drawing, so
        // the state machine cannot switch the scenes back.
        for (const auto& [other, unused] : scenes) view->transform()->Find(other)->gameObject()->SetActive(other == std::string(scene));
        engine::Transform* pivot = view->transform()->Find(scene);
        engine::Transform* part = pivot->Find(picture);
        ASSERT_NE(part, nullptr) << picture;
        const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
        const auto backdrop = pixel(*frame, *pivot->Find("Backdrop"));
        EXPECT_GT(std::get<0>(backdrop) + std::get<1>(backdrop) + std::get<2>(backdrop), 20) << "no backdrop";
        // A difference in one channel is enough here, whereas the backdrop above only has to sum
        // to more than 20, which (7, 7, 7) just does.
        EXPECT_NE(pixel(*frame, *part), backdrop) << "the picture draws nothing";
    }
}

TEST_F(StoryViewsTest, TheHiddenDeveloperButtonSkipsTheRestOfTheStoryOnce) {
    std::vector<bool> done;
    StoryIntroView* view = views.ShowStoryIntro([&done](bool skipped) { done.push_back(skipped); }, nullptr);
    ASSERT_NE(view, nullptr);
    engine.Step(1.0f / 30.0f);
    EXPECT_FALSE(view->devButton->activeSelf());  // a player never sees it
    Click(*view, "DevButton");
    Click(*view, "DevButton");
    // Compares count and value together: one report, with skipped set to true. The second click
    // lands on a view that is already closing and must add nothing.
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_TRUE(view->IsClosing());
}

TEST_F(StoryViewsTest, TheOutroShowsOverTheMapAndItsButtonReportsDoneOnce) {
    int done = 0;
    StoryOutroView* view = views.ShowStoryOutro([&done] { ++done; }, nullptr);
    ASSERT_NE(view, nullptr);
    engine.Step(1.0f / 30.0f);
    Click(*view, "CloseButton");
    // No frame runs between the two clicks, and the step after them gives a late second report the
    // chance to show.
    Click(*view, "CloseButton");
    engine.Step(1.0f / 30.0f);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace story
