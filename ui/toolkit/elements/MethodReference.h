// MethodReference: a receiver object and the name of the message it is sent, as a button calls it.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <string>

namespace OmbrelUI {

// Held by handle: a receiver destroyed since reads as none.
struct MethodReference {
    engine::Ref<engine::GameObject> receiver;
    std::string message;

    MethodReference() = default;
    MethodReference(engine::GameObject* receiverObject, std::string messageName) : receiver(receiverObject), message(std::move(messageName)) {}

    // The same receiver object and equal messages.
    friend bool operator==(const MethodReference& a, const MethodReference& b) {
        return a.receiver.Get() == b.receiver.Get() && a.message == b.message;
    }
};

}  // namespace OmbrelUI
