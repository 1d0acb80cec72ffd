// Where the link that launched or resumed the app is kept until the game has handled it.
#pragma once

#include <string>
#include <string_view>

#include "platform/android/JavaObject.h"

namespace VantrelModules::DeepLinking {

class IDeepLinkRetriever {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.IDeepLinkRetriever";
    virtual ~IDeepLinkRetriever() = default;
    virtual bool HasDeepLink() = 0;
    virtual std::string GetUrl() = 0;
    virtual void Consume() = 0;
};

// Over the deep-linking Android plug-in, taken from the plug-in manager once. Without the plug-in
// (away from Android) it never has a link.
class DeepLinkRetrieverAndroid : public IDeepLinkRetriever {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.DeepLinkRetrieverAndroid";
    static constexpr const char* PluginClassName = "com.vantrel.android.deeplinking.DeepLinkingPlugin";

    DeepLinkRetrieverAndroid();
    bool HasDeepLink() override;
    std::string GetUrl() override;
    void Consume() override;

private:
    platform::android::JavaObjectPtr plugin_;
};

class DeepLinkRetrieverEditor : public IDeepLinkRetriever {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.DeepLinkRetrieverEditor";
    bool HasDeepLink() override { return false; }
    std::string GetUrl() override { return {}; }
    void Consume() override {}
};

}  // namespace VantrelModules::DeepLinking
