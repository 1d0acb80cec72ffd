/*
 * Switches the parts of a picture widget between its states and hangs a decorative frame on it.
 * Awake finds the parts, the Show methods ask IsValid before they touch one, and ShowStates sets
 * all four state parts together, so nothing of the previous state stays visible. The frame is
 * independent of these states: a change of picture leaves it in place.
 */
#include "game/accounts/portraits/UserImageWidgetExtension.h"

#include "engine/rendering/Mesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UIAtlas.h"
#include "ui/toolkit/text/UISprite.h"

namespace parts = widgets::template_parts;

void UserImageWidgetExtension::Awake() {
    parts::FillIn(loadingImagePivot, parts::Child(*this, "Loading"));
    parts::FillIn(defaultAvatarPivot, parts::Child(*this, "DefaultAvatar"));
    parts::FillIn(texturePivot, parts::Child(*this, "Texture"));
    parts::FillIn(framePivot, parts::ChildComponent<OmbrelUI::UIElement>(*this, "Frame"));
    parts::FillIn(spritePivot, parts::ChildComponent<OmbrelUI::UISprite>(*this, "Sprite"));
    // By default this is on the same child as texturePivot: that reference switches the object on
    // and off, this one receives the picture.
    parts::FillIn(textureQuad, parts::ChildComponent<OmbrelUI::UITextureQuad>(*this, "Texture"));
    parts::FillIn(widgetRoot, gameObject()->GetComponent<OmbrelUI::UIElement>());
}

bool UserImageWidgetExtension::IsValid() const {
    if (IsDestroyed() || !gameObject()) return false;
    // widgetRoot is left out on purpose of the required parts, as only ShowFrame uses it and has a
    // size to fall back on. The quad is tested here before its renderer is looked up through it.
    if (!loadingImagePivot || !defaultAvatarPivot || !texturePivot || !framePivot || !spritePivot || !textureQuad) return false;
    return textureQuad->gameObject()->GetComponent<engine::Renderer>() != nullptr;
}

void UserImageWidgetExtension::ShowStates(bool loading, bool defaultAvatar, bool sprite, bool texture) {
    loadingImagePivot->SetActive(loading);
    defaultAvatarPivot->SetActive(defaultAvatar);
    spritePivot->gameObject()->SetActive(sprite);
    texturePivot->SetActive(texture);
}

// The loading state shows the default avatar under the indicator.
void UserImageWidgetExtension::ShowLoading() {
    if (IsValid()) ShowStates(true, true, false, false);
}

void UserImageWidgetExtension::ShowDefault() {
    if (IsValid()) ShowStates(false, true, false, false);
}

void UserImageWidgetExtension::ShowSprite(const std::string& atlas, const std::string& sprite) {
    if (!IsValid()) return;
    // The content goes in before the states change, so a hidden sprite does not appear with its
    // old picture.
    spritePivot->SetAtlas(OmbrelUI::UIAtlas::Load(atlas));
    spritePivot->SetSpriteName(sprite);
    spritePivot->MarkAsChanged();
    ShowStates(false, false, true, false);
}

void UserImageWidgetExtension::ShowTexture(std::shared_ptr<engine::Texture> texture) {
    if (!IsValid()) return;
    textureQuad->SetTexture(std::move(texture));
    ShowStates(false, false, false, true);
}

void UserImageWidgetExtension::ShowFrame(const std::string& frameTemplate) {
    if (!IsValid()) return;
    engine::Engine& engine = engine::Engine::Current();
    // At most one frame: the shown one goes first, at once, so no two are ever found together.
    if (engine::GameObject* shown = frameInstance.Get()) engine.DestroyImmediate(shown);
    // Emptied before the new copy is made, so the early return below leaves no reference to the
    // destroyed frame.
    frameInstance.Reset();
    engine::GameObject* copy = engine.Instantiate(frameTemplate, framePivot->transform());
    if (!copy) return;
    frameInstance = copy;
    copy->SetLayerRecursively(framePivot->gameObject()->layer());
    // Without a root element the frame is sized 0 x 0.
    const engine::Vector2 size = widgetRoot ? widgetRoot->Size() : engine::Vector2{0.0f, 0.0f};
    if (auto* own = copy->GetComponent<OmbrelUI::UIElement>()) own->SetSize(size);
    // Each element found gets the widget's full size, not a share of it: in a 120 x 120 widget
    // they are all laid out at 120 x 120, whatever the template says.
    for (OmbrelUI::UIElement* element : copy->GetComponentsInChildren<OmbrelUI::UIElement>(true)) element->SetSizeAndDoLayout(size);
}

void UserImageWidgetExtension::Register(engine::ComponentRegistry& registry) {
    registry.Register<UserImageWidgetExtension>(std::string(ClassName));
}
