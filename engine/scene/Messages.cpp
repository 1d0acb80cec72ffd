// Delivery of named messages to the components of one object or of a subtree.
#include "engine/scene/Messages.h"

#include "engine/console/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/containers/ScratchStack.h"

#include <memory>
#include <vector>

namespace engine {

bool MessageReceiver::Receive(std::string_view message, const std::any& argument) {
    auto it = receivers_.find(message);
    if (it == receivers_.end()) return false;
    // Copied: a receiver may replace itself while it runs.
    Handler handler = it->second;
    handler(argument);
    return true;
}

void MessageReceiver::ReportArgumentMismatch(const std::string& message) {
    Debug::LogError("Message '" + message + "' arrived with an argument of the wrong type");
}

namespace {

// The owners a walk holds, stacked by nested sends (a receiver may send again). Messages are
// delivered on the main thread only.
std::vector<std::shared_ptr<Component>>& HeldComponents() {
    static std::vector<std::shared_ptr<Component>> stack;
    return stack;
}

std::vector<std::shared_ptr<Object>>& HeldChildren() {
    static std::vector<std::shared_ptr<Object>> stack;
    return stack;
}

}  // namespace

int SendMessage(GameObject* target, std::string_view message, const std::any& argument) {
    if (!target || target->IsDestroyed()) return 0;
    // Owners held for the walk: a receiver may destroy components or add new ones. Only the
    // components with a receiver of that name are held (most have none), as they stood at the send.
    ScratchStack components(HeldComponents());
    for (const std::shared_ptr<Component>& component : target->components())
        if (const MessageReceiver* receiver = component->messageReceiver(); receiver && receiver->HasReceiver(message))
            components.Push(component);
    int received = 0;
    for (std::size_t i = components.Begin(), end = components.End(); i < end; ++i) {
        Component* component = components[i].get();
        if (component->IsDestroyed()) continue;
        if (component->messageReceiver()->Receive(message, argument)) ++received;
    }
    return received;
}

int BroadcastMessage(GameObject* target, std::string_view message, const std::any& argument) {
    if (!target || target->IsDestroyed()) return 0;
    int received = SendMessage(target, message, argument);
    // Owners held: a receiver may destroy a sibling at once.
    ScratchStack children(HeldChildren());
    for (Transform* child : target->transform()->children()) children.Push(child->gameObject()->shared_from_this());
    for (std::size_t i = children.Begin(), end = children.End(); i < end; ++i) {
        auto* go = static_cast<GameObject*>(children[i].get());
        if (!go->IsDestroyed() && go->activeInHierarchy()) received += BroadcastMessage(go, message, argument);
    }
    return received;
}

}  // namespace engine
