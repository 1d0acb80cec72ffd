// The player pictures of users whose account type is "google": the signed-in player's own picture,
// downloaded once into the URL cache, and for anybody else (or when no picture can be had) a
// built-in portrait chosen by the user id.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/leaderboards/images/UserImageProviders.h"
#include "services/accounts/api/IAccount.h"
#include "services/accounts/google/GoogleExternalAccount.h"
#include "services/content/urlcache/UrlCaching.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class Texture;
}

namespace VantrelModules::GooglePortraits {

struct User {
    std::string Id;
};

// Lifetime: the builder's system owns nothing; the provider registry keeps the provider, which
// keeps the repository, which keeps its three services.
class ImageRepository {
public:
    ImageRepository(std::shared_ptr<AccountModule::IAccount> account,
                    std::shared_ptr<GoogleSynchronization::IGoogleSynchronizationFacade> googleSynchronizationFacade,
                    std::shared_ptr<UrlCaching::IUrlCacher> urlCacher)
        : account(std::move(account)), googleSynchronizationFacade(std::move(googleSynchronizationFacade)), urlCacher(std::move(urlCacher)) {}
    // Leaves the texture, or nothing, in the result. Only the signed-in player's own id has a
    // picture address. The repository outlives the coroutine.
    [[nodiscard]] Fibers::Coroutine GetImageForUser(User user, Fibers::EnumeratorResult<std::shared_ptr<engine::Texture>> result);

private:
    std::optional<std::string> PictureUrlOf(const User& user);

    std::shared_ptr<AccountModule::IAccount> account;
    std::shared_ptr<GoogleSynchronization::IGoogleSynchronizationFacade> googleSynchronizationFacade;
    std::shared_ptr<UrlCaching::IUrlCacher> urlCacher;
};

class GoogleUserImageProvider final : public PuzzleCloud::IUserImageProvider {
public:
    static constexpr const char* ID = "google";
    explicit GoogleUserImageProvider(std::shared_ptr<ImageRepository> imageRepository) : imageRepository(std::move(imageRepository)) {}
    std::string Type() const override { return ID; }
    // Only a widget that is an engine behaviour is filled, and only while its object exists: one
    // destroyed during the download receives nothing.
    Fibers::Coroutine UpdateUserImage(std::optional<std::string> id, PuzzleCloud::IUserImageWidget& widget) override;

private:
    std::shared_ptr<ImageRepository> imageRepository;
};

// Offers nothing to other builders.
struct GooglePortraitsEmptySystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.GooglePortraits.GooglePortraitsSystemBuilder+EmptySystem";
};

class GooglePortraitsSystemBuilder final : public Foundation::SystemBuilderFor<GooglePortraitsEmptySystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.GooglePortraits.GooglePortraitsSystemBuilder";
    static constexpr const char* URL_CACHER_DOMAIN = "GooglePortraits";
    using EmptySystem = GooglePortraitsEmptySystem;
    GooglePortraitsSystemBuilder(std::shared_ptr<PuzzleCloud::IUserImageProviderRegistry> registry, std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
                                 std::shared_ptr<AccountModule::IAccount> account,
                                 std::shared_ptr<GoogleSynchronization::IGoogleSynchronizationFacade> googleSynchronizationFacade)
        : registry(std::move(registry)), urlCacherFactory(std::move(urlCacherFactory)), account(std::move(account)),
          googleSynchronizationFacade(std::move(googleSynchronizationFacade)) {}
    // std::invalid_argument without one of its four services.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<PuzzleCloud::IUserImageProviderRegistry> registry;
    std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory;
    std::shared_ptr<AccountModule::IAccount> account;
    std::shared_ptr<GoogleSynchronization::IGoogleSynchronizationFacade> googleSynchronizationFacade;
};

void RegisterGooglePortraitsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::GooglePortraits
