/*
 * Forwards each portrait state to the extension component on the widget's own game object. Every
 * call goes through Extension(), which checks Exists() first, so a state sent to a destroyed
 * widget is dropped without touching the object.
 */
#include "game/map/streaming/avatars/UserImagePorts.h"

#include "engine/scene/GameObject.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

bool UserImageWidget::Exists() const { return !IsDestroyed() && gameObject() != nullptr; }

// Borrowed pointer: the Show methods use it within the same statement and keep no copy.
IUserImageWidgetExtension* UserImageWidget::Extension() const {
    return Exists() ? gameObject()->GetComponent<IUserImageWidgetExtension>() : nullptr;
}

void UserImageWidget::ShowSprite(const std::string& atlas, const std::string& sprite) {
    if (auto* extension = Extension()) extension->ShowSprite(atlas, sprite);
}

void UserImageWidget::ShowTexture(std::shared_ptr<engine::Texture> texture) {
    if (auto* extension = Extension()) extension->ShowTexture(std::move(texture));
}

void UserImageWidget::ShowFrame(const std::string& frameTemplate) {
    if (auto* extension = Extension()) extension->ShowFrame(frameTemplate);
}

void UserImageWidget::ShowLoading() {
    if (auto* extension = Extension()) extension->ShowLoading();
}

void UserImageWidget::ShowDefault() {
    if (auto* extension = Extension()) extension->ShowDefault();
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
