// Icons and badges of the icon buttons.
#include "game/screens/widgets/buttons/ButtonWithIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace widgets {

namespace {
// Reads and writes the icon, icon offset and badge of the icon buttons straight through their
// sprites and labels, keeping no copy of its own. The helpers absorb unset references: reading
// gives an empty name or offset 0, and writing does nothing.
std::string NameOf(const engine::Ref<OmbrelUI::UISprite>& sprite) { return sprite ? sprite->SpriteName() : std::string(); }
void SetSpriteOf(const engine::Ref<OmbrelUI::UISprite>& sprite, const std::string& name) {
    if (sprite) sprite->SetSpriteName(name);
}
// Axis 0 writes x and any other value writes y. The position is read, changed and written back
// whole, so the other coordinates survive: (3, 5, 0) with axis 1 and value 8 becomes (3, 8, 0).
void MoveLocal(const engine::Ref<OmbrelUI::UISprite>& sprite, int axis, float value) {
    if (!sprite) return;
    engine::Vector3 p = sprite->transform()->localPosition();
    (axis == 0 ? p.x : p.y) = value;
    sprite->transform()->SetLocalPosition(p);
}
}  // namespace

std::string ButtonWithIcon::Icon() const { return NameOf(icon); }
void ButtonWithIcon::SetIcon(const std::string& spriteName) { SetSpriteOf(icon, spriteName); }
float ButtonWithIcon::IconOffsetX() const { return icon ? icon->transform()->localPosition().x : 0.0f; }
void ButtonWithIcon::SetIconOffsetX(float x) { MoveLocal(icon, 0, x); }
float ButtonWithIcon::IconOffsetY() const { return icon ? icon->transform()->localPosition().y : 0.0f; }
void ButtonWithIcon::SetIconOffsetY(float y) { MoveLocal(icon, 1, y); }

std::string ButtonWithLayoutIcon::Icon() const { return NameOf(icon); }
void ButtonWithLayoutIcon::SetIcon(const std::string& spriteName) { SetSpriteOf(icon, spriteName); }

std::string ButtonWithBadge::BadgeText() const { return badgeLabel ? badgeLabel->Text() : std::string(); }

void ButtonWithBadge::SetBadgeText(const std::string& text) {
    if (badgeLabel) badgeLabel->SetText(text);
    // Decided by the given text rather than by the label, so a badge without a label still appears
    // for "3" and hides for "".
    if (badge) badge->SetActive(!text.empty());
}

std::string ButtonWithBadge::IconSpriteName() const { return NameOf(icon); }
void ButtonWithBadge::SetIconSpriteName(const std::string& spriteName) { SetSpriteOf(icon, spriteName); }

}  // namespace widgets
