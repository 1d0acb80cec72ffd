// The shipped daily quest screens over the model of the fakes: a view manager on a fresh engine
// that reads the data folder, with the components the map and the small views are made of.
#pragma once

#include "engine/rendering/RenderingRegistration.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/sidefeatures/dailyquest/views/DailyQuestSagaView.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/game/sidefeatures/dailyquest/DailyQuestFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace dailyquest_test {

class DailyQuestScreensTest : public toolkit_test::ViewsTest, public DailyQuestWorld {
protected:
    DailyQuestScreensTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        engine::RegisterRenderingComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        effects::RegisterEffectComponents(engine.registry());
        DQ::RegisterDailyQuestViewComponents(engine.registry());
    }
    static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

    widgets_test::ScopedWidgetState widgetState{engine};
};

}  // namespace dailyquest_test
