// The container that places a piece of level context inside a view.
#include "game/flow/level/LevelContextContainer.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"

#include <gtest/gtest.h>

namespace playlevel_test {
namespace {

using namespace VantrelModules::PuzzleCore::LevelPlaying;

// Hands back exactly the pointer it was built with, null included, so the same class serves both
// the placed display and the one with nothing to place. It does not own the element.
class ElementDisplay final : public ILevelContextDisplay {
public:
    explicit ElementDisplay(OmbrelUI::UIElement* element) : element(element) {}
    OmbrelUI::UIElement* UIElement() const override { return element; }
    OmbrelUI::UIElement* element;
};

// The starting position and both sizes differ from the expected outcome, so those expectations
// can't pass unless the container really moves and resizes the display.
TEST(LevelContextContainerTest, PlacesTheDisplayAtItsOriginOnItsLayerAndAtItsSize) {
    engine::Engine engine;
    engine::GameObject* holder = engine.CreateGameObject("ContextContainer");
    holder->SetLayer(5);
    holder->AddComponent<OmbrelUI::UIElement>()->SetSize(engine::Vector2(300.0f, 120.0f));
    auto* container = holder->AddComponent<LevelContextContainer>();

    engine::GameObject* shown = engine.CreateGameObject("EndlessProgress");
    // The depth is non-zero on purpose: x and y must fall to 0 while z stays -3, which tells
    // keeping the depth apart from resetting the whole position.
    shown->transform()->SetLocalPosition(engine::Vector3(40.0f, -25.0f, -3.0f));
    auto* element = shown->AddComponent<OmbrelUI::UIElement>();
    element->SetSize(engine::Vector2(10.0f, 10.0f));
    engine::GameObject* label = engine.CreateGameObject("Label");
    // Parented before the display is added, so the layer has to reach a child that already exists.
    label->transform()->SetParent(shown->transform(), false);

    container->AddLevelContextDisplay(std::make_shared<ElementDisplay>(element));

    EXPECT_EQ(shown->transform()->parent(), holder->transform());
    const engine::Vector3 at = shown->transform()->localPosition();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_EQ(at.z, -3.0f) << "the depth is kept";
    EXPECT_EQ(shown->layer(), 5);
    EXPECT_EQ(label->layer(), 5) << "children take the layer too";
    EXPECT_EQ(element->Size(), engine::Vector2(300.0f, 120.0f));
    EXPECT_TRUE(element->NeedsLayout());
    EXPECT_EQ(container->Displays().size(), 1u);

    // Nothing to place: nothing added, nothing moved.
    container->AddLevelContextDisplay(std::make_shared<ElementDisplay>(nullptr));
    // The second kind of nothing: no display at all, rather than a display whose element is null.
    // The count must stay 1 after both.
    container->AddLevelContextDisplay(nullptr);
    EXPECT_EQ(container->Displays().size(), 1u);
}

}  // namespace
}  // namespace playlevel_test
