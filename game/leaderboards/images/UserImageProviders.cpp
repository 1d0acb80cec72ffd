/*
 * Looks up the provider for an image type or a frame by a linear search, and fills a widget with a
 * placeholder portrait chosen by the image id.
 */
#include "game/leaderboards/images/UserImageProviders.h"

#include <algorithm>

#include "game/leaderboards/placeholders/StableTextHash.h"
#include "runtime/util/random/RandomHelper.h"

namespace VantrelModules::PuzzleCloud {

// An empty pointer is dropped here, which lets GetProvider call every stored provider without a
// check.
void UserImageProviderRegistry::Register(std::shared_ptr<IUserImageProvider> provider) {
    if (provider) providers.push_back(std::move(provider));
}

std::shared_ptr<IUserImageProvider> UserImageProviderRegistry::GetProvider(const std::string& providerType) {
    // With two providers of the same type the earlier one wins and the later is not reached.
    const auto found = std::find_if(providers.begin(), providers.end(), [&](const auto& p) { return p->Type() == providerType; });
    return found == providers.end() ? nullptr : *found;
}

void UserImageFrameProviderRegistry::Register(std::shared_ptr<IUserImageFrameProvider> provider) {
    if (provider) providers.push_back(std::move(provider));
}

std::shared_ptr<IUserImageFrameProvider> UserImageFrameProviderRegistry::GetProvider(const std::string& frameId) {
    const auto found = std::find_if(providers.begin(), providers.end(), [&](const auto& p) { return p->SupportsFrame(frameId); });
    return found == providers.end() ? nullptr : *found;
}

// The same id gives the same seed, so the choice does not depend on the widget.
int DefaultUserImageProvider::SeedOf(const std::optional<std::string>& id) { return id ? StableTextHash(*id) : -1; }

Fibers::Coroutine DefaultUserImageProvider::UpdateUserImage(std::optional<std::string> id, IUserImageWidget& widget) {
    if (auto portrait = Random::RandomHelper::RandomPortrait(SeedOf(id)))
        widget.ShowTexture(std::move(portrait));
    else
        widget.ShowDefault();
    // Nothing is awaited; this statement is what makes the function a coroutine.
    co_return;
}

}  // namespace VantrelModules::PuzzleCloud
