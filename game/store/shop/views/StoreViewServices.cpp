#include "game/store/shop/views/StoreViewServices.h"

#include "core/game/LivesConfig.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/localisation/L.h"

namespace storeviews {

namespace {
std::shared_ptr<StoreViewServices>& Held() {
    static std::shared_ptr<StoreViewServices> services;
    return services;
}
}  // namespace

void StoreViewServices::Set(std::shared_ptr<StoreViewServices> services) { Held() = std::move(services); }

const StoreViewServices& StoreViewServices::Current() {
    static const StoreViewServices none;
    return Held() ? *Held() : none;
}

int StoreViewServices::UnlimitedLivesSeconds() const {
    const std::shared_ptr<game::LivesConfig> config = livesConfig ? livesConfig->Get() : nullptr;
    return config ? config->InfiniteLivesDurationInSeconds : 0;
}

Fibers::Coroutine NoRewardedVideos::ShowRewardedVideo(VideoParameters, std::function<void(bool)> completed) {
    if (completed) completed(false);
    co_return;
}

std::string Translated(const std::string& sourceText) {
    using VantrelModules::Localization::L;
    return L::HasRuntime() ? L::Get(sourceText) : sourceText;
}

}  // namespace storeviews
