// `bubbles play` on the level screen: the booster bar's taps and the victory screen after a win.
#include "apps/BoosterPlay.h"
#include "apps/ScreenLevel.h"

#include "engine/scene/Engine.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/LevelCheck.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/level/hud/GameHud.h"
#include "game/presentation/pieces/PieceSprite.h"

#include "tests/engine/render/GoldenImage.h"

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/Piece.h"
#include "game/board/setup/GameBoard.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/presentation/boss/BossLevelSetup.h"
#include "game/presentation/level/beehive/BeehiveVisuals.h"
#include "game/presentation/level/view/GameView.h"
#include "game/presentation/views/LevelObjectiveView.h"
#include "game/presentation/views/LevelResultView.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <memory>
#include <string>
#include <vector>

namespace {

using VantrelModules::PuzzleGames::GameCore::PostLevelPlayedAction;

struct Workshop {
    engine::Engine engine;
    std::shared_ptr<const board::PieceDatabase> database;

    Workshop() {
        board::PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
        piecepresentation::RegisterPiecePictureComponents(engine.registry());
        std::vector<std::string> problems;
        database = board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
    }
    std::unique_ptr<apps::ScreenLevel> Open(const std::string& level, int seed) {
        return OpenFile(std::string(BUBBLES_DATA_DIR) + "/Levels/" + level + ".json", seed);
    }
    std::unique_ptr<apps::ScreenLevel> OpenFile(const std::string& path, int seed) {
        auto asset = board::LoadCheckedLevel(path, *database).asset;
        return std::make_unique<apps::ScreenLevel>(asset, database, seed, BUBBLES_DATA_DIR);
    }
};

board::ShotCommand BoosterLine(const std::string& item) {
    board::ShotCommand command;
    command.kind = "booster";
    command.words = {item};
    command.line = 1;
    return command;
}

// Plays the aimer's shots until the level ends.
void PlayOut(apps::ScreenLevel& level) {
    for (board::TurnReport report; !level.IsOver();) ASSERT_TRUE(level.Fire(level.ChooseAutoAngle(), report));
}

TEST(ScreenLevelBoosters, ABarBoosterIsConfirmedThenUsedUpAndLoadsItsBall) {
    Workshop workshop;
    auto level = workshop.Open("level-01", 1);
    ASSERT_NE(level->BoosterBar().FindButton("BoosterRainbow"), nullptr);
    level->OwnBoosters("BoosterRainbow", 1);
    ASSERT_TRUE(apps::UseBooster(*level, BoosterLine("BoosterRainbow"), false));
    EXPECT_EQ(level->BoostersConsumed(), std::vector<std::string>{"BoosterRainbow BoosterBar"});
    EXPECT_EQ(level->Session().GetNextPieceToShoot().TypeName(), "RainbowPiece");
    EXPECT_FALSE(level->BoosterRunning());
}

TEST(ScreenLevelBoosters, ATapWithNoneOwnedAndNothingForSaleUsesNothing) {
    Workshop workshop;
    auto level = workshop.Open("level-01", 1);
    const std::string before = level->Session().GetNextPieceToShoot().TypeName();
    // No confirmation: the bar goes to the shop, which sells nothing, and the play stops.
    EXPECT_FALSE(apps::UseBooster(*level, BoosterLine("BoosterRainbow"), false));
    EXPECT_TRUE(level->BoostersConsumed().empty());
    EXPECT_EQ(level->Session().GetNextPieceToShoot().TypeName(), before);
}

TEST(ScreenLevelBoosters, BoostersWithoutABarButtonStillRun) {
    Workshop workshop;
    auto level = workshop.Open("level-02", 1);
    ASSERT_EQ(level->BoosterBar().FindButton("BoosterExtraMoves"), nullptr);
    ASSERT_TRUE(apps::UseBooster(*level, BoosterLine("BoosterExtraMoves"), false));
    EXPECT_TRUE(level->BoostersConsumed().empty());
}

TEST(ScreenLevelVictory, AWinSwitchesToTheResultViewWhichCountsTheSameScore) {
    Workshop workshop;
    auto level = workshop.Open("level-01", 7);
    PlayOut(*level);
    ASSERT_TRUE(level->Session().IsLevelCompleted());
    const board::PlayResult result = level->Result();
    std::string why;
    const auto victory = level->ShowVictory(why);
    ASSERT_TRUE(victory) << why;
    EXPECT_EQ(victory->score, "17,130");
    EXPECT_EQ(result.points, 17130);
    EXPECT_EQ(victory->stars, result.stars);
    // A first completion offers the next button alone.
    EXPECT_EQ(victory->closedWith, PostLevelPlayedAction::NextLevel);
    // The HUD let go of the level with the switch.
    EXPECT_EQ(level->Hud().Session(), nullptr);
}

TEST(ScreenLevelVictory, ALostLevelShowsNoResultView) {
    Workshop workshop;
    auto level = workshop.Open("level-10", 1);
    PlayOut(*level);
    ASSERT_FALSE(level->Session().IsLevelCompleted());
    std::string why;
    EXPECT_FALSE(level->ShowVictory(why));
    EXPECT_EQ(why, "the level was not won");
}

// Two levels one after the other in one engine: the second's HUD and bar serve the second.
TEST(ScreenLevelVictory, ALevelAfterAWonOneStartsAfresh) {
    Workshop workshop;
    {
        auto first = workshop.Open("level-01", 7);
        PlayOut(*first);
        std::string why;
        ASSERT_TRUE(first->ShowVictory(why)) << why;
    }
    auto second = workshop.Open("level-01", 7);
    EXPECT_EQ(second->Hud().Session(), &second->Session());
    PlayOut(*second);
    std::string why;
    const auto victory = second->ShowVictory(why);
    ASSERT_TRUE(victory) << why;
    EXPECT_EQ(victory->score, "17,130");
}

// ---- frames: what the level screen's cameras show

// Draws the first frame, after the cameras have rendered, at which `when` answers true.
class FirstFrameWhen {
public:
    FirstFrameWhen(engine::Engine& engine, std::function<bool()> when) : engine_(engine), when_(std::move(when)) {
        hook_ = engine_.AddFrameHook(engine::FramePhase::Render, [this] {
            if (!picture && when_()) picture = engine::SoftwareRasterizer::DrawFrame(engine_);
        });
    }
    ~FirstFrameWhen() { engine_.RemoveFrameHook(hook_); }
    std::shared_ptr<engine::Texture2D> picture;

private:
    engine::Engine& engine_;
    std::function<bool()> when_;
    engine::Engine::HookToken hook_;
};

// Half the phone's 1080 x 1920, to keep the golden images small; the views scale to it alike.
constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 960;

template <class View>
View* TopView() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    return manager ? dynamic_cast<View*>(manager->GetTopLayerView()) : nullptr;
}

engine::Color Sample(const engine::Texture2D& picture, engine::Vector3 screen) {
    const auto x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    return engine::Color(picture.pixels()[static_cast<std::size_t>(y * picture.width() + x)]);
}

float Distance(engine::Color a, engine::Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// A row of the five colours and a metal piece, two of each: the pixel at each tile's centre is
// nearest the tint of its own kind, so the six are told apart in the picture.
TEST(ScreenLevelFrames, EachColourIsToldApartAtItsTiles) {
    Workshop workshop;
    workshop.engine.screen().SetResolution(kFrameWidth, kFrameHeight);
    auto level = workshop.OpenFile(std::string(BUBBLES_FIXTURES_DIR) + "/apps/colours.json", 1);
    workshop.engine.Step(apps::ScreenLevel::kFrameTime);
    const auto picture = engine::SoftwareRasterizer::DrawFrame(workshop.engine);
    const engine::Camera* camera = level->View().ViewCamera();
    ASSERT_TRUE(camera);
    const std::map<std::string, engine::Color> expected = {
        {"Red", *piecepresentation::PieceSprite::ColourTint("Red")},       {"Blue", *piecepresentation::PieceSprite::ColourTint("Blue")},
        {"Green", *piecepresentation::PieceSprite::ColourTint("Green")},   {"Yellow", *piecepresentation::PieceSprite::ColourTint("Yellow")},
        {"Purple", *piecepresentation::PieceSprite::ColourTint("Purple")}, {"Metal", engine::Color(0.62f, 0.64f, 0.68f, 1)},
    };
    const auto centre = [&](int index) { return camera->WorldToScreenPoint(level->Board().GetTile(index).Piece()->transform()->position()); };
    ASSERT_TRUE(level->Board().GetTile(0).Piece() && level->Board().GetTile(1).Piece());
    const float tile = centre(1).x - centre(0).x;
    ASSERT_GT(tile, 20.0f);
    std::map<std::string, int> seen;
    for (int index = 0; index < 12; ++index) {
        const board::Piece* piece = level->Board().GetTile(index).Piece();
        ASSERT_TRUE(piece) << "tile " << index;
        const std::string kind = piece->TypeName() == std::string_view("MetalPiece") ? "Metal" : piece->MatchFlag().ToString();
        // A quarter of a tile right of the centre: clear of a special kind's letter, the metal's
        // rivets and the bubble's highlight.
        const engine::Vector3 at = centre(index) + engine::Vector3(0.25f * tile, 0, 0);
        const engine::Color pixel = Sample(*picture, at);
        std::string nearest;
        for (const auto& [name, tint] : expected)
            if (nearest.empty() || Distance(pixel, tint) < Distance(pixel, expected.at(nearest))) nearest = name;
        EXPECT_EQ(nearest, kind) << "tile " << index << " pixel " << pixel.r << " " << pixel.g << " " << pixel.b;
        ++seen[kind];
    }
    EXPECT_EQ(seen.size(), 6u);
}

// The golden frames of level-01: the objective card of its start-up, a frame of play with the
// HUD, and the victory screen with its three stars once it has counted the score up.
TEST(ScreenLevelFrames, TheLevelsStartItsPlayAndItsVictoryScreen) {
    Workshop workshop;
    workshop.engine.screen().SetResolution(kFrameWidth, kFrameHeight);
    {
        std::shared_ptr<engine::Texture2D> card;
        // The card once it has stood a second, its backfill faded in.
        int cardFrames = 0;
        FirstFrameWhen shown(workshop.engine, [&cardFrames] {
            auto* view = TopView<leveldialogs::LevelObjectiveView>();
            cardFrames = view ? cardFrames + 1 : 0;
            return cardFrames == 60;
        });
        auto level = workshop.Open("level-01", 7);
        card = shown.picture;
        ASSERT_TRUE(card) << "the objective card did not stand a second";
        EXPECT_TRUE(golden::MatchesGolden(*card, "apps/frames/level-01-objective.png"));

        board::TurnReport report;
        ASSERT_TRUE(level->Fire(level->ChooseAutoAngle(), report));
        ASSERT_TRUE(level->WaitUntilCannonIsReady());
        // Half a second more, for the queue's balls to settle into the cannon and the queue box.
        for (int frame = 0; frame < 30; ++frame) workshop.engine.Step(apps::ScreenLevel::kFrameTime);
        EXPECT_TRUE(golden::MatchesGolden(*engine::SoftwareRasterizer::DrawFrame(workshop.engine), "apps/frames/level-01-play.png"));

        PlayOut(*level);
        FirstFrameWhen victory(workshop.engine, [] {
            auto* view = TopView<leveldialogs::LevelResultView>();
            return view && view->FinalStepShown() && !OmbrelUI::UICamera::InputDisabled();
        });
        std::string why;
        ASSERT_TRUE(level->ShowVictory(why)) << why;
        ASSERT_TRUE(victory.picture);
        EXPECT_TRUE(golden::MatchesGolden(*victory.picture, "apps/frames/level-01-victory.png"));
    }
}

// The sky's sea is drawn beside the cannon, and a shield that comes up opens the umbrella over
// the queue: most of the umbrella's square changes between the frames before and after.
TEST(ScreenLevelFrames, TheSkyAndTheUmbrellaAreDrawn) {
    Workshop workshop;
    workshop.engine.screen().SetResolution(kFrameWidth, kFrameHeight);
    auto level = workshop.Open("level-01", 1);
    ASSERT_TRUE(level->WaitUntilCannonIsReady());
    workshop.engine.Step(apps::ScreenLevel::kFrameTime);
    const engine::Camera* camera = level->View().ViewCamera();
    engine::Transform* background = level->View().transform()->Find("Background");
    ASSERT_TRUE(camera && background && background->childCount() == 1);
    engine::Transform* water = background->GetChild(0)->Find("Sea/Water");
    engine::Transform* umbrella = level->View().transform()->Find("Shield/Scaler/Picture");
    ASSERT_TRUE(water && umbrella);
    const auto before = engine::SoftwareRasterizer::DrawFrame(workshop.engine);
    const engine::Color sea(0x2E / 255.0f, 0x6F / 255.0f, 0xA8 / 255.0f, 1.0f);
    EXPECT_LT(Distance(Sample(*before, camera->WorldToScreenPoint(water->TransformPoint(engine::Vector3(250.0f, 0.0f, 0.0f)))), sea), 0.05f);

    level->Session().ActivateShield();
    for (int frame = 0; frame < 30; ++frame) workshop.engine.Step(apps::ScreenLevel::kFrameTime);
    const auto after = engine::SoftwareRasterizer::DrawFrame(workshop.engine);
    const engine::Vector3 low = camera->WorldToScreenPoint(umbrella->TransformPoint(engine::Vector3(-50.0f, -50.0f, 0.0f)));
    const engine::Vector3 high = camera->WorldToScreenPoint(umbrella->TransformPoint(engine::Vector3(50.0f, 50.0f, 0.0f)));
    int changed = 0, all = 0;
    for (int y = static_cast<int>(std::min(low.y, high.y)); y < static_cast<int>(std::max(low.y, high.y)); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x, ++all) {
            const engine::Vector3 at(static_cast<float>(x), static_cast<float>(y), 0.0f);
            if (Distance(Sample(*before, at), Sample(*after, at)) > 0.1f) ++changed;
        }
    ASSERT_GT(all, 100);
    EXPECT_GT(changed, all / 2) << changed << " of " << all;
}

// The hive's pictures are the level screen's own, drawn on the view's hive beside the cannon;
// with no beehive test to turn it on, the level keeps the hive hidden.
TEST(ScreenLevelFrames, TheHivesPicturesAreTheLevelScreensOwnAndHiddenWithoutItsTest) {
    Workshop workshop;
    auto level = workshop.Open("level-01", 1);
    ASSERT_TRUE(level->WaitUntilCannonIsReady());
    const std::shared_ptr<gameview::GameView::Environment> environment = gameview::GameView::CurrentEnvironment();
    ASSERT_NE(environment, nullptr);
    auto* visuals = dynamic_cast<beehiveview::BeehiveVisuals*>(environment->parts.beehive.get());
    ASSERT_NE(visuals, nullptr);
    engine::Transform* hive = level->View().transform()->Find("Cannon/Beehive");
    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(visuals->View()->Hive(), hive->gameObject());
    EXPECT_FALSE(hive->gameObject()->activeSelf());
}

// boss-01's boss is the shipped figure, made by the boss factory under the board and handed to
// the level's controller with its presentation; after the introduction it is drawn where the
// boss character stands, and a level without a boss makes none.
TEST(ScreenLevelFrames, TheBossIsDrawnWhereItStands) {
    for (const char* name : {"boss-01", "level-01"}) {
        Workshop workshop;
        workshop.engine.screen().SetResolution(kFrameWidth, kFrameHeight);
        auto level = workshop.Open(name, 1);
        ASSERT_TRUE(level->WaitUntilCannonIsReady()) << name;
        workshop.engine.Step(apps::ScreenLevel::kFrameTime);
        auto* boss = dynamic_cast<bosspresentation::BossLevelOnScreen*>(level->View().Boss());
        if (std::string(name) == "level-01") {
            EXPECT_FALSE(level->View().Boss());
            EXPECT_EQ(level->View().GetComponentInChildren<bosspresentation::BossVisuals>(true), nullptr);
            continue;
        }
        ASSERT_TRUE(boss && boss->Character());
        EXPECT_NE(boss->Screen().Presentation(), nullptr);
        bosspresentation::BossVisuals* figure = boss->Screen().Figure();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(boss->Character()->Visuals(), figure);
        ASSERT_NE(figure->skeletonAnimation, nullptr) << "the template's skeleton, a class the level screen knows";
        ASSERT_TRUE(figure->gameObject()->activeInHierarchy());
        const engine::Vector3 stands = level->View().Board()->Root()->TransformPoint(boss->Character()->Position());
        EXPECT_NEAR(figure->transform()->position().x, stands.x, 0.5f);
        EXPECT_NEAR(figure->transform()->position().y, stands.y, 0.5f);
        // Its hull a little below its centre: purple, neither sky nor any piece.
        const auto picture = engine::SoftwareRasterizer::DrawFrame(workshop.engine);
        const engine::Vector3 at =
            level->View().ViewCamera()->WorldToScreenPoint(figure->transform()->position() + engine::Vector3(0, -20, 0));
        const engine::Color pixel = Sample(*picture, at);
        EXPECT_GT(pixel.b, pixel.g + 0.2f) << pixel.r << " " << pixel.g << " " << pixel.b;
        EXPECT_GT(pixel.r, pixel.g + 0.1f) << pixel.r << " " << pixel.g << " " << pixel.b;
    }
}

}  // namespace
