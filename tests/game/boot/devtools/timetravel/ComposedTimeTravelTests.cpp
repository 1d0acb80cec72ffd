// The developer tools in the shipped composition: the label's object is there and stays quiet, the
// second time-travel builder gets everything it takes, and the cheat switch is off.
#include <gtest/gtest.h>

#include "game/boot/devtools/timetravel/DebuggingToolsSystemBuilders.h"
#include "game/boot/devtools/views/ClientCheats.h"
#include "tests/game/boot/BootGameRun.h"

#include "core/bootstrap/BuildResultTable.h"
#include "engine/gui/GuiState.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <memory>

namespace {

// Opens the whole game through boot_test::GameRun, steps three frames and stops early if an
// exception was recorded. It then reads three results of that one run. In the build order the
// client builder has to stand before the second builder. In the scene the OnGuiCallback object has
// to exist while no drawn text starts with the offset prefix. From the table of build results
// comes the cheat switch, which has to answer false.
TEST(ComposedDeveloperToolsTest, TheLabelObjectComesWithCompositionAndDrawsNothingAndCheatsAreOff) {
    boot_test::TempFolder prefs("devtools");
    boot_test::GameRun run(prefs.path);
    Fablewick::Boot* boot = run.Open();
    ASSERT_NE(boot, nullptr);
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");

    const auto order = boot->BuildOrder();
    namespace tt = VantrelModules::DebuggingTools;
    const auto client = std::find(order.begin(), order.end(), core::reflection::TypeOf<tt::DebuggingToolsClientSystemBuilder>());
    const auto second = std::find(order.begin(), order.end(), core::reflection::TypeOf<tt::DebuggingToolsSystemBuilder>());
    ASSERT_NE(client, order.end());
    ASSERT_NE(second, order.end()) << "everything it takes is offered";
    EXPECT_LT(client, second);

    engine::GameObject* callback = run.engine.Find("OnGuiCallback");
    ASSERT_NE(callback, nullptr);
    EXPECT_NE(callback->GetComponent<tt::SimpleTimeTravelView::OnGuiCallback>(), nullptr);
    // A search that starts at position 0 and runs backwards can match at index 0 alone, so the
    // result is 0 exactly for a text that begins with the prefix. Other GUI text may be drawn.
    for (const engine::GuiDrawn& drawn : run.engine.gui().drawn()) EXPECT_NE(drawn.text.rfind("Offset: ", 0), 0u) << drawn.text;

    namespace cheats = Fablewick::ClientCheats;
    const core::reflection::Value* switchValue = boot->BuildResults()->Find(core::reflection::TypeOf<cheats::ICheatsEnabled>());
    ASSERT_NE(switchValue, nullptr);
    const auto cheatsEnabled = switchValue->As<std::shared_ptr<cheats::ICheatsEnabled>>();
    ASSERT_NE(cheatsEnabled, nullptr);
    EXPECT_FALSE(cheatsEnabled->AreCheatsEnabled());
}

}  // namespace
