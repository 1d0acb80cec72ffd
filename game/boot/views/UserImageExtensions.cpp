/*
 * Asks one shared portrait loader for the picture a widget should show, and takes the request back
 * when the widget is destroyed. SetCurrentUser reduces the account to a device id and an optional
 * external user, and SetUser does the rest: it puts a cancelling component on the widget's object,
 * then passes the request on. The loader lives in the engine's run state and is built at the first
 * request or cancel.
 */
#include "game/boot/views/UserImageExtensions.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/boot/glue/GluePorts.h"
#include "game/map/streaming/avatars/MapAvatar.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "services/device/info/SystemInfo.h"

#include <memory>

namespace Code::Map {

namespace ms = VantrelModules::PuzzleGame::MapStreaming;
using VantrelModules::Foundation::ManagerRepository;

namespace {

// Answers with an empty id when there is no system information to ask.
class SystemInfoDeviceId final : public ms::IDeviceIdSource {
public:
    explicit SystemInfoDeviceId(std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> info) : info_(std::move(info)) {}
    std::string GetDeviceId() override { return info_ ? info_->GetDeviceId() : std::string(); }

private:
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> info_;
};

// Stands in while no updater is registered: asks nothing of anyone.
class NoUserImages final : public ms::IUserImagesUpdater {
public:
    void UpdateUserImageWidget(ms::IUserImageWidget&, const std::string&, const std::string&, const std::optional<std::string>&) override {}
    void NotifyUserImageWidgetRemoved(ms::IUserImageWidget&) override {}
};

// One loader per run, made on first use.
struct LoaderState {
    std::unique_ptr<ms::PortraitLoader> loader;

    ms::PortraitLoader& Get() {
        if (!loader) {
            // Both services are looked up only here and then kept by the loader, so they have to
            // be registered before the first portrait call; one added later goes unseen for the
            // rest of the run.
            std::shared_ptr<ms::IUserImagesUpdater> updater = ManagerRepository::TryGet<ms::IUserImagesUpdater>();
            if (!updater) updater = std::make_shared<NoUserImages>();
            auto deviceId = std::make_shared<SystemInfoDeviceId>(ManagerRepository::TryGet<VantrelModules::SystemInfoHelperModule::ISystemInfo>());
            loader = std::make_unique<ms::PortraitLoader>(std::move(updater), std::move(deviceId));
        }
        return *loader;
    }
};

ms::PortraitLoader& Loader() { return engine::Engine::Current().RunState<LoaderState>().Get(); }

// On the widget's object: its destruction cancels what the loader still owes the widget.
class PortraitCancelOnDestroy final : public engine::Behaviour {
public:
    engine::Ref<ms::UserImageWidget> widget;

protected:
    void OnDestroy() override {
        if (ms::UserImageWidget* w = widget.Get()) UserImageExtensions::CancelPortraitUpdate(*w);
    }
};

}  // namespace

void UserImageExtensions::SetCurrentUser(ms::UserImageWidget& widget) {
    const auto account = ManagerRepository::TryGet<Fablewick::IAccount>();
    // Without an account both values stay empty and SetUser is still called; an account whose user
    // has no external id gives the device id alone.
    const std::optional<std::string> deviceId = account ? account->GetCloudDeviceId() : std::nullopt;
    const auto user = account ? account->GetCloudUser() : std::nullopt;
    // The signed-in external account is the cloud user's external id with its account type.
    if (user && user->ExternalId)
        SetUser(widget, deviceId, user->AccountType, user->ExternalId);
    else
        SetUser(widget, deviceId, std::nullopt, std::nullopt);
}

void UserImageExtensions::SetUser(ms::UserImageWidget& widget, const std::optional<std::string>& deviceId,
                                  const std::optional<std::string>& accountType, const std::optional<std::string>& userId) {
    engine::GameObject* owner = widget.gameObject();
    // Added at most once per object, so repeated calls for a widget do not stack up cancels, and
    // added before the request, so destruction is covered from the start.
    if (owner && !owner->GetComponent<PortraitCancelOnDestroy>()) owner->AddComponent<PortraitCancelOnDestroy>()->widget = &widget;
    // Unset parts go on as empty strings: a device id "d1" alone becomes {"d1", "", ""}.
    Loader().UpdatePortrait(engine::Ref<ms::UserImageWidget>(&widget),
                            ms::UserData{deviceId.value_or(std::string()), accountType.value_or(std::string()), userId.value_or(std::string())});
}

void UserImageExtensions::CancelPortraitUpdate(ms::UserImageWidget& widget) {
    Loader().CancelPortraitUpdate(engine::Ref<ms::UserImageWidget>(&widget));
}

}  // namespace Code::Map
