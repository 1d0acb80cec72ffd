// The engine's focus changes as events.
#include "ui/toolkit/views/analytics/IAppFocusChangeEvents.h"

#include "engine/scene/Engine.h"
#include "ui/toolkit/elements/SharedComponent.h"

namespace VantrelModules::OmbrelUi::Analytics {

// Turns the engine's focus callback into two separate events, raised by a component on an object
// created for it.
std::shared_ptr<EngineAppFocusChangeEvents> EngineAppFocusChangeEvents::Create() {
    engine::GameObject* go = engine::Engine::Current().CreateGameObject("_AppFocusChangeEvents");
    auto* events = go->AddComponent<EngineAppFocusChangeEvents>();
    engine::Object::DontDestroyOnLoad(go);
    return OmbrelUI::SharedComponent(events);
}

// Repeated callbacks with the same value are passed on as they come, so listeners must tolerate
// two losses or gains in a row.
void EngineAppFocusChangeEvents::OnApplicationFocus(bool focused) {
    if (focused) gainedFocus.Invoke();
    else lostFocus.Invoke();
}

}  // namespace VantrelModules::OmbrelUi::Analytics
