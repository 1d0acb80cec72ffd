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
    // Held: a receiver may replace itself while it runs.
    const std::shared_ptr<const StoredHandler> handler = it->second;
    (*handler)(argument);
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

// A broadcast's copies of the child lists it walks, stacked the same way. A transform lives as
// long as its object, so holding it is as safe as holding the object.
std::vector<Transform*>& HeldChildren() {
    static std::vector<Transform*> stack;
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

// The rest of a broadcast on a live target, once its own components had the message: the objects
// below it, under its engine's FreeHold (an object destroyed meanwhile stays in memory until the
// whole walk ends). Each child is delivered to here and the walk goes down only into those with
// children of their own: most objects have none, and then cost no call.
int BroadcastBelow(Transform* target, std::string_view message, std::uint64_t bit, const std::any& argument) {
    // Copied: a receiver may destroy or move a sibling at once.
    ScratchStack children(HeldChildren());
    children.PushAll(target->children());
    int received = 0;
    for (std::size_t i = children.Begin(), end = children.End(); i < end; ++i) {
        Transform* child = children[i];
        GameObject* go = child->gameObject();
        if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
        received += Deliver(go, message, bit, argument);
        // Looked at after its receivers ran: they may have given it children.
        if (!child->children().empty()) received += BroadcastBelow(child, message, bit, argument);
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
    const std::uint64_t bit = MessageReceiver::NameBit(message);
    int received = Deliver(target, message, bit, argument);
    if (!target->transform()->children().empty()) received += BroadcastBelow(target->transform(), message, bit, argument);
    return received;
}

}  // namespace engine
