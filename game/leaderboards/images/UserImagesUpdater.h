// The user images: one updater that hands each widget's picture to the provider of its image type,
// on a fiber of the widget's own so that a new picture supersedes the one still loading; and the
// module's composition.
#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Fiber.h"
#include "game/leaderboards/images/UserImageProviders.h"

namespace VantrelModules::PuzzleCloud {

using PuzzleGame::MapStreaming::IUserImagesUpdater;

class IUserImageWidgetController {
public:
    virtual ~IUserImageWidgetController() = default;
    virtual void Update(const UserImageUpdateParameters& parameters) = 0;
    virtual void CancelUpdate() = 0;
};

// Lifetime: lives while its widget is mapped; the registries outlive it.
class UserImageWidgetController final : public IUserImageWidgetController {
public:
    UserImageWidgetController(IUserImageWidget& widget, std::shared_ptr<IUserImageProviderRegistry> providers,
                              std::shared_ptr<IUserImageFrameProviderRegistry> frames);
    void Update(const UserImageUpdateParameters& parameters) override;
    void CancelUpdate() override { updateFiber.Terminate(); }

private:
    IUserImageWidget& userImageWidget;
    std::shared_ptr<IUserImageProviderRegistry> userImageProviderRegistry;
    std::shared_ptr<IUserImageFrameProviderRegistry> userImageFrameProviderRegistry;
    Fibers::Fiber updateFiber;
};

class IUserImageWidgetControllerFactory {
public:
    virtual ~IUserImageWidgetControllerFactory() = default;
    virtual std::shared_ptr<IUserImageWidgetController> CreateUserImageWidgetController(IUserImageWidget& widget) = 0;
};

class UserImageWidgetControllerFactory final : public IUserImageWidgetControllerFactory {
public:
    UserImageWidgetControllerFactory(std::shared_ptr<IUserImageProviderRegistry> providers, std::shared_ptr<IUserImageFrameProviderRegistry> frames)
        : providers(std::move(providers)), frames(std::move(frames)) {}
    std::shared_ptr<IUserImageWidgetController> CreateUserImageWidgetController(IUserImageWidget& widget) override {
        return std::make_shared<UserImageWidgetController>(widget, providers, frames);
    }

private:
    std::shared_ptr<IUserImageProviderRegistry> providers;
    std::shared_ptr<IUserImageFrameProviderRegistry> frames;
};

class IUserImageWidgetControllerRepository {
public:
    virtual ~IUserImageWidgetControllerRepository() = default;
    virtual std::shared_ptr<IUserImageWidgetController> CreateController(IUserImageWidget& widget) = 0;
    virtual std::shared_ptr<IUserImageWidgetController> GetController(IUserImageWidget& widget) = 0;
    virtual void RemoveController(IUserImageWidget& widget) = 0;
};

// Keeps each widget mapped, by address, until its removal is told.
class UserImageWidgetControllerRepository final : public IUserImageWidgetControllerRepository {
public:
    explicit UserImageWidgetControllerRepository(std::shared_ptr<IUserImageWidgetControllerFactory> factory) : factory(std::move(factory)) {}
    std::shared_ptr<IUserImageWidgetController> CreateController(IUserImageWidget& widget) override;
    std::shared_ptr<IUserImageWidgetController> GetController(IUserImageWidget& widget) override;
    void RemoveController(IUserImageWidget& widget) override { controllers.erase(&widget); }

private:
    std::shared_ptr<IUserImageWidgetControllerFactory> factory;
    std::map<const IUserImageWidget*, std::shared_ptr<IUserImageWidgetController>> controllers;
};

class UserImagesUpdater final : public IUserImagesUpdater {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.UserImagesUpdater";
    explicit UserImagesUpdater(std::shared_ptr<IUserImageWidgetControllerRepository> repository) : repository(std::move(repository)) {}
    void UpdateUserImageWidget(const UserImageUpdateParameters& parameters, IUserImageWidget& widget);
    // The map's form: an empty type or id is none.
    void UpdateUserImageWidget(IUserImageWidget& widget, const std::string& imageType, const std::string& imageId,
                               const std::optional<std::string>& frameId) override;
    void NotifyUserImageWidgetRemoved(IUserImageWidget& widget) override;

private:
    std::shared_ptr<IUserImageWidgetControllerRepository> repository;
};

// Makes a widget from the template "UserImage/UserImageWidget"; none while the game ships no such
// template.
class UserImageWidgetInstantiator {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.UserImageWidgetInstantiator";
    static constexpr const char* kTemplate = "UserImage/UserImageWidget";
    IUserImageWidget* InstantiateUserImageWidget();
};

struct UserImagesSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.UserImagesSystem";
    std::shared_ptr<UserImageWidgetInstantiator> userImageWidgetInstantiator;
    std::shared_ptr<IUserImagesUpdater> userImagesUpdater;
    std::shared_ptr<IUserImageProviderRegistry> userImageProviderRegistry;
    std::shared_ptr<IUserImageFrameProviderRegistry> UserImageFrameProviderRegistry;
};

// Registers the default provider first, so it wins over any later provider of the type "default";
// hands the shipped portraits to RandomHelper, which the default provider picks from.
class UserImagesSystemBuilder : public Foundation::SystemBuilderFor<UserImagesSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.UserImagesSystemBuilder";
    UserImagesSystemBuilder() = default;
    std::shared_ptr<Foundation::ISystem> Build() override;
};

}  // namespace VantrelModules::PuzzleCloud
