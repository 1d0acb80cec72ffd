// The user-image widget extension: its four exclusive states, an extension that cannot draw doing
// nothing, and the frame: one at a time, on the pivot's layer, every element sized to the widget.
#include <gtest/gtest.h>

#include <functional>

#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/storage/AssetJson.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/accounts/portraits/UserImageWidgetExtension.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"

namespace {

// This layer is set on the frame pivot alone, so a frame element that reports 5 must have taken it
// from the pivot.
constexpr int kPivotLayer = 5;

class UserImageWidgetExtensionTest : public ::testing::Test {
protected:
    // Builds the widget's tree by hand. The extension is added last, when the four parts, the
    // frame pivot and their components already exist for it to find.
    UserImageWidgetExtensionTest() {
        eng.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(eng.registry());
        OmbrelUI::RegisterUIToolkitComponents(eng.registry());
        root = eng.CreateGameObject("UserImageWidget");
        // 120 by 120 differs from both sizes in the frame template, 64 and 10, so an element left
        // unsized shows up in the frame test.
        root->AddComponent<OmbrelUI::UIElement>()->SetSize({120.0f, 120.0f});
        loading = Child("Loading");
        defaultAvatar = Child("DefaultAvatar");
        texture = Child("Texture");
        texture->AddComponent<OmbrelUI::UIElement>();
        texture->AddComponent<OmbrelUI::UITextureQuad>();
        engine::GameObject* frame = Child("Frame");
        frame->AddComponent<OmbrelUI::UIElement>();
        frame->SetLayerRecursively(kPivotLayer);
        sprite = Child("Sprite");
        sprite->AddComponent<OmbrelUI::UIElement>();
        sprite->AddComponent<OmbrelUI::UISprite>();
        extension = root->AddComponent<UserImageWidgetExtension>();
        // A frame of two elements, the inner one smaller than any widget.
        auto description = engine::AssetValue::Parse(R"({"name": "GoldFrame", "components": [{"class": "UIElement", "fields": {"mSize": [64, 64]}}],
            "children": [{"name": "Rim", "components": [{"class": "UIElement", "fields": {"mSize": [10, 10]}}]}]})");
        // ShowFrame is given this same path. "Frames/NoSuchFrame" is not registered, which makes
        // it the missing-frame case.
        eng.RegisterTemplate("Frames/GoldFrame", *description);
    }
    // The name matters: the frame test finds the pivot again through the root by "Frame".
    engine::GameObject* Child(const char* name) {
        engine::GameObject* child = eng.CreateGameObject(name);
        child->transform()->SetParent(root->transform(), false);
        return child;
    }
    // Gives one digit per part in a fixed order, so "1100" means loading and default avatar on,
    // sprite and texture off. It reads each part's own flag, not its parents'.
    std::string States() const {
        std::string states;
        for (engine::GameObject* part : {loading, defaultAvatar, sprite, texture}) states += part->activeSelf() ? '1' : '0';
        return states;
    }

    // The engine creates the objects the raw pointers below refer to. GoogleTest builds a new
    // fixture for each test, so no state carries over.
    engine::Engine eng;
    engine::GameObject* root = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* defaultAvatar = nullptr;
    engine::GameObject* texture = nullptr;
    engine::GameObject* sprite = nullptr;
    UserImageWidgetExtension* extension = nullptr;
};

TEST_F(UserImageWidgetExtensionTest, EachStateShowsItsOwnPartsAndHidesTheOthers) {
    ASSERT_TRUE(extension->IsValid());
    auto picture = std::make_shared<engine::Texture2D>(4, 4);
    struct Case {
        const char* what;
        std::function<void()> show;
        const char* states;  // loading, default avatar, sprite, texture
    } cases[] = {
        {"texture", [&] { extension->ShowTexture(picture); }, "0001"},
        {"loading over the default avatar", [&] { extension->ShowLoading(); }, "1100"},
        {"sprite", [&] { extension->ShowSprite("Atlases/DefaultAtlas", "Panel"); }, "0010"},
        {"default", [&] { extension->ShowDefault(); }, "0100"},
    };
    // The cases share one extension, so their order counts: each must also undo the one before.
    // Sprite, for example, has to turn "1100" into "0010".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.show();
        EXPECT_EQ(States(), c.states);
    }
    // The last case was the default state, so both parts are inactive by now, yet they still hold
    // what the earlier cases gave them.
    EXPECT_EQ(sprite->GetComponent<OmbrelUI::UISprite>()->SpriteName(), "Panel");
    EXPECT_EQ(texture->GetComponent<OmbrelUI::UITextureQuad>()->MainTexture(), picture);
}

TEST_F(UserImageWidgetExtensionTest, AnExtensionWhoseTextureQuadHasNoRendererDoesNothing) {
    // Sets a known state while the extension can still draw; "0100" below then proves that the
    // later calls changed nothing.
    extension->ShowDefault();
    eng.DestroyImmediate(texture->GetComponent<engine::Renderer>());
    ASSERT_FALSE(extension->IsValid());
    extension->ShowLoading();
    extension->ShowTexture(std::make_shared<engine::Texture2D>(4, 4));
    // The path is a registered one, so the missing instance comes from the invalid extension and
    // not from an unknown frame.
    extension->ShowFrame("Frames/GoldFrame");
    EXPECT_EQ(States(), "0100");
    EXPECT_EQ(extension->FrameInstance(), nullptr);
}

TEST_F(UserImageWidgetExtensionTest, ASecondFrameReplacesTheFirstAndEveryElementOfAFrameTakesTheWidgetsSize) {
    extension->ShowFrame("Frames/GoldFrame");
    engine::GameObject* first = extension->FrameInstance();
    ASSERT_NE(first, nullptr);
    extension->ShowFrame("Frames/GoldFrame");
    engine::GameObject* second = extension->FrameInstance();
    ASSERT_NE(second, nullptr);
    // The first frame may already be destroyed here, so its address is compared and nothing is
    // read through it.
    EXPECT_NE(second, first);
    // No engine step runs in between: the old frame has to leave the pivot within the ShowFrame
    // call itself.
    EXPECT_EQ(root->transform()->Find("Frame")->childCount(), 1);
    // The two elements are the frame's root and its child Rim; passing true counts inactive ones
    // too.
    const auto elements = second->GetComponentsInChildren<OmbrelUI::UIElement>(true);
    ASSERT_EQ(elements.size(), 2u);
    for (OmbrelUI::UIElement* element : elements) {
        EXPECT_EQ(element->Size().x, 120.0f);
        EXPECT_EQ(element->Size().y, 120.0f);
        EXPECT_EQ(element->gameObject()->layer(), kPivotLayer);
    }
    // An unknown path still takes the current frame away, leaving the pivot empty.
    extension->ShowFrame("Frames/NoSuchFrame");
    EXPECT_EQ(extension->FrameInstance(), nullptr);
    EXPECT_EQ(root->transform()->Find("Frame")->childCount(), 0);
}

}  // namespace
