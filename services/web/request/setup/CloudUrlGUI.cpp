/*
 * Draws the overriding base URL as a label over a tinted bar. CloudUrlDrawer reads the cache once
 * and, if an override exists, creates the object whose OnGUI does the drawing; a URL stored later
 * does not change the text shown.
 */
#include "services/web/request/setup/CloudUrlGUI.h"

#include <vector>

#include "engine/gui/GUI.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace VantrelModules::VantrelCloud::CloudUrlProviding {

void CloudUrlGUI::OnGUI() {
    const std::string title = TitlePrefix + CloudUrl;
    engine::GUIStyle style = engine::GUI::skin().label;
    const engine::Vector2 size = style.CalcSize(title);
    const engine::ScreenState& screen = engine::Engine::Current().screen();
    // Placed relative to the screen, so a 1000 by 500 screen puts the corner at x = 50, y = 100 +
    // 10 = 110.
    const engine::Rect rect(static_cast<float>(screen.width) * 0.05f, static_cast<float>(screen.height) * 0.2f + 10.0f,
                            size.x, size.y);
    // OnGUI runs repeatedly, so the texture is kept rather than rebuilt on each call.
    if (!barTexture) {
        const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
        barTexture = std::make_shared<engine::Texture2D>(width, height);
        // Plain white pixels, so the colour of the bar comes from the tint passed to DrawTexture.
        barTexture->Reinitialize(width, height,
                                 std::vector<engine::Color32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                                              engine::Color32(255, 255, 255, 255)));
    }
    // The bar goes first so that the label lands on top of it.
    engine::GUI::DrawTexture(rect, barTexture, backgroundColor);
    style.fontSize = TitleFontSize;
    style.fontStyle = engine::FontStyle::Bold;
    style.textColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    engine::GUI::Label(rect, title, style);
}

CloudUrlDrawer::CloudUrlDrawer(const std::shared_ptr<IPersistableCloudUrlCache>& persistableCloudUrlCache) {
    const std::string url = persistableCloudUrlCache->GetCloudUrl();
    if (url.empty()) return;
    engine::Engine::Current().CreateGameObject("CloudUrlGUI")->AddComponent<CloudUrlGUI>()->CloudUrl = url;
}

}  // namespace VantrelModules::VantrelCloud::CloudUrlProviding
