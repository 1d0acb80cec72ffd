// The level start dialog's stars and buttons, and the difficulty section.
#include "game/presentation/views/LevelStartDialog.h"
#include "game/presentation/views/RegisterLevelDialogTypes.h"

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonSerializer.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

namespace leveldialogs {
namespace {

// Drives the dialog component by direct calls in a bare engine, with no view manager or template,
// and decodes the difficulty section from JSON. The star cases reuse one dialog, so each also
// checks that the previous case's sprites and active flags are overwritten: after 2 stars with 1
// hard, 3 with 0 must turn the first star back to normal. The button handlers feed one shared
// list, which fixes the order of the events as well as their content.
TEST(LevelStartDialog, TwoStarsOfWhichOneHardShowTwoStarsTheFirstWithTheHardSprite) {
    engine::Engine engine;
    LevelStartDialog* dialog = engine.CreateGameObject("Dialog")->AddComponent<LevelStartDialog>();
    std::vector<OmbrelUI::UISprite*> sprites;
    for (int i = 0; i < 3; ++i) {
        auto* sprite = engine.CreateGameObject("Star")->AddComponent<OmbrelUI::UISprite>();
        dialog->stars.push_back({sprite, "star_normal", "star_hard"});
        sprites.push_back(sprite);
    }
    const struct {
        int stars, hard;
        std::vector<std::string> shown;
    } cases[] = {
        {2, 1, {"star_hard", "star_normal"}},
        {3, 0, {"star_normal", "star_normal", "star_normal"}},
        {1, 3, {"star_hard"}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        dialog->SetStars(c.stars, c.hard);
        std::vector<std::string> shown;
        // Active sprites are gathered in slot order. With 1 star and 3 hard the list is just
        // star_hard, so a hard count above the star count lights no further star.
        for (OmbrelUI::UISprite* sprite : sprites)
            if (sprite->gameObject()->activeSelf()) shown.push_back(sprite->SpriteName());
        EXPECT_EQ(shown, c.shown) << c.stars << " stars, " << c.hard << " hard";
    }
}

TEST(LevelStartDialog, ItsButtonsRaiseTheirEventsWithTheCheatsPayload) {
    engine::Engine engine;
    LevelStartDialog* dialog = engine.CreateGameObject("Dialog")->AddComponent<LevelStartDialog>();
    std::vector<std::string> heard;
    // The lambdas write to heard by reference; the subscriptions are declared after it and so are
    // destroyed before it.
    auto a = dialog->ClickedPlay().Subscribe([&] { heard.push_back("play"); });
    auto b = dialog->ClickedDismiss().Subscribe([&] { heard.push_back("dismiss"); });
    auto c = dialog->ClickedCheat().Subscribe([&](int n) { heard.push_back("cheat " + std::to_string(n)); });
    dialog->HandlePlayClicked({nullptr, std::any()});
    dialog->HandleClosedClicked({nullptr, std::any()});
    // The payload may be an int or text. The text 12 arrives as the number 12, while x, which is
    // no number, still raises the event, with 0.
    dialog->HandleCheatClicked({nullptr, std::any(3)});
    dialog->HandleCheatClicked({nullptr, std::any(std::string("12"))});
    dialog->HandleCheatClicked({nullptr, std::any(std::string("x"))});
    EXPECT_EQ(heard, (std::vector<std::string>{"play", "dismiss", "cheat 3", "cheat 12", "cheat 0"}));
}

TEST(DifficultyConfig, IsASectionWhoseFlagIsOffUnlessConfigured) {
    // Reset is static, so it is called at both ends to keep this test's decoding apart from that
    // of other tests.
    JsonSerializer::Reset();
    core::reflection::ScopedRegistry registry;
    RegisterLevelDialogConfigTypes(registry.Get());
    const core::reflection::TypeInfo* type = core::reflection::TypeOf<DifficultyConfig>();
    ASSERT_NE(type, nullptr);
    const auto* section = type->GetAttribute<Vantrel::ConfigProviderAttribute>();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->Name, "DifficultyConfig");
    // An empty object must still give an instance; the flag it leaves out stays false.
    const auto empty = JsonSerializer::Decode<std::shared_ptr<DifficultyConfig>>("{}");
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->ShowLevelDifficulty);
    const auto on = JsonSerializer::Decode<std::shared_ptr<DifficultyConfig>>(R"({"ShowLevelDifficulty":true})");
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(on->ShowLevelDifficulty);
    JsonSerializer::Reset();
}

}  // namespace
}  // namespace leveldialogs
