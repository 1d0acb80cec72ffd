/*
 * Turns a request for a store page into one URL for the platform to open. The builder asks the
 * factory for a launcher, and the factory makes the Google Play one over the app's package name.
 * In launchers based on BaseStoreLauncher, every opening call ends in OpenUrlPrefix, which joins
 * prefix and suffix or logs why it cannot. The null launcher only logs.
 */
#include "services/device/store/StoreLauncher.h"

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/ConstantsProvider.h"
#include "runtime/util/text/URLHelper.h"
#include "services/device/info/SystemInfoHelper.h"

namespace VantrelModules::AppStoreLauncher {

namespace {

const VantrelLogging::ILogCategory& Category() {
    static const VantrelLogging::NamedLogCategory category(BaseStoreLauncher::LogCategory);
    return category;
}

}  // namespace

void BaseStoreLauncher::OpenCurrentStore() { OpenUrlPrefix(gameId); }

void BaseStoreLauncher::OpenStoreForGameId(const std::string& id) { OpenUrlPrefix(id); }

void BaseStoreLauncher::OpenStoreForUserReview() {
    // Warns but carries on: Google Play has an empty suffix, so its review request opens the same
    // page as OpenCurrentStore.
    if (reviewUrlSuffix.empty())
        VantrelLogging::Log::Warning(Category(), [] {
            return std::string("Can not open store page for review do to missing reviewUrlSuffix parameter. Opening store page instead");
        });
    OpenUrlPrefix(gameId + reviewUrlSuffix);
}

void BaseStoreLauncher::OpenUrlPrefix(const std::string& urlSuffix) {
    // An empty prefix marks a launcher without a URL form, such as UnknownStoreLauncher; returning
    // here keeps a bare id from being opened as a URL.
    if (urlPrefix.empty()) {
        VantrelLogging::Log::Warning(Category(), [&] {
            return "Can not launch store page for game " + gameId + " due to missing url path: " + urlSuffix;
        });
        return;
    }
    runtime::util::URLHelper::OpenURL(urlPrefix + urlSuffix);
}

void NullStoreLauncher::OpenCurrentStore() {
    VantrelLogging::Log::Info(Category(), [] { return std::string(kMessage); });
}
void NullStoreLauncher::OpenStoreForGameId(const std::string&) { OpenCurrentStore(); }
void NullStoreLauncher::OpenStoreForUserReview() { OpenCurrentStore(); }

std::shared_ptr<IStoreLauncher> StoreLauncherFactory::GetPlatformStoreLauncher() {
    // The package name is read once, here, and kept by the launcher for its lifetime.
    return std::make_shared<StoreLauncherGooglePlay>(SystemInfoHelperModule::SystemInfoHelper::BundleIdentifier());
}

std::shared_ptr<Foundation::ISystem> AppStoreLauncherSystemBuilder::Build() {
    auto system = std::make_shared<AppStoreLauncherSystem>();
    // The factory is a temporary; the launcher it returns does not refer back to it.
    system->storeLauncher = StoreLauncherFactory(constantsProvider).GetPlatformStoreLauncher();
    return system;
}

void AppStoreLauncherSystemBuilder::Describe(core::reflection::Registry& registry) {
    // The argument list must match the builder's constructor in the header.
    Foundation::RegisterSystemBuilder<AppStoreLauncherSystemBuilder>(registry).Constructor<std::shared_ptr<Foundation::IConstantsProvider>>();
}

// The builder's Describe registers only the builder, so the interface and the system type are
// added here.
void RegisterDeviceStoreTypes(core::reflection::Registry& registry) {
    registry.Interface<IStoreLauncher>();
    registry.Class<AppStoreLauncherSystem>().Implements<Foundation::ISystem>().Field("storeLauncher", &AppStoreLauncherSystem::storeLauncher);
    AppStoreLauncherSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::AppStoreLauncher
