// A renderer's own material and the 2D outline collider's template fields.
#include "engine/rendering/Collider2D.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RendererMaterial, IsACopyOfTheSharedOneMadeOnFirstUseAndKeptWhileItStaysFirst) {
    Engine e;
    auto shared = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    shared->SetName("Grass");
    shared->SetColor(Color::green());
    auto* a = e.CreateGameObject("a")->AddComponent<MeshRenderer>();
    auto* b = e.CreateGameObject("b")->AddComponent<MeshRenderer>();
    EXPECT_EQ(a->material(), nullptr);  // nothing to copy yet
    // Both renderers share one material object, so a change that leaked from a's copy would show
    // in b.
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    std::shared_ptr<Material> own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Grass (Instance)");
    EXPECT_EQ(own->color(), Color::green());
    // The copy takes the shared one's place in the renderer, which is why the next call to
    // material() returns it instead of copying again.
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(a->material(), own);
    own->SetColor(Color::red());
    EXPECT_EQ(shared->color(), Color::green());
    EXPECT_EQ(b->sharedMaterial(), shared);

    // Given another shared material, the renderer makes a new copy of that one.
    auto stone = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    a->SetSharedMaterial(stone);
    // own still holds the first copy, so the new one can't reuse its address and the comparison is
    // reliable.
    EXPECT_NE(a->material(), own);
    EXPECT_NE(a->material(), stone);
    EXPECT_EQ(a->material(), a->sharedMaterial());
}

TEST(PolygonCollider2D, TemplatesSetItsOutline) {
    Engine e;
    // The class must be known to the registry before a template naming it is instantiated.
    RegisterRenderingComponents(e.registry());
    auto description = AssetValue::Parse(
        R"({"components": [{"class": "PolygonCollider2D", "fields": {"points": [[0, 0], [2, 0], [1, 3]], "offset": [0.5, -1]}}]})");
    ASSERT_TRUE(description);
    e.RegisterTemplate("Outline", *description);
    GameObject* go = e.Instantiate("Outline");
    ASSERT_NE(go, nullptr);
    auto* outline = go->GetComponent<PolygonCollider2D>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->points, (std::vector<Vector2>{{0, 0}, {2, 0}, {1, 3}}));
    // 0.5 and -1 have exact float values, so plain equality works.
    EXPECT_EQ(outline->offset, Vector2(0.5f, -1.0f));
    // Checks that building the object from the template logged no error.
    EXPECT_EQ(e.console().count(LogType::Error), 0u);
}

}  // namespace
}  // namespace engine
