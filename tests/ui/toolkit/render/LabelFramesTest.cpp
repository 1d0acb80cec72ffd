// Labels drawn by the engine's rasteriser and compared with golden images: a dialog's bitmap-font
// title with an outline and its price with the coin icon, and a wrapped DejaVu label with a shadow.
#include "tests/engine/render/GoldenImage.h"
#include "tests/ui/toolkit/ToolkitTestSupport.h"

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/Camera.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UIAtlas.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace toolkit_test {
namespace {

using engine::Color;
using OmbrelUI::UILabel;

// The size is fixed because golden images are compared pixel by pixel. Screen, camera and layer
// all take their values from these constants, so changing one changes the picture and calls for
// new images.
constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr int kLayer = 20;

// A layer camera over a 360 x 640 screen, one world unit a pixel, as a view layer sets it up.
class LabelFrames : public ToolkitTest {
protected:
    // The data path has to be set before the atlas is loaded from it at the end, and the
    // components are registered before the tests add any.
    LabelFrames() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(kWidth, kHeight);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        root = Make("Layer");
        root->SetLayer(kLayer);
        engine::GameObject* eye = Make("ViewCamera", root);
        eye->transform()->SetLocalPosition({0, 0, -100});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // The orthographic size is half the visible height: 320 units up and 320 down fill 640
        // pixels, which makes one unit one pixel.
        camera->orthographicSize = kHeight / 2.0f;
        // The eye stands at z = -100, so planes at -300 and 300 cover z from -400 to 200, with
        // widgets at z = 0 well inside. A negative near plane works because the projection is
        // orthographic.
        camera->nearClipPlane = -300;
        camera->farClipPlane = 300;
        // The camera draws nothing outside this layer, so a helper that forgets to set the layer
        // yields a widget absent from the image.
        camera->cullingMask = engine::LayerMask::Of(kLayer);
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.2f, 0.55f, 0.6f, 1);
        camera->depth = kLayer;
        atlas = OmbrelUI::UIAtlas::Load("Atlases/DefaultAtlas");
    }

    UILabel* AddLabel(const std::string& font, const std::string& text, engine::Vector2 size, engine::Vector2 at, float height) {
        OmbrelUI::UIElement* element = MakeElement("label", size, root, at);
        auto* label = element->gameObject()->AddComponent<UILabel>();
        // The text is literal; it must not be looked up as a localisation key.
        label->SetDontLocalize(true);
        label->SetFont(OmbrelUI::UIFont::Load(font));
        label->SetTextHeight(height);
        label->SetText(text);
        // Set last and recursively, so that child objects present by then are seen by the camera
        // too.
        element->gameObject()->SetLayerRecursively(kLayer);
        return label;
    }

    OmbrelUI::UISprite* AddSprite(const std::string& name, engine::Vector2 size, engine::Vector2 at, Color colour) {
        OmbrelUI::UIElement* element = MakeElement(name, size, root, at);
        auto* sprite = element->gameObject()->AddComponent<OmbrelUI::UISprite>();
        sprite->SetAtlas(atlas);
        // The one name serves as both the object's name and the sprite's name in the atlas.
        sprite->SetSpriteName(name);
        sprite->SetColor(colour);
        element->gameObject()->SetLayerRecursively(kLayer);
        return sprite;
    }

    std::shared_ptr<engine::Texture2D> Frame() {
        // Tests change labels after creating them, so the engine runs a few frames before drawing
        // to let the components act on the final settings.
        for (int i = 0; i < 3; ++i) engine.Step();
        return engine::SoftwareRasterizer::DrawFrame(engine);
    }

    engine::GameObject* root = nullptr;
    std::shared_ptr<OmbrelUI::UIAtlas> atlas;
};

TEST_F(LabelFrames, ADialogsTitleWithAnOutlineAndItsPriceWithTheCoinIcon) {
    // A font that cannot be loaded stops the test here with a plain cause instead of showing up
    // later as a difference between images.
    ASSERT_TRUE(OmbrelUI::UIFont::Load("Fonts/DefaultFont"));
    AddSprite("Panel", {300, 220}, {0, 0}, Color(0.95f, 0.9f, 0.8f, 1));
    UILabel* title = AddLabel("Fonts/DefaultFont", "LEVEL 12", {260, 48}, {0, 70}, 40);
    title->SetEffectStyle(UILabel::Effect::Outline);
    title->SetStrokeColor(Color(0.3f, 0.1f, 0.4f, 1));
    // Both sizes get the same value, 4 by 4.
    title->effectSize = title->strokeSize = {4, 4};
    title->SetColor(Color(1, 0.85f, 0.2f, 1));
    UILabel* price = AddLabel("Fonts/DefaultFont", "900 [C]", {200, 40}, {0, -50}, 32);
    price->SetColor(Color(0.25f, 0.2f, 0.15f, 1));
    const auto frame = Frame();
    // Two materials on the renderer mean that the [C] in the text is drawn as an icon beside the
    // glyphs. The check comes after the frame because the materials are there once the label has
    // been built.
    ASSERT_EQ(price->renderer()->sharedMaterials().size(), 2u);
    EXPECT_TRUE(golden::MatchesGolden(*frame, "ui/toolkit/render/dialog-labels.png"));
}

TEST_F(LabelFrames, AWrappedDejaVuLabelWithAShadow) {
    ASSERT_TRUE(OmbrelUI::UIFont::Load("Fonts/Sans"));
    AddSprite("Panel", {320, 260}, {0, 0}, Color(0.95f, 0.95f, 0.95f, 1));
    // The label's area of 280 by 200 leaves a margin of 20 at the sides and 30 above and below on
    // the 320 by 260 panel.
    UILabel* text = AddLabel("Fonts/Sans", "Clear every bubble at the top of the board before the moves run out to win three stars.",
                             {280, 200}, {0, 0}, 28);
    // Fitting is off so that the text keeps its height of 28, and several lines are allowed, so
    // the sentence has to wrap at 280 units.
    text->SetFitText(false);
    text->SetMultiLine(true);
    text->SetEffectStyle(UILabel::Effect::Shadow);
    // An alpha of 0.6 lets the panel show through the shadow, so blending is compared as well as
    // position.
    text->SetEffectColor(Color(0, 0, 0, 0.6f));
    text->effectSize = {6, 6};
    text->SetColor(Color(0.15f, 0.3f, 0.6f, 1));
    // FreeType versions rasterise a little differently: a wider tolerance than the other screens.
    EXPECT_TRUE(golden::MatchesGolden(*Frame(), "ui/toolkit/render/wrapped-label-shadow.png", {.channel = 24, .fraction = 0.02}));
}

}  // namespace
}  // namespace toolkit_test
