// Delivery of named messages to the components of one object or of a subtree.
#include "engine/scene/Messages.h"

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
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

// A broadcast's copies of the child lists it walks, stacked the same way.
std::vector<GameObject*>& HeldChildren() {
    static std::vector<GameObject*> stack;
    return stack;
}

bool HasReceiver(const std::shared_ptr<Component>& component, std::string_view message, std::uint64_t bit) {
    const MessageReceiver* receiver = component->messageReceiver();
    return receiver && receiver->HasReceiver(message, bit);
}

// Deliver from the first component whose receivers' names may hold that one. Kept out of line,
// so that the common send that finds none by the names' bits costs only that look.
[[gnu::noinline]] int DeliverFrom(const std::vector<std::shared_ptr<Component>>& all,
                                  std::vector<std::shared_ptr<Component>>::const_iterator it, std::string_view message,
                                  std::uint64_t bit, const std::any& argument) {
    while (it != all.end() && !HasReceiver(*it, message, bit)) ++it;
    if (it == all.end()) return 0;
    // Owners held for the walk: a receiver may destroy components or add new ones. Only the
    // components with a receiver of that name are held (most have none), as they stood at the send.
    ScratchStack components(HeldComponents());
    components.Push(*it);
    for (++it; it != all.end(); ++it)
        if (HasReceiver(*it, message, bit)) components.Push(*it);
    int received = 0;
    for (std::size_t i = components.Begin(), end = components.End(); i < end; ++i) {
        Component* component = components[i].get();
        if (component->IsDestroyed()) continue;
        if (component->messageReceiver()->Receive(message, argument)) ++received;
    }
    return received;
}

// SendMessage on a live target, given the message's NameBit.
int Deliver(GameObject* target, std::string_view message, std::uint64_t bit, const std::any& argument) {
    const std::vector<std::shared_ptr<Component>>& all = target->components();
    // Most objects have no component with that receiver: their send holds nothing.
    for (auto it = all.begin(); it != all.end(); ++it)
        if (const MessageReceiver* receiver = (*it)->messageReceiver(); receiver && receiver->MayHaveReceiver(bit))
            return DeliverFrom(all, it, message, bit, argument);
    return 0;
}

// BroadcastMessage on a live target, under its engine's FreeHold: an object destroyed meanwhile
// stays in memory until the whole walk ends.
int Broadcast(GameObject* target, std::string_view message, std::uint64_t bit, const std::any& argument) {
    int received = Deliver(target, message, bit, argument);
    const std::vector<Transform*>& below = target->transform()->children();
    if (below.empty()) return received;
    // Copied: a receiver may destroy or move a sibling at once.
    ScratchStack children(HeldChildren());
    for (Transform* child : below) children.Push(child->gameObject());
    for (std::size_t i = children.Begin(), end = children.End(); i < end; ++i) {
        GameObject* go = children[i];
        if (!go->IsDestroyed() && go->activeInHierarchy()) received += Broadcast(go, message, bit, argument);
    }
    return received;
}

}  // namespace

int SendMessage(GameObject* target, std::string_view message, const std::any& argument) {
    if (!target || target->IsDestroyed()) return 0;
    return Deliver(target, message, MessageReceiver::NameBit(message), argument);
}

int BroadcastMessage(GameObject* target, std::string_view message, const std::any& argument) {
    if (!target || target->IsDestroyed()) return 0;
    Engine::FreeHold hold(target->engine());
    return Broadcast(target, message, MessageReceiver::NameBit(message), argument);
}

}  // namespace engine
