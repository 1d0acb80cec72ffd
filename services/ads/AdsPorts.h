// What the ads ask of the game around a full-screen ad: the music, the activity-resume marker and
// whether the player has ever paid.
#pragma once

#include <string_view>

namespace VantrelModules::Ads {

// Port: filled by the boot's music (game/boot/glue/ModuleProviders.h, MusicControlProvider) through
// game/ads/AdsSystemBuilders.h; stand-in: tests/services/ads/AdsFakes.h.
class IMusicControlProvider {
public:
    virtual ~IMusicControlProvider() = default;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};

// Port: filled by game/store/iap/tracking/PurchaseTracking.h (PayingUserProvider, over the in-app
// store, offered by the boot's ClientSystemBuilder); stand-in: NeverPayingUser.
class IPayingUserProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.IPayingUserProvider";
    virtual ~IPayingUserProvider() = default;
    virtual bool IsPayingUser() = 0;
};

class NeverPayingUser final : public IPayingUserProvider {
public:
    bool IsPayingUser() override { return false; }
};

}  // namespace VantrelModules::Ads

namespace VantrelModules::Ads::SessionHandler {

// Coming back from a full-screen ad must not read as the player returning to the app: push marks
// the next activity resume as ignored, pop clears the mark.
class ISessionHandler {
public:
    virtual ~ISessionHandler() = default;
    virtual void PushIgnoreNextOnResumeEventIfNoNewIntent() = 0;
    virtual void PopIgnoreNextOnResumeEventIfNoNewIntent() = 0;
};

class NullSessionHandler final : public ISessionHandler {
public:
    void PushIgnoreNextOnResumeEventIfNoNewIntent() override {}
    void PopIgnoreNextOnResumeEventIfNoNewIntent() override {}
};

}  // namespace VantrelModules::Ads::SessionHandler

namespace VantrelModules::Ads::SessionHandler {

// Over the Android activity bridge, which takes the mark back one frame after the pop.
class AndroidSessionHandler final : public ISessionHandler {
public:
    void PushIgnoreNextOnResumeEventIfNoNewIntent() override;
    void PopIgnoreNextOnResumeEventIfNoNewIntent() override;
};

}  // namespace VantrelModules::Ads::SessionHandler
