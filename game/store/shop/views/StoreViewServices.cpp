/*
 * Holds the one shared set of services the store views read, and the helpers they use for
 * translated texts and button taps.
 */
#include "game/store/shop/views/StoreViewServices.h"

#include "core/game/LivesConfig.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "services/localisation/L.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace storeviews {

namespace {
// A static inside the function is created on first use, so the order in which source files
// initialize does not matter.
std::shared_ptr<StoreViewServices>& Held() {
    static std::shared_ptr<StoreViewServices> services;
    return services;
}
}  // namespace

void StoreViewServices::Set(std::shared_ptr<StoreViewServices> services) { Held() = std::move(services); }

// The reference holds only until the next Set, which may free the old set. Setting null brings
// back the empty one.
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

engine::Subscription BindButton(engine::Component& root, std::string_view path, std::function<void()> handler) {
    engine::Transform* found = root.transform()->Find(path);
    auto* button = found ? found->gameObject()->GetComponent<OmbrelUI::UIButton>() : nullptr;
    // A template without this button is allowed: the caller gets an empty subscription and the
    // handler is dropped.
    if (!button) return {};
    return button->Clicked().Subscribe([handler = std::move(handler)](OmbrelUI::UIButton*) { handler(); });
}

}  // namespace storeviews
