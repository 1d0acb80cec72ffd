// The immediate-mode GUI alert.
#include "services/device/alerts/PlatformAlertViewEngineGUI.h"

#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"

namespace VantrelModules::PlatformAlert {

Fibers::Coroutine PlatformAlertViewEngineGUI::Show(std::string title, std::string message, std::string button0Text) {
    this->title = std::move(title);
    this->message = std::move(message);
    this->button0Text = std::move(button0Text);
    closingResult = -1;
    return Wait(engine::Ref<PlatformAlertViewEngineGUI>(this));
}

Fibers::Coroutine PlatformAlertViewEngineGUI::Show(std::string title, std::string message, std::string button0Text,
                                                   std::string button1Text) {
    this->button1Text = std::move(button1Text);
    return Show(std::move(title), std::move(message), std::move(button0Text));
}

Fibers::Coroutine PlatformAlertViewEngineGUI::Wait(engine::Ref<PlatformAlertViewEngineGUI> self) {
    while (PlatformAlertViewEngineGUI* view = self.Get()) {
        if (view->closingResult >= 0) break;
        co_yield nullptr;
    }
}

void PlatformAlertViewEngineGUI::OnGUI() {
    const float x = static_cast<float>(engine::Screen::width() / 2) - WindowWidth / 2.0f;
    const float y = static_cast<float>(engine::Screen::height() / 2) - windowHeight / 2.0f;
    engine::GUI::ModalWindow(GetInstanceID(), engine::Rect(x, y, WindowWidth, windowHeight),
                             [this](int) { DrawContent(); }, title);
}

void PlatformAlertViewEngineGUI::DrawContent() {
    using engine::GUILayout;
    GUILayout::Space(40.0f);
    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    GUILayout::Label(message);
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    GUILayout::Space(40.0f);
    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    if (GUILayout::Button(button0Text)) closingResult = 0;
    const engine::Rect firstButton = engine::GUILayoutUtility::GetLastRect();
    if (!button1Text.empty() && GUILayout::Button(button1Text)) closingResult = 1;
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    const engine::GuiEvent* event = engine::CurrentGuiEvent();
    if (event && event->type == engine::GuiEventType::Repaint)
        windowHeight = firstButton.yMax() + static_cast<float>(engine::GUI::skin().window.padding.bottom);
}

}  // namespace VantrelModules::PlatformAlert
