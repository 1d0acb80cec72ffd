// Typed getters of one settings class, which module builders take from a factory while they build.
#pragma once

#include <memory>

#include "services/sync/settings/IUserSettings.h"

namespace Vantrel {

template <class T>
class IUserSettingsGetter {
public:
    virtual ~IUserSettingsGetter() = default;
    // The local player's object (the store's GetSettings<T>()).
    virtual std::shared_ptr<T> Get() = 0;
    // A friend's public object, or null (the store's GetFriendSettings<T>()).
    virtual std::shared_ptr<T> GetFriend(const VantrelModules::VantrelCloud::Api::CloudUser& cloudUser) = 0;
};

// Forwards both calls to the store, unchanged.
template <class T>
class UserSettingsGetter : public IUserSettingsGetter<T> {
public:
    explicit UserSettingsGetter(std::shared_ptr<IUserSettings> userSettings) : userSettings_(std::move(userSettings)) {}
    std::shared_ptr<T> Get() override { return userSettings_->template GetSettings<T>(); }
    std::shared_ptr<T> GetFriend(const VantrelModules::VantrelCloud::Api::CloudUser& cloudUser) override {
        return userSettings_->template GetFriendSettings<T>(cloudUser);
    }

private:
    std::shared_ptr<IUserSettings> userSettings_;
};

class IUserSettingsGetterFactory {
public:
    virtual ~IUserSettingsGetterFactory() = default;
    // A new getter over the factory's store on every call.
    template <class T>
    std::shared_ptr<IUserSettingsGetter<T>> GetUserSettings() {
        return std::make_shared<UserSettingsGetter<T>>(Store());
    }

protected:
    virtual std::shared_ptr<IUserSettings> Store() = 0;
};

class UserSettingsGetterFactory : public IUserSettingsGetterFactory {
public:
    explicit UserSettingsGetterFactory(std::shared_ptr<IUserSettings> userSettings) : userSettings_(std::move(userSettings)) {}

protected:
    std::shared_ptr<IUserSettings> Store() override { return userSettings_; }

private:
    std::shared_ptr<IUserSettings> userSettings_;
};

}  // namespace Vantrel
