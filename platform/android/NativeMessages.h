// Native code's road to the game: a message by method name, with one text, to a named scene object,
// delivered on the main thread at the engine's next queue step; and the published native-callback
// manager base, which keeps one persistent object named after its manager for such messages.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"

namespace platform::android {

// Safe from any thread. At delivery the object is looked up by name among the active ones and each
// of its components with a receiver of that name gets the text (a std::string); an object or a
// receiver that is missing is logged as a warning and the message is dropped.
void SendNativeMessage(std::string objectName, std::string methodName, std::string text);

// The base of a receiver of native callbacks. T names its object (T::ObjectName) and registers its
// receivers in its constructor (engine::MessageReceiver::OnMessage). Instance() makes, on first use
// in a run, a persistent object of that name holding one T; a destroyed one is made again.
template <class T>
class NativeCallbackManager : public engine::Behaviour, public engine::MessageReceiver {
public:
    static T& Instance() {
        Slot& slot = engine::Engine::Current().RunState<Slot>();
        if (T* live = slot.instance.Get()) return *live;
        engine::Engine& engine = engine::Engine::Current();
        engine::GameObject* object = engine.CreateGameObject(T::ObjectName);
        engine.DontDestroyOnLoad(object);
        T* made = object->AddComponent<T>();
        slot.instance = made;
        return *made;
    }

private:
    struct Slot {
        engine::Ref<T> instance;
    };
};

}  // namespace platform::android
