// The toolkit's text function answers through L once the localisation runtime is set.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "platform/android/ActivityPlugin.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationSystemBuilder.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace {

namespace Loc = VantrelModules::Localization;

struct ClearRuntime {
    ~ClearRuntime() { Loc::L::SetRuntime(nullptr); }
};

TEST(Localize, AGermanDeviceGetsGermanTextsThroughTheToolkit) {
    ClearRuntime clear;
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_FIXTURES_DIR "/services/localisation";
    engine.application().systemLanguage = engine::SystemLanguage::German;
    platform::android::ActivityPlugin::Current().Answer("getLocaleCountryCode", std::string("DE"));
    OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 0, 0.5f);

    EXPECT_EQ(OmbrelUI::UIViewManager::Localize("Play"), "Play") << "before composition a text stands as it is";
    Loc::LocalizationSystemBuilder(std::make_shared<Loc::StringFormattingOptions>()).Build();
    EXPECT_EQ(OmbrelUI::UIViewManager::Localize("Play"), "Spielen");
    EXPECT_EQ(OmbrelUI::UIViewManager::Localize("Not in the table"), "Not in the table");

    // A function given at creation still comes first.
    OmbrelUI::UIViewManager::CreateInstance([](const std::string& key) { return "<" + key + ">"; }, false, 0, 0.5f);
    EXPECT_EQ(OmbrelUI::UIViewManager::Localize("Play"), "<Play>");
}

TEST(Localize, AnEarlierRunsFunctionIsNotUsedOnceItsManagerIsGone) {
    ClearRuntime clear;
    {
        engine::Engine earlier;
        // As the boot gives it: straight to L, which throws without a runtime.
        OmbrelUI::UIViewManager::CreateInstance([](const std::string& key) { return Loc::L::Get(key); }, false, 0, 0.5f);
    }
    engine::Engine next;
    // A label woken before the next run composes its toolkit (a pooled effect, say) keeps its text.
    EXPECT_EQ(OmbrelUI::UIViewManager::Localize("Play"), "Play");
    OmbrelUI::UIViewManager::CreateInstance([](const std::string& key) { return "<" + key + ">"; }, false, 0, 0.5f);
    EXPECT_EQ(OmbrelUI::UIViewManager::Localize("Play"), "<Play>");
}

}  // namespace
