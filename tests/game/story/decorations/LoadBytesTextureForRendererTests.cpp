// A texture from an image's bytes in the resources, given to the renderer's own material.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "engine/rendering/Mesh.h"
#include "game/story/decorations/LoadBytesTextureForRenderer.h"

namespace story::testing {
namespace {

// Puts signs with a texture loader into an engine whose data path is the folder of fixtures, steps
// one frame and looks at the renderer's material. MakeSign builds the object, its renderer and the
// loader; the path is set before the first Step. shared_ with its placeholder_ is the control: a
// good load gives the renderer another material and leaves shared_ as it was, and a failed one
// leaves the renderer on shared_.
class LoadBytesTextureForRendererTest : public DecorationTest {
protected:
    LoadBytesTextureForRendererTest() { engine_.application().dataPath = BUBBLES_FIXTURES_DIR "/game/story/decorations"; }

    // A sign drawn with the shared material, loading `path`.
    LoadBytesTextureForRenderer* MakeSign(const std::string& path, bool withMaterial = true) {
        engine::GameObject* go = Make("sign");
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        if (withMaterial) renderer->SetSharedMaterial(shared_);
        auto* loader = go->AddComponent<LoadBytesTextureForRenderer>();
        // Set after AddComponent, so it takes effect because the loader reads it no earlier than
        // the next Step.
        loader->textureResourcePath = path;
        return loader;
    }
    engine::Renderer* RendererOf(const LoadBytesTextureForRenderer* loader) const { return loader->GetComponent<engine::Renderer>(); }

    // Declared before shared_, whose initializer already reads it; members are initialized in the
    // order of their declaration.
    std::shared_ptr<engine::Texture2D> placeholder_ = std::make_shared<engine::Texture2D>(4, 4);
    std::shared_ptr<engine::Material> shared_ = [this] {
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"));
        material->SetName("Signs");
        material->SetMainTexture(placeholder_);
        return material;
    }();
};

TEST_F(LoadBytesTextureForRendererTest, DecodesIntoTheRenderersOwnMaterial) {
    LoadBytesTextureForRenderer* loader = MakeSign("Textures/sign");
    loader->textureWrapMode = engine::TextureWrapMode::Clamp;
    engine_.Step();

    const std::shared_ptr<engine::Texture2D>& texture = loader->texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);  // the fixture is 2 x 1: red, then half-transparent blue
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->GetPixel(1, 0).b, 255);
    EXPECT_EQ(texture->wrapMode, engine::TextureWrapMode::Clamp);
    // Read through sharedMaterial() before material() is asked for, so that a material other than
    // shared_ here is the loader's doing and not this check's.
    const std::shared_ptr<engine::Material> own = RendererOf(loader)->sharedMaterial();
    EXPECT_NE(own, shared_);
    EXPECT_EQ(own->mainTexture(), texture);
    EXPECT_EQ(own->shader(), shared_->shader());
    // The shared material, and whoever else draws with it, keep their texture.
    EXPECT_EQ(shared_->mainTexture(), placeholder_);
    // Asked again, the renderer keeps its own copy.
    EXPECT_EQ(RendererOf(loader)->material(), own);
}

TEST_F(LoadBytesTextureForRendererTest, LeavesTheRendererAloneWhenThereIsNothingToLoad) {
    struct Case {
        const char* name;
        const char* path;
        bool withMaterial;
        bool warns;
    };
    // The third path leads back into the fixtures folder, to the same file that loads in the test
    // above, so its refusal comes from the form of the path and not from a missing file. Just the
    // last case, where bytes were found but can't be decoded, warns; the others stay silent.
    const Case cases[] = {
        {"no shared material", "Textures/sign", false, false},
        {"no resource", "Textures/missing", true, false},
        {"a path outside the data", "../decorations/Textures/sign", true, false},
        {"bytes that are no image", "Textures/broken", true, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count below covers one case. The signs of earlier
        // cases stay in the scene.
        engine_.console().Clear();
        LoadBytesTextureForRenderer* loader = MakeSign(c.path, c.withMaterial);
        engine_.Step();
        EXPECT_EQ(loader->texture(), nullptr) << c.name;
        // Compares pointers: still being shared_ itself shows that no copy was made for a load
        // that came to nothing.
        EXPECT_EQ(RendererOf(loader)->sharedMaterial(), c.withMaterial ? shared_ : nullptr) << c.name;
        EXPECT_EQ(engine_.console().count(engine::LogType::Warning), c.warns ? 1u : 0u) << c.name;
    }
    EXPECT_EQ(shared_->mainTexture(), placeholder_);
}

}  // namespace
}  // namespace story::testing
