#include "services/device/deeplinks/DeepLinkRetriever.h"

#include "services/device/bridges/AndroidPluginManager.h"

namespace VantrelModules::DeepLinking {

DeepLinkRetrieverAndroid::DeepLinkRetrieverAndroid() : plugin_(DeviceUtils::AndroidPluginManager::GetPlugin(PluginClassName)) {}

bool DeepLinkRetrieverAndroid::HasDeepLink() { return plugin_ && plugin_->Call<bool>("hasDeepLink"); }

std::string DeepLinkRetrieverAndroid::GetUrl() { return plugin_ ? plugin_->Call<std::string>("getDeepLinkUrl") : std::string(); }

void DeepLinkRetrieverAndroid::Consume() {
    if (plugin_) plugin_->Call("consume");
}

}  // namespace VantrelModules::DeepLinking
