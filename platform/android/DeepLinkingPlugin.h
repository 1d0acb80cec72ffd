// The maker's deep-linking Android plug-in, as a stand-in: its object (class ClassName, handed out
// by the plug-in manager) keeps the links the app was launched or resumed with as a queue, oldest
// first. "hasDeepLink" tells whether one waits, "getDeepLinkUrl" gives the oldest (the empty text
// when none waits) and "consume" drops it.
#pragma once

#include <deque>
#include <string>

#include "platform/android/JavaObject.h"

namespace platform::android {

class DeepLinkingPlugin {
public:
    static constexpr const char* ClassName = "com.vantrel.android.deeplinking.DeepLinkingPlugin";

    // The current engine's plug-in.
    static DeepLinkingPlugin& Current();
    static void DefineClasses(JavaRuntime& runtime);

    // As if the app were opened with the link.
    void Open(std::string url) { urls_.push_back(std::move(url)); }
    const std::deque<std::string>& pending() const { return urls_; }
    int consumeCalls() const { return consumeCalls_; }

private:
    std::deque<std::string> urls_;
    int consumeCalls_ = 0;
};

}  // namespace platform::android
