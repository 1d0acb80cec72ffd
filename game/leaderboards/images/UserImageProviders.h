// Who fills a user-image widget: a provider per image type, found in registration order, and the
// default provider, which shows a placeholder portrait seeded by the image id.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "game/map/streaming/avatars/UserImagePorts.h"

namespace VantrelModules::PuzzleCloud {

using PuzzleGame::MapStreaming::IUserImageWidget;

// The picture a widget is to show: a provider type (an external account type, "default") and the
// id it understands; a frame to show, none for no change.
struct UserImageUpdateParameters {
    std::optional<std::string> ImageType;
    std::optional<std::string> ImageId;
    std::optional<std::string> ImageFrameId;
};

class IUserImageProvider {
public:
    virtual ~IUserImageProvider() = default;
    virtual std::string Type() const = 0;
    // Lifetime: the widget outlives the coroutine; a widget's removal ends it (the updater's
    // NotifyUserImageWidgetRemoved).
    [[nodiscard]] virtual Fibers::Coroutine UpdateUserImage(std::optional<std::string> id, IUserImageWidget& widget) = 0;
};

class IUserImageFrameProvider {
public:
    virtual ~IUserImageFrameProvider() = default;
    virtual bool SupportsFrame(const std::string& frameId) = 0;
    virtual void UpdateUserImageFrame(const std::string& frameId, IUserImageWidget& widget) = 0;
};

class IUserImageProviderRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.IUserImageProviderRegistry";
    virtual ~IUserImageProviderRegistry() = default;
    virtual void Register(std::shared_ptr<IUserImageProvider> provider) = 0;
    // The first registered provider of exactly that type; none without one.
    virtual std::shared_ptr<IUserImageProvider> GetProvider(const std::string& providerType) = 0;
};

class IUserImageFrameProviderRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.IUserImageFrameProviderRegistry";
    virtual ~IUserImageFrameProviderRegistry() = default;
    virtual void Register(std::shared_ptr<IUserImageFrameProvider> provider) = 0;
    // The first registered provider that supports the frame; none without one.
    virtual std::shared_ptr<IUserImageFrameProvider> GetProvider(const std::string& frameId) = 0;
};

class UserImageProviderRegistry final : public IUserImageProviderRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.UserImageProviderRegistry";
    void Register(std::shared_ptr<IUserImageProvider> provider) override;
    std::shared_ptr<IUserImageProvider> GetProvider(const std::string& providerType) override;

private:
    std::vector<std::shared_ptr<IUserImageProvider>> providers;
};

class UserImageFrameProviderRegistry final : public IUserImageFrameProviderRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.UserImageFrameProviderRegistry";
    void Register(std::shared_ptr<IUserImageFrameProvider> provider) override;
    std::shared_ptr<IUserImageFrameProvider> GetProvider(const std::string& frameId) override;

private:
    std::vector<std::shared_ptr<IUserImageFrameProvider>> providers;
};

// Done in its first step: the portrait RandomHelper picks by the StableTextHash of the id (a
// random one without an id), or the default avatar when there are no portraits.
class DefaultUserImageProvider final : public IUserImageProvider {
public:
    static constexpr const char* kType = "default";
    std::string Type() const override { return kType; }
    Fibers::Coroutine UpdateUserImage(std::optional<std::string> id, IUserImageWidget& widget) override;
    // The seed of an id: its StableTextHash, -1 without one.
    static int SeedOf(const std::optional<std::string>& id);
};

}  // namespace VantrelModules::PuzzleCloud
