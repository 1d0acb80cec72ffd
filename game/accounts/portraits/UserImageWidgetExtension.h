// How a user-image widget draws its states on its object template: a loading indicator over the
// default avatar, the default avatar alone, an atlas sprite, or a texture; and a decorative frame
// around the picture, sized to the widget.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/map/streaming/avatars/UserImagePorts.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Texture;
}  // namespace engine
namespace OmbrelUI {
class UIElement;
class UISprite;
class UITextureQuad;
}  // namespace OmbrelUI

// The parts left unset are taken from the children "Loading", "DefaultAvatar", "Texture" (its
// texture quad too), "Frame" and "Sprite"; the widget root is the extension's own element. Every
// operation does nothing while the extension is not usable: a part missing, or the texture quad
// without a renderer.
class UserImageWidgetExtension final : public engine::Behaviour, public VantrelModules::PuzzleGame::MapStreaming::IUserImageWidgetExtension {
public:
    static constexpr std::string_view ClassName = "UserImageWidgetExtension";

    engine::Ref<engine::GameObject> loadingImagePivot;
    engine::Ref<engine::GameObject> defaultAvatarPivot;
    engine::Ref<engine::GameObject> texturePivot;
    engine::Ref<OmbrelUI::UIElement> widgetRoot;
    engine::Ref<OmbrelUI::UIElement> framePivot;
    engine::Ref<OmbrelUI::UISprite> spritePivot;
    engine::Ref<OmbrelUI::UITextureQuad> textureQuad;

    // The atlas is a resource path.
    void ShowSprite(const std::string& atlas, const std::string& sprite) override;
    void ShowTexture(std::shared_ptr<engine::Texture> texture) override;
    // The frame is a template name; a template that cannot be made leaves no frame.
    void ShowFrame(const std::string& frameTemplate) override;
    void ShowLoading() override;
    void ShowDefault() override;

    engine::GameObject* FrameInstance() const { return frameInstance.Get(); }
    bool IsValid() const;

    // Fills the parts from the named children.
    void Awake() override;

    static void Register(engine::ComponentRegistry& registry);

private:
    void ShowStates(bool loading, bool defaultAvatar, bool sprite, bool texture);
    engine::Ref<engine::GameObject> frameInstance;
};
