/*
 * Gives each widget its own controller, kept by widget address, and routes every update through
 * it. An update goes from UserImagesUpdater to the repository, which finds or makes the
 * controller, and the controller asks the shared registries for a picture provider and a frame
 * provider. Pictures load on the controller's fiber, while frames are applied directly. The owner
 * of a widget must report its removal, because that call ends the load and drops the mapping.
 */
#include "game/leaderboards/images/UserImagesUpdater.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"
#include "runtime/util/random/RandomHelper.h"

namespace VantrelModules::PuzzleCloud {

UserImageWidgetController::UserImageWidgetController(IUserImageWidget& widget, std::shared_ptr<IUserImageProviderRegistry> providers,
                                                     std::shared_ptr<IUserImageFrameProviderRegistry> frames)
    : userImageWidget(widget), userImageProviderRegistry(std::move(providers)), userImageFrameProviderRegistry(std::move(frames)) {}

void UserImageWidgetController::Update(const UserImageUpdateParameters& parameters) {
    // The type counts only together with an id: type "avatar" without an id goes to the default
    // provider, just as no type does.
    const std::string type = parameters.ImageType && parameters.ImageId ? *parameters.ImageType : DefaultUserImageProvider::kType;
    if (const auto provider = userImageProviderRegistry->GetProvider(type)) {
        // Starting ends the widget's update still running.
        updateFiber.Start(provider->UpdateUserImage(parameters.ImageId, userImageWidget));
    } else {
        userImageWidget.ShowDefault();
    }
    // Frames are looked up by the frame id itself, apart from the image type. With no id, or one
    // no provider answers to, the controller does nothing to the frame.
    if (parameters.ImageFrameId) {
        if (const auto frames = userImageFrameProviderRegistry->GetProvider(*parameters.ImageFrameId))
            frames->UpdateUserImageFrame(*parameters.ImageFrameId, userImageWidget);
    }
}

std::shared_ptr<IUserImageWidgetController> UserImageWidgetControllerRepository::CreateController(IUserImageWidget& widget) {
    auto controller = factory->CreateUserImageWidgetController(widget);
    // Assignment replaces a controller already mapped for this address, so callers look one up
    // first.
    controllers[&widget] = controller;
    return controller;
}

std::shared_ptr<IUserImageWidgetController> UserImageWidgetControllerRepository::GetController(IUserImageWidget& widget) {
    const auto found = controllers.find(&widget);
    return found == controllers.end() ? nullptr : found->second;
}

void UserImagesUpdater::UpdateUserImageWidget(const UserImageUpdateParameters& parameters, IUserImageWidget& widget) {
    auto controller = repository->GetController(widget);
    if (!controller) controller = repository->CreateController(widget);
    controller->Update(parameters);
}

void UserImagesUpdater::UpdateUserImageWidget(IUserImageWidget& widget, const std::string& imageType, const std::string& imageId,
                                              const std::optional<std::string>& frameId) {
    UserImageUpdateParameters parameters;
    if (!imageType.empty()) parameters.ImageType = imageType;
    if (!imageId.empty()) parameters.ImageId = imageId;
    // Passed on as it is: unlike the type and id, a frame id that is set but empty still counts as
    // an id.
    parameters.ImageFrameId = frameId;
    UpdateUserImageWidget(parameters, widget);
}

void UserImagesUpdater::NotifyUserImageWidgetRemoved(IUserImageWidget& widget) {
    const auto controller = repository->GetController(widget);
    if (!controller) return;
    // The running update was handed the widget, so it is ended before the mapping goes. A later
    // widget at the same address then starts with a fresh controller.
    controller->CancelUpdate();
    repository->RemoveController(widget);
}

IUserImageWidget* UserImageWidgetInstantiator::InstantiateUserImageWidget() {
    engine::GameObject* source = engine::LoadTemplateAsset(kTemplate);
    engine::GameObject* made = source ? engine::Clone(*source) : nullptr;
    return made ? made->GetComponent<IUserImageWidget>() : nullptr;
}

std::shared_ptr<Foundation::ISystem> UserImagesSystemBuilder::Build() {
    auto providers = std::make_shared<UserImageProviderRegistry>();
    auto frames = std::make_shared<UserImageFrameProviderRegistry>();
    // The factory and the system share the same registries, so a provider registered later through
    // the system is found by controllers that already exist.
    auto factory = std::make_shared<UserImageWidgetControllerFactory>(providers, frames);
    auto repository = std::make_shared<UserImageWidgetControllerRepository>(factory);
    auto system = std::make_shared<UserImagesSystem>();
    system->userImageWidgetInstantiator = std::make_shared<UserImageWidgetInstantiator>();
    system->userImagesUpdater = std::make_shared<UserImagesUpdater>(repository);
    system->userImageProviderRegistry = providers;
    system->UserImageFrameProviderRegistry = frames;
    providers->Register(std::make_shared<DefaultUserImageProvider>());
    if (const auto portraits = PortraitsTextureDatabase::Instance()) Random::RandomHelper::SetPortraitList(portraits->Textures());
    return system;
}

}  // namespace VantrelModules::PuzzleCloud
