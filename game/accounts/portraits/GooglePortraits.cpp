/*
 * Finds a picture for a user and hands it to a widget. The provider's coroutine shows the loading
 * state, waits for the repository, and then shows the downloaded texture, a built-in portrait or
 * the widget's default, in that order of preference. The repository reports a miss by leaving the
 * result unset, whatever the cause, so the provider treats them all alike. The builder joins the
 * two and registers the provider.
 */
#include "game/accounts/portraits/GooglePortraits.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "runtime/util/random/RandomHelper.h"

namespace VantrelModules::GooglePortraits {

std::optional<std::string> ImageRepository::PictureUrlOf(const User& user) {
    const std::optional<AccountModule::ExternalUser> external = account->GetExternalUser();
    // The Google facade is asked for the current user without an id, so the id is compared here
    // first. Without this test another player's id would be answered with the signed-in player's
    // picture.
    if (!external || external->Id != user.Id) return std::nullopt;
    const GoogleSynchronization::GoogleUserPtr google = googleSynchronizationFacade->GetCurrentGoogleUser();
    if (!google || !google->PictureUrl || google->PictureUrl->empty()) return std::nullopt;
    return google->PictureUrl;
}

// The user is taken by value, so it is kept in the coroutine's own frame and does not depend on
// the caller's object.
Fibers::Coroutine ImageRepository::GetImageForUser(User user, Fibers::EnumeratorResult<std::shared_ptr<engine::Texture>> result) {
    const std::optional<std::string> url = PictureUrlOf(user);
    if (!url) co_return;
    // Success is read from the cache itself below: a file cached on an earlier run counts too.
    Fibers::EnumeratorResult<bool> unread;
    Fibers::Coroutine cache = urlCacher->Cache(*url, unread);
    co_yield std::move(cache);
    if (!urlCacher->IsCached(*url)) co_return;
    // Both sides must be at most 1 for the test below to refuse a texture: 1 x 1 is refused, 1 x
    // 64 is shown.
    std::shared_ptr<engine::Texture2D> texture = urlCacher->LoadTextureFromCache(*url);
    // The cache hands a 1 x 1 texture for a file that does not decode: no picture, so the built-in
    // portrait shows instead of a blank square.
    if (!texture || (texture->width() <= 1 && texture->height() <= 1)) co_return;
    result.Set(std::move(texture));
}

Fibers::Coroutine GoogleUserImageProvider::UpdateUserImage(std::optional<std::string> id, PuzzleCloud::IUserImageWidget& widget) {
    // The handle reads as gone once the widget's object is destroyed; the reference is used only
    // while it does not.
    const engine::Ref<engine::Behaviour> behaviour(dynamic_cast<engine::Behaviour*>(&widget));
    auto valid = [&behaviour] { return behaviour.Get() != nullptr; };
    if (valid()) widget.ShowLoading();
    // This copy keeps the repository alive through the download even if the provider is released
    // meanwhile; the repository's coroutine uses its own members again after its wait.
    std::shared_ptr<ImageRepository> repository = imageRepository;
    Fibers::EnumeratorResult<std::shared_ptr<engine::Texture>> texture;
    Fibers::Coroutine image = repository->GetImageForUser(User{id.value_or("")}, texture);
    co_yield std::move(image);
    // One test is enough for the rest of the body, since nothing below yields again.
    if (!valid()) co_return;
    if (std::shared_ptr<engine::Texture> picture = texture.value()) {
        widget.ShowTexture(std::move(picture));
        co_return;
    }
    if (std::shared_ptr<engine::Texture> portrait = Random::RandomHelper::RandomPortrait(PuzzleCloud::DefaultUserImageProvider::SeedOf(id)))
        widget.ShowTexture(std::move(portrait));
    else
        widget.ShowDefault();
}

std::shared_ptr<Foundation::ISystem> GooglePortraitsSystemBuilder::Build() {
    // Tested before anything is created, so a build that fails here or at the cacher below has
    // registered no provider.
    if (!registry || !urlCacherFactory || !account || !googleSynchronizationFacade)
        throw std::invalid_argument("The Google portraits need the user-image registry, the URL cacher factory, the account and the Google facade");
    std::shared_ptr<UrlCaching::IUrlCacher> cacher = urlCacherFactory->Create(URL_CACHER_DOMAIN);
    if (!cacher) throw std::invalid_argument("The Google portraits got no URL cacher for their domain");
    auto repository = std::make_shared<ImageRepository>(account, googleSynchronizationFacade, std::move(cacher));
    registry->Register(std::make_shared<GoogleUserImageProvider>(std::move(repository)));
    return std::make_shared<EmptySystem>();
}

void RegisterGooglePortraitsTypes(core::reflection::Registry& registry) {
    registry.Class<GooglePortraitsSystemBuilder::EmptySystem>().Implements<Foundation::ISystem>();
    Foundation::RegisterSystemBuilder<GooglePortraitsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<PuzzleCloud::IUserImageProviderRegistry>, std::shared_ptr<UrlCaching::IUrlCacherFactory>,
                     std::shared_ptr<AccountModule::IAccount>, std::shared_ptr<GoogleSynchronization::IGoogleSynchronizationFacade>>();
}

}  // namespace VantrelModules::GooglePortraits
