// The developer overlay that shows an overriding base URL of the game web service on the screen.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Behaviour.h"
#include "services/web/request/setup/CloudUrl.h"

namespace VantrelModules::VantrelCloud::CloudUrlProviding {

// A grey bar with the URL in bold red over it, a little below the top left of the screen.
class CloudUrlGUI : public engine::Behaviour {
public:
    static constexpr const char* TitlePrefix = "Current cloud url: ";
    static constexpr int TitleFontSize = 16;

    std::string CloudUrl;
    // Made on first use at the title's size, and kept at that size.
    const std::shared_ptr<engine::Texture2D>& BarTexture() const { return barTexture; }

protected:
    void OnGUI() override;

private:
    std::shared_ptr<engine::Texture2D> barTexture;
    engine::Color backgroundColor{0.2f, 0.2f, 0.2f, 0.5f};
};

// Puts the overlay on the screen when a URL override is stored; otherwise does nothing. The overlay
// object lives as long as the scene.
class CloudUrlDrawer {
public:
    explicit CloudUrlDrawer(const std::shared_ptr<IPersistableCloudUrlCache>& persistableCloudUrlCache);
};

}  // namespace VantrelModules::VantrelCloud::CloudUrlProviding
