// The survey's views on a real view manager over a fresh engine, read from the shipped templates
// and view table, with a pointer that taps a part through its layer's camera. The survey manager
// shows them through SurveyViewsOnScreen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/math/Random.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/rendering/TextureResources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/liveops/survey/views/SurveyButton.h"
#include "game/liveops/survey/views/SurveyIntroView.h"
#include "game/liveops/survey/views/SurveyMultiOptionsView.h"
#include "game/liveops/survey/views/SurveyQuestionnaireView.h"
#include "game/liveops/survey/views/SurveyRewardView.h"
#include "game/liveops/survey/views/SurveyViewsOnScreen.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/UILayout.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "tests/game/liveops/survey/SurveyFakes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/views/OmbrelUIDebugData.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "tests/ui/toolkit/ClearedToolkitState.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

namespace survey_test {

class SurveyScreensTest : public SurveyFlowTest {
public:
    static constexpr const char* kSurveyViews[] = {"SurveyIntroView", "SurveyQuestionnaireView", "SurveyRewardView"};

    SurveyScreensTest() {
        // This engine is the current one from here on: it reads the device's stored state and time.
        engine.SetPlayerPrefs(device.prefs);
        engine.SetDeviceClock(device.clock);
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        engine::RegisterRenderingComponents(engine.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        effects::RegisterEffectComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        RegisterSurveyViewComponents(engine.registry());
        UseShippedSurveyViewTable();
        viewManager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        engine.Step();
        // The statements' shuffle draws from the engine's shared source.
        engine::Random::InitState(7);
        VantrelModules::Localization::L::SetRuntime(std::make_shared<TableLocalization>(std::map<std::string, std::string>{
            {"Agree", "Oui"}, {"Disagree", "Non"}, {"Next", "Suivant"}, {"Finish", "Fin"}, {"Thanks", "Merci"}}));
        surveyViews = onScreen;
        Restart();
    }
    ~SurveyScreensTest() override {
        // Shown views go before the survey manager they answer to.
        if (viewManager) viewManager->CloseAll();
        engine.Step();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // The shipped view table must name the survey's views; of it only they are kept, so that the
    // reward grid's reveal (which would show the add-to-inventory view) ends at once.
    void UseShippedSurveyViewTable() {
        auto shipped = OmbrelUI::UIProjectSettings::Get();
        ASSERT_NE(shipped, nullptr);
        std::string table = R"({"ViewInfoByName": {)";
        bool first = true;
        for (const char* name : kSurveyViews) {
            const auto& infos = shipped->SettingsData().ViewInfosByName;
            auto found = std::find_if(infos.begin(), infos.end(), [&](const auto& entry) { return entry.first == name; });
            ASSERT_NE(found, infos.end()) << name << " is not in the shipped view table";
            table += std::string(first ? "" : ",") + "\"" + name + R"(": {"TypeName": ")" + found->second.FullTypeName +
                     R"(", "AssetPath": ")" + found->second.AssetPath + R"("})";
            first = false;
        }
        shipped->settingsDataSerialized = table + "}}";
        OmbrelUI::UIProjectSettings::SetInstance(shipped);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Steps until the views stop animating in or out.
    void Settle() {
        for (int i = 0; i < 200 && viewManager->AnyViewsAnimating(); ++i) engine.Step(kFrame);
        Frames(2);
    }
    // Presses and releases the pointer over `part` through the camera of the layer that shows it.
    void Tap(const engine::GameObject* part) {
        ASSERT_NE(part, nullptr);
        OmbrelUI::UIViewLayer* layer = nullptr;
        for (OmbrelUI::UIViewLayer* shown : viewManager->Layers())
            if (shown->ViewCamera && (shown->ViewCamera->cullingMask & engine::LayerMask::Of(part->layer())) != 0) layer = shown;
        ASSERT_NE(layer, nullptr) << part->name() << " is on no shown layer";
        toolkit_test::TapThroughCamera(engine, *layer->ViewCamera, *part->transform(), kFrame);
        // Far enough from the next tap that it is never a double click.
        engine.Step(0.5f);
    }
    // The part at `path` under the top view of class T, none without one.
    template <class T>
    engine::GameObject* PartOf(const std::string& path) const {
        T* view = viewManager->FindView<T>();
        engine::Transform* found = view ? view->transform()->Find(path) : nullptr;
        return found ? found->gameObject() : nullptr;
    }
    // Runs a coroutine on a manual fiber, one step per engine frame, while `until` is false.
    void RunWhile(Fibers::Fiber& fiber, const std::function<bool()>& until, int frames = 2000) {
        for (int i = 0; i < frames && !until(); ++i) {
            if (!fiber.IsTerminated()) fiber.Step();
            engine.Step(kFrame);
        }
    }

    SurveyQuestionnaireView* Questionnaire() const { return viewManager->FindView<SurveyQuestionnaireView>(); }
    // The shown option rows of the questionnaire, top to bottom.
    std::vector<SurveyMultiOptionsView*> Rows() const {
        std::vector<SurveyMultiOptionsView*> rows;
        for (const auto& row : Questionnaire()->optionRows)
            if (row && row->gameObject()->activeInHierarchy()) rows.push_back(row.Get());
        return rows;
    }
    engine::GameObject* Option(SurveyMultiOptionsView* row, int i) const {
        engine::Transform* button = row->surveyButtonsLayout->transform()->Find(SurveyMultiOptionsView::kButtonNamePrefix + std::to_string(i));
        return button ? button->gameObject() : nullptr;
    }
    engine::GameObject* NextButton() const { return Questionnaire()->nextButton->gameObject(); }
    bool NextEnabled() const { return Questionnaire()->nextButton->IsButtonActive(); }
    // Taps option `option` of every shown row, then Next.
    void AnswerPage(int option = 1) {
        for (SurveyMultiOptionsView* row : Rows()) Tap(Option(row, option));
        Tap(NextButton());
    }
    // A popup run played by taps: goes on at the intro, answers every statement with option
    // `option`, claims (then calls `atClaim`) and runs to the end. False when nothing was offered.
    bool PlaySurvey(int option = 2, const std::function<void()>& atClaim = nullptr) {
        Fibers::Fiber popupRun(popups->Run(popupProvider, false, -1), Fibers::FiberBucket::Manual);
        RunWhile(popupRun, [&] { return viewManager->FindView<SurveyIntroView>() != nullptr || popupRun.IsTerminated(); });
        auto* intro = viewManager->FindView<SurveyIntroView>();
        if (!intro) return false;
        Settle();
        Tap(intro->positiveButtonInstantiator->GetInstance());
        RunWhile(popupRun, [&] { return Questionnaire() != nullptr || popupRun.IsTerminated(); });
        Settle();
        for (int guard = 0; guard < 50 && Questionnaire() && !Questionnaire()->IsClosing(); ++guard) {
            const int page = Questionnaire()->Questionnaire()->currentPage;
            AnswerPage(option);
            RunWhile(popupRun, [&] {
                SurveyQuestionnaireView* shown = Questionnaire();
                return !shown || shown->IsClosing() || shown->Questionnaire()->currentPage != page;
            });
        }
        RunWhile(popupRun, [&] { return viewManager->FindView<SurveyRewardView>() != nullptr || popupRun.IsTerminated(); });
        if (auto* reward = viewManager->FindView<SurveyRewardView>()) {
            Settle();
            Tap(reward->ClaimButton->GetInstance());
            if (atClaim) atClaim();
        }
        RunWhile(popupRun, [&] { return popupRun.IsTerminated(); });
        EXPECT_TRUE(popupRun.IsTerminated()) << "the popup run ends with the survey";
        return true;
    }

    static constexpr float kFrame = 1.0f / 30.0f;
    toolkit_test::ClearedToolkitState toolkitState;
    engine::Engine engine;
    OmbrelUI::UIViewManager* viewManager = nullptr;
    std::shared_ptr<RecordingSurveySounds> sounds = std::make_shared<RecordingSurveySounds>();
    std::shared_ptr<SurveyViewsOnScreen> onScreen = std::make_shared<SurveyViewsOnScreen>(sounds);
};

}  // namespace survey_test
