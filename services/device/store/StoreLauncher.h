// Opening a store page in the platform's store app: this game's page, another game's page by its
// store id, or this game's review page. A page is a URL handed to the platform; nothing comes back,
// and a launcher that cannot form the URL only logs why.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"

namespace VantrelModules::Foundation {
class IConstantsProvider;
}

namespace VantrelModules::AppStoreLauncher {

class IStoreLauncher {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AppStoreLauncher.IStoreLauncher";
    virtual ~IStoreLauncher() = default;
    virtual void OpenCurrentStore() = 0;
    virtual void OpenStoreForGameId(const std::string& gameId) = 0;
    virtual void OpenStoreForUserReview() = 0;
};

// One store's URL form: its page prefix and, where the store has one, the review page's suffix.
class BaseStoreLauncher : public IStoreLauncher {
public:
    static constexpr const char* LogCategory = "AppStoreLauncher";

    void OpenCurrentStore() override;
    void OpenStoreForGameId(const std::string& gameId) override;
    // Without a review suffix: the store page, with a warning.
    void OpenStoreForUserReview() override;

protected:
    BaseStoreLauncher(std::string gameId, std::string urlPrefix, std::string reviewUrlSuffix)
        : gameId(std::move(gameId)), urlPrefix(std::move(urlPrefix)), reviewUrlSuffix(std::move(reviewUrlSuffix)) {}
    void OpenUrlPrefix(const std::string& urlSuffix);

private:
    std::string gameId;
    std::string urlPrefix;
    std::string reviewUrlSuffix;
};

class StoreLauncherGooglePlay final : public BaseStoreLauncher {
public:
    static constexpr const char* kUrlPrefix = "market://details?id=";
    explicit StoreLauncherGooglePlay(std::string gameId) : BaseStoreLauncher(std::move(gameId), kUrlPrefix, "") {}
};

class StoreLauncherAmazonAppstore final : public BaseStoreLauncher {
public:
    static constexpr const char* kUrlPrefix = "amzn://apps/android?p=";
    explicit StoreLauncherAmazonAppstore(std::string gameId) : BaseStoreLauncher(std::move(gameId), kUrlPrefix, "") {}
};

class StoreLauncherUDP final : public BaseStoreLauncher {
public:
    static constexpr const char* kUrlPrefix = "appmarket://details?id=";
    explicit StoreLauncherUDP(std::string gameId) : BaseStoreLauncher(std::move(gameId), kUrlPrefix, "") {}
};

// The game id is the App Store's numeric id, appended after "/app/id".
class StoreLauncherIosAppstore final : public BaseStoreLauncher {
public:
    static constexpr const char* kAppStoreHost = "//itunes.apple.com";
    static constexpr const char* kReviewUrlSuffix = "?action=write-review";
    explicit StoreLauncherIosAppstore(std::string gameId)
        : BaseStoreLauncher(std::move(gameId), std::string("itms-apps:") + kAppStoreHost + "/app/id", kReviewUrlSuffix) {}
};

// A launcher whose store has no known URL form: it forms no URL and opens nothing.
class UnknownStoreLauncher final : public BaseStoreLauncher {
public:
    explicit UnknownStoreLauncher(std::string gameId) : BaseStoreLauncher(std::move(gameId), "", "") {}
};

// For a build without a store: every operation only says so.
class NullStoreLauncher final : public IStoreLauncher {
public:
    static constexpr const char* kMessage =
        "No store was launched, since no store launcher was available for the current application.";
    void OpenCurrentStore() override;
    void OpenStoreForGameId(const std::string& gameId) override;
    void OpenStoreForUserReview() override;
};

class StoreLauncherFactory {
public:
    // The build constants are kept for other stores' choices; this build always targets Google Play.
    explicit StoreLauncherFactory(std::shared_ptr<Foundation::IConstantsProvider> constantsProvider)
        : constantsProvider(std::move(constantsProvider)) {}
    // Google Play, over this app's package name.
    std::shared_ptr<IStoreLauncher> GetPlatformStoreLauncher();

private:
    std::shared_ptr<Foundation::IConstantsProvider> constantsProvider;
};

struct AppStoreLauncherSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.AppStoreLauncher.AppStoreLauncherSystem";
    std::shared_ptr<IStoreLauncher> storeLauncher;
};

class AppStoreLauncherSystemBuilder : public Foundation::SystemBuilderFor<AppStoreLauncherSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AppStoreLauncher.AppStoreLauncherSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    explicit AppStoreLauncherSystemBuilder(std::shared_ptr<Foundation::IConstantsProvider> constantsProvider)
        : constantsProvider(std::move(constantsProvider)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Foundation::IConstantsProvider> constantsProvider;
};

void RegisterDeviceStoreTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::AppStoreLauncher
