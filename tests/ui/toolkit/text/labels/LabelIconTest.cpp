// Embedded-sprite codes in label texts drawn as the default atlas's icons, on the fitted and the
// wrapped fixed-size fills, with the shipped default font.
#include "LabelTestSupport.h"

#include "ui/toolkit/elements/UIMath.h"
#include "ui/toolkit/text/UIAtlas.h"

namespace toolkit_test {
namespace {

using namespace OmbrelUI;

TEST_F(ToolkitTest, HelloCoinPrintsTheTextThenTheCoinIconOnBothFills) {
    engine.application().dataPath = BUBBLES_DATA_DIR;
    std::shared_ptr<UIFont> font = UIFont::Default();
    ASSERT_TRUE(font);
    std::shared_ptr<UIAtlas> atlas = UIAtlas::Default();
    ASSERT_TRUE(atlas && atlas->texture());
    auto coin = atlas->GetSprite("IconCoin");
    ASSERT_TRUE(coin);
    const engine::Rect uv = UIMath::ConvertToTexCoords(coin->outer, atlas->texture()->width(), atlas->texture()->height());

    struct Case {
        const char* name;
        bool fitted;
        bool encoding;
    };
    // The wrapped label of fixed size used to print the code as text.
    const Case cases[] = {{"fitted", true, true}, {"wrapped", false, true}, {"fitted, no encoding", true, false}};
    for (const Case& c : cases) {
        UIElement* e = MakeElement("label", {200, 20});
        auto* label = e->gameObject()->AddComponent<UILabel>();
        label->SetDontLocalize(true);
        label->SetFont(font);
        label->SetTextHeight(20);
        label->SetFitText(c.fitted);
        label->SetMultiLine(!c.fitted);
        label->SetSupportEncoding(c.encoding);
        label->SetText("Hello [C]");
        engine.Step();
        const engine::Mesh& mesh = *label->mesh();
        if (!c.encoding) {
            EXPECT_EQ(mesh.subMeshCount(), 1) << c.name;
            continue;
        }
        ASSERT_EQ(mesh.subMeshCount(), 2) << c.name;
        // "Hello " (the space an empty quad) then the icon's one quad.
        EXPECT_EQ(mesh.GetTriangles(0).size(), 6u * 6) << c.name;
        const auto& icon = mesh.GetTriangles(1);
        ASSERT_EQ(icon.size(), 6u) << c.name;
        for (int index : icon) {
            const engine::Vector2 at = mesh.uv()[index];
            EXPECT_TRUE(at.x == uv.xMin() || at.x == uv.xMax()) << c.name;
            EXPECT_TRUE(at.y == uv.yMin() || at.y == uv.yMax()) << c.name;
        }
        // The icon's quad sits after the text's, on the same line.
        EXPECT_GT(mesh.vertices()[icon[0]].x, mesh.vertices()[mesh.GetTriangles(0).back()].x) << c.name;
        const auto& materials = label->renderer()->sharedMaterials();
        ASSERT_EQ(materials.size(), 2u) << c.name;
        EXPECT_EQ(materials[0], font->Material()) << c.name;
        EXPECT_EQ(materials[1], atlas->spriteMaterial()) << c.name;
    }
}

}  // namespace
}  // namespace toolkit_test
