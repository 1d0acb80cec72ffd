// Native messages to named scene objects, through the engine's main-thread queue.
#include "platform/android/NativeMessages.h"

#include <any>
#include <utility>

#include "engine/console/Debug.h"

namespace platform::android {

void SendNativeMessage(std::string objectName, std::string methodName, std::string text) {
    engine::Engine::Current().Post([objectName = std::move(objectName), methodName = std::move(methodName),
                                    text = std::move(text)] {
        engine::GameObject* target = engine::Engine::Current().Find(objectName);
        if (!target) {
            engine::Debug::LogWarning("Native message " + methodName + " dropped: no active object named " + objectName);
            return;
        }
        if (engine::SendMessage(target, methodName, std::any(text)) == 0)
            engine::Debug::LogWarning("Native message " + methodName + " dropped: " + objectName + " has no receiver of that name");
    });
}

}  // namespace platform::android
