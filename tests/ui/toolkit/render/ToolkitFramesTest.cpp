// Toolkit screens drawn by the engine's rasteriser at a fixed screen size and compared with golden images.
#include "tests/engine/render/GoldenImage.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/Mesh.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UIAtlas.h"
#include "ui/toolkit/text/UIFilledSprite.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/widgets/UICameraWidgetFollower.h"

namespace toolkit_test {
namespace {

using engine::Color;
using engine::Vector2;
using OmbrelUI::UIFilledSprite;
using OmbrelUI::UISprite;

// The three view classes are empty because the view manager tells views apart by type; what they
// show is added by the tests. Each name is used four times over, for the registered component, the
// template under Views/, the entry in the settings table and the type passed to ShowView, and
// these have to match for a view to be found. A test shows its views, fills their objects with
// sprites, steps until fades are over and then draws one frame for the golden image.
class BackdropView : public OmbrelUI::UIView {};
class DialogView : public OmbrelUI::UIView {};
class HudView : public OmbrelUI::UIView {};

constexpr int kWidth = 360;
constexpr int kHeight = 640;

class ToolkitFrames : public ToolkitTest {
protected:
    ToolkitFrames() {
        // The type names are shared by the whole process. They are cleared here and again in the
        // destructor, so that neither earlier tests nor later ones see a mixture.
        OmbrelUI::UIViewTypeNames::Reset();
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(kWidth, kHeight);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        OmbrelUI::RegisterView<BackdropView>(engine.registry(), "BackdropView", "Tests.BackdropView");
        OmbrelUI::RegisterView<DialogView>(engine.registry(), "DialogView", "Tests.DialogView");
        OmbrelUI::RegisterView<HudView>(engine.registry(), "HudView", "Tests.HudView");
        // The settings are written as JSON text: this opens two objects, the loop adds one entry a
        // view, and the two closing braces are appended where the text is handed over.
        std::string table = R"({"ViewInfoByName": {)";
        const char* names[] = {"BackdropView", "DialogView", "HudView"};
        for (std::size_t i = 0; i < std::size(names); ++i) {
            const std::string c = names[i];
            // The backdrop and the HUD let the views below show through: no backfill.
            const std::string fields = c == "DialogView" ? "{}" : R"({"blockOtherViews": false})";
            auto description = engine::AssetValue::Parse(R"({"name": ")" + c + R"(", "components": [
                {"class": "UIElement", "fields": {"mSize": [360, 640]}}, {"class": ")" + c + R"(", "fields": )" + fields + "}]}");
            engine.RegisterTemplate("Views/" + c, *description);
            // The entry for DialogView reads "DialogView": {"TypeName": "Tests.DialogView",
            // "AssetPath": "Assets/Resources/Views/DialogView.prefab"}, while its template is
            // registered as Views/DialogView, without the leading folders and the extension. The
            // comma goes before every entry but the first.
            table += (i ? "," : "") + ("\"" + c + R"(": {"TypeName": "Tests.)" + c + R"(", "AssetPath": "Assets/Resources/Views/)" + c +
                                       R"(.prefab"})");
        }
        auto settings = std::make_shared<OmbrelUI::UIProjectSettings>();
        settings->settingsDataSerialized = table + "}}";
        // The settings are in place before the manager is created, as it is through them that view
        // types are tied to their templates.
        OmbrelUI::UIProjectSettings::SetInstance(settings);
        // The 0.75 is the opacity that a backfill fades to; the dialog test relies on it.
        manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
        engine.Step();
        atlas = OmbrelUI::UIAtlas::Load("Atlases/DefaultAtlas");
    }
    ~ToolkitFrames() override { OmbrelUI::UIViewTypeNames::Reset(); }

    // Builds a sprite of class S, plain unless stated otherwise, under the parent. It takes over
    // the parent's layer, since a view's camera would otherwise not draw it; the parent must
    // therefore be on its final layer already.
    template <class S = UISprite>
    S* AddSprite(engine::GameObject* parent, const std::string& sprite, Vector2 size, Vector2 position, Color color = Color::white()) {
        OmbrelUI::UIElement* element = MakeElement(sprite, size, parent, position);
        auto* s = element->gameObject()->AddComponent<S>();
        s->SetAtlas(atlas);
        s->SetSpriteName(sprite);
        s->SetColor(color);
        element->gameObject()->SetLayerRecursively(parent->layer());
        return s;
    }

    // A full-screen wash with a row of coloured bubbles.
    void FillBackdrop(engine::GameObject* view) {
        AddSprite(view, "White", {360, 640}, {0, 0}, Color(0.2f, 0.55f, 0.6f, 1));
        const Color colours[] = {Color(0.9f, 0.2f, 0.2f, 1), Color(0.2f, 0.8f, 0.3f, 1), Color(0.25f, 0.4f, 0.95f, 1), Color(1, 0.85f, 0.2f, 1)};
        // The centres are at x = -120, -40, 40 and 120, symmetrical about the middle, with gaps of
        // 16 between bubbles 64 wide.
        for (int i = 0; i < 4; ++i) AddSprite(view, "Bubble", {64, 64}, {-120.0f + 80.0f * i, 200}, colours[i]);
    }

    engine::GameObject* ViewObject(std::type_index type) const {
        auto* view = dynamic_cast<OmbrelUI::UIView*>(manager->FindView(type));
        // Null both when the manager has no such view and when the one found is not a UIView,
        // since casting a null pointer gives null again.
        return view ? view->gameObject() : nullptr;
    }

    // Sixty frames are enough for the backfill to finish fading, which the dialog test checks to
    // within 1e-4. An image taken during a fade would depend on timing.
    void Settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }

    // Draws the state as it stands without stepping, so a test has to step after its last change.
    std::shared_ptr<engine::Texture2D> Frame() { return engine::SoftwareRasterizer::DrawFrame(engine); }

    OmbrelUI::UIViewManager* manager = nullptr;
    std::shared_ptr<OmbrelUI::UIAtlas> atlas;
};

TEST_F(ToolkitFrames, ADialogOnItsLayerOverTheBackfill) {
    ASSERT_TRUE(atlas);
    auto backdrop = manager->ShowView<BackdropView>();
    ASSERT_TRUE(backdrop);
    FillBackdrop(ViewObject(typeid(BackdropView)));
    auto dialog = manager->ShowView<DialogView>();
    ASSERT_TRUE(dialog);
    engine::GameObject* view = ViewObject(typeid(DialogView));
    AddSprite(view, "Panel", {300, 220}, {0, 0}, Color(0.95f, 0.9f, 0.8f, 1));
    auto* timer = AddSprite<UIFilledSprite>(view, "Star", {96, 96}, {-70, 20}, Color(1, 0.8f, 0.1f, 1));
    timer->SetFillDirection(UIFilledSprite::FillDirection::Radial360);
    // With the radial direction over a full turn, 0.6 covers 216 of the 360 degrees.
    timer->SetFillAmount(0.6f);
    AddSprite(view, "IconCoin", {48, 48}, {70, 20});
    // The sprites are added after the view is shown, so these frames serve both the fade and the
    // building of their meshes.
    Settle();
    // The backfill has faded in to the manager's 0.75.
    auto* quad = manager->GetViewLayerWithView(manager->FindView(typeid(DialogView)))->BackfillQuad();
    ASSERT_TRUE(quad);
    // Checked apart from the image, so that a wrong fade is reported as a number and not just as
    // differing pixels.
    EXPECT_NEAR(quad->Color().a, 0.75f, 1e-4f);
    EXPECT_TRUE(golden::MatchesGolden(*Frame(), "ui/toolkit/render/dialog.png"));
}

TEST_F(ToolkitFrames, TwoStackedViewsUnderAHalfFadedFrontFill) {
    auto backdrop = manager->ShowView<BackdropView>();
    FillBackdrop(ViewObject(typeid(BackdropView)));
    auto hud = manager->ShowView<HudView>();
    engine::GameObject* view = ViewObject(typeid(HudView));
    // The upper view's camera clears depth only, so the backdrop shows around its widgets.
    AddSprite(view, "Panel", {360, 120}, {0, -260}, Color(0.3f, 0.2f, 0.5f, 1));
    // The star has the same centre as the panel, which covers y from -320 to -200: a strip along
    // the lower edge of the 640 high screen.
    AddSprite(view, "Star", {80, 80}, {0, -260});
    Settle();
    // Set after settling and followed by a single step, so the fill has to take effect within one
    // frame.
    manager->SetFrontFill(0.5f);
    engine.Step();
    EXPECT_TRUE(golden::MatchesGolden(*Frame(), "ui/toolkit/render/stacked-half-faded.png"));
}

TEST_F(ToolkitFrames, ACameraDrawsIntoAWidgetsScreenArea) {
    auto backdrop = manager->ShowView<BackdropView>();
    engine::GameObject* view = ViewObject(typeid(BackdropView));
    AddSprite(view, "White", {360, 640}, {0, 0}, Color(0.15f, 0.15f, 0.2f, 1));
    // The panel is 40 larger than the window added below at the same centre, which leaves a frame
    // of 20 visible around the camera's picture.
    AddSprite(view, "Panel", {240, 240}, {0, 40}, Color(0.9f, 0.9f, 0.9f, 1));

    // A world of its own on layer 5: a lattice of bubbles seen by a perspective camera.
    engine::GameObject* world = Make("World");
    engine::GameObject* eye = Make("WorldCamera", world);
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    // Layer 5 keeps the two worlds apart: this camera sees the pieces and none of the view's
    // widgets.
    camera->cullingMask = engine::LayerMask::Of(5);
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.05f, 0.1f, 0.3f, 1);
    // A higher depth draws later, so the world's picture ends up on top of the window sprite that
    // marks its place.
    camera->depth = 30;
    for (int row = -1; row <= 1; ++row)
        for (int column = -1; column <= 1; ++column) {
            engine::GameObject* piece = Make("Piece", world);
            auto* element = piece->AddComponent<OmbrelUI::UIElement>();
            element->SetRectInLocalPos(engine::Rect(-32, -32, 64, 64));
            // z runs from -1 to 1 across the lattice, 9 to 11 units from the eye, so the bubbles
            // differ in size on screen and an orthographic picture would not match.
            piece->transform()->SetPosition({column * 1.2f, row * 1.2f, (row + column) * 0.5f});
            // The 64 unit rectangle shrinks to 64 * 0.018 = 1.152 world units, which leaves a
            // small gap at the spacing of 1.2.
            piece->transform()->SetLocalScale({0.018f, 0.018f, 1});
            auto* s = piece->AddComponent<UISprite>();
            s->SetAtlas(atlas);
            s->SetSpriteName("Bubble");
            // Red goes from 0.25 in the lowest row to 0.75 in the highest, blue from 0.75 on the
            // left to 0.25 on the right, so a mirrored or turned lattice shows in the image.
            s->SetColor(Color(0.5f + 0.25f * row, 0.6f, 0.5f - 0.25f * column, 1));
            // Without this the piece would be outside the camera's culling mask.
            piece->SetLayer(5);
        }

    // The window: a widget whose screen area the world camera draws into.
    OmbrelUI::UIElement* window = MakeElement("Window", {200, 200}, view, {0, 40});
    auto* frame = window->gameObject()->AddComponent<UISprite>();
    frame->SetAtlas(atlas);
    frame->SetSpriteName("White");
    // Under the camera's picture; a clear widget would have no geometry to follow.
    frame->SetColor(Color(0, 0, 0, 1));
    // The follower turns the widget's place on screen into the camera's rect while frames run, so
    // the rect is read after settling.
    auto* follower = window->gameObject()->AddComponent<VantrelModules::OmbrelUI::Modifiers::UICameraWidgetFollower>();
    follower->SetTargetCamera(camera);
    window->gameObject()->SetLayerRecursively(view->layer());
    Settle();
    // The rect is in fractions of the screen: 200 of 360 is about 0.556 wide and 200 of 640 is
    // 0.3125 high. Its position is left to the image.
    const engine::Rect r = camera->rect();
    EXPECT_NEAR(r.width, 200.0f / kWidth, 1e-3f);
    EXPECT_NEAR(r.height, 200.0f / kHeight, 1e-3f);
    EXPECT_TRUE(golden::MatchesGolden(*Frame(), "ui/toolkit/render/camera-in-widget.png"));
}

}  // namespace
}  // namespace toolkit_test
