// The developer overlay of an overriding base URL: shown only for a stored override, a bar the size
// of the title tinted grey, and the title over it in bold red.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/gui/GUI.h"
#include "engine/scene/Engine.h"
#include "services/web/request/setup/CloudUrlGUI.h"

using namespace VantrelModules::VantrelCloud::CloudUrlProviding;
using engine::GuiElementKind;

namespace {

class FixedUrlCache : public IPersistableCloudUrlCache {
public:
    explicit FixedUrlCache(std::string url) : url(std::move(url)) {}
    std::string GetCloudUrl() override { return url; }
    void SetCloudUrl(const std::string& cloudUrl) override { url = cloudUrl; }
    std::string url;
};

class CloudUrlGUITest : public ::testing::Test {
protected:
    CloudUrlGUITest() {
        eng.screen().width = 1000;
        eng.screen().height = 800;
    }
    engine::Engine eng;
};

}  // namespace

TEST_F(CloudUrlGUITest, NoStoredOverrideDrawsNothing) {
    CloudUrlDrawer drawer(std::make_shared<FixedUrlCache>(""));
    eng.Step();
    EXPECT_TRUE(eng.gui().drawn().empty());
}

TEST_F(CloudUrlGUITest, StoredOverrideShowsABarAndTheTitleOverIt) {
    CloudUrlDrawer drawer(std::make_shared<FixedUrlCache>("https://qrv-stage.example/"));
    eng.Step();

    const std::string title = "Current cloud url: https://qrv-stage.example/";
    const engine::Vector2 size = eng.gui().skin().label.CalcSize(title);
    const auto& drawn = eng.gui().drawn();
    ASSERT_EQ(drawn.size(), 2u);
    const engine::GuiDrawn& bar = drawn[0];
    const engine::GuiDrawn& label = drawn[1];
    EXPECT_EQ(bar.kind, GuiElementKind::Texture) << "the bar goes under the title";
    EXPECT_EQ(label.kind, GuiElementKind::Label);
    EXPECT_EQ(label.text, title);
    for (const engine::Rect& rect : {bar.screenRect, label.screenRect}) {
        EXPECT_FLOAT_EQ(rect.x, 50.0f) << "5 % of the width";
        EXPECT_FLOAT_EQ(rect.y, 170.0f) << "20 % of the height, plus 10";
        EXPECT_FLOAT_EQ(rect.width, size.x);
        EXPECT_FLOAT_EQ(rect.height, size.y);
    }
    EXPECT_FLOAT_EQ(bar.color.r, 0.2f);
    EXPECT_FLOAT_EQ(bar.color.a, 0.5f);
    ASSERT_TRUE(bar.texture);
    EXPECT_EQ(bar.texture->width(), static_cast<int>(size.x));
    EXPECT_EQ(bar.texture->height(), static_cast<int>(size.y));
    const auto& pixels = std::static_pointer_cast<engine::Texture2D>(bar.texture)->pixels();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](engine::Color32 p) {
        return p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255;
    })) << "opaque white, so the tint alone gives its colour";
    EXPECT_FLOAT_EQ(label.color.r, 1.0f);
    EXPECT_FLOAT_EQ(label.color.g, 0.0f);
    EXPECT_FLOAT_EQ(label.color.a, 1.0f);
    EXPECT_EQ(label.fontSize, 16);
    EXPECT_EQ(label.fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(eng.gui().skin().label.fontSize, 0) << "the skin's own label style is left as it was";
}

TEST_F(CloudUrlGUITest, TheBarTextureIsMadeOnceAndNotResized) {
    CloudUrlDrawer drawer(std::make_shared<FixedUrlCache>("https://a.example"));
    eng.Step();
    ASSERT_EQ(eng.gui().drawn().size(), 2u);
    const std::shared_ptr<engine::Texture> first = eng.gui().drawn()[0].texture;
    const int width = first->width();

    eng.screen().width = 2000;
    eng.Step();
    ASSERT_EQ(eng.gui().drawn().size(), 2u);
    EXPECT_EQ(eng.gui().drawn()[0].texture, first);
    EXPECT_EQ(first->width(), width);
    EXPECT_FLOAT_EQ(eng.gui().drawn()[0].screenRect.x, 100.0f) << "the place follows the screen";
}
