// Delivery of named messages to the components of one object or of a subtree.
#include "engine/scene/Messages.h"

#include "engine/console/Debug.h"
#include "engine/scene/GameObject.h"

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

int SendMessage(GameObject* target, std::string_view message, const std::any& argument) {
    if (!target || target->IsDestroyed()) return 0;
    // Owners held for the walk: a receiver may destroy components or add new ones.
    std::vector<std::shared_ptr<Component>> components = target->components();
    int received = 0;
    for (auto& component : components) {
        if (component->IsDestroyed()) continue;
        if (auto* receiver = dynamic_cast<MessageReceiver*>(component.get()))
            if (receiver->Receive(message, argument)) ++received;
    }
    return received;
}

int BroadcastMessage(GameObject* target, std::string_view message, const std::any& argument) {
    if (!target || target->IsDestroyed()) return 0;
    int received = SendMessage(target, message, argument);
    // Owners held: a receiver may destroy a sibling at once.
    std::vector<std::shared_ptr<Object>> children;
    for (Transform* child : target->transform()->children()) children.push_back(child->gameObject()->shared_from_this());
    for (auto& child : children) {
        auto* go = static_cast<GameObject*>(child.get());
        if (!go->IsDestroyed() && go->activeInHierarchy()) received += BroadcastMessage(go, message, argument);
    }
    return received;
}

}  // namespace engine
