// A picture for support: picked from the gallery and shrunk to at most 1024 pixels a side, then
// uploaded as PNG to the object store through the presigned form the game web service hands out.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/rendering/Material.h"
#include "game/support/requests/CloudRequests.h"
#include "platform/images/ImagePicker.h"

namespace VantrelModules::UserSupport {

using ImageLoadedCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;

class IImageSelector {
public:
    virtual ~IImageSelector() = default;
    // The picked image arrives later through the loaded callback; a pick that is cancelled or
    // never completes calls nothing.
    virtual void Select() = 0;
    virtual bool ShouldAskForPermission() = 0;
    virtual void OpenNativePermissions() = 0;
    virtual bool HasLoadImagePermission() = 0;
    virtual void AskForPermission() = 0;
    virtual ImageLoadedCallback& OnImageLoadedCallback() = 0;
};

class ImageSelectorBase : public IImageSelector {
public:
    void Select() override {}
    bool ShouldAskForPermission() override { return true; }
    void OpenNativePermissions() override {}
    bool HasLoadImagePermission() override { return true; }
    void AskForPermission() override {}
    ImageLoadedCallback& OnImageLoadedCallback() override { return state->callback; }

protected:
    // Shared with the picker's completion, which may outlive the selector.
    struct State {
        ImageLoadedCallback callback;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

class NullImageSelector final : public ImageSelectorBase {
public:
    bool ShouldAskForPermission() override { return false; }
};

// Lifetime: the picker and the utility are the platform's and outlive the selector.
class ImageSelectorAndroid final : public ImageSelectorBase {
public:
    static constexpr int MAX_IMAGE_DIMENSION_SIZE = 1024;
    static constexpr std::string_view Title = "Select Image";
    static constexpr std::string_view OutputFileName = "support_picked_image.png";

    ImageSelectorAndroid(std::shared_ptr<platform::images::ImagePicker> picker, std::shared_ptr<platform::images::ImageUtility> utility)
        : picker(std::move(picker)), utility(std::move(utility)) {}
    // The picker is shared by every selector: each Select takes its completion over, so the pick
    // goes to the selector that opened the gallery last.
    void Select() override;
    bool ShouldAskForPermission() override { return false; }
    // 1024 / the larger side above 1024, else 1.
    static double ScaleFactor(int width, int height);

private:
    std::shared_ptr<platform::images::ImagePicker> picker;
    std::shared_ptr<platform::images::ImageUtility> utility;
};

class ImageSelectorFactory {
public:
    ImageSelectorFactory(std::shared_ptr<platform::images::ImagePicker> picker, std::shared_ptr<platform::images::ImageUtility> utility)
        : picker(std::move(picker)), utility(std::move(utility)) {}
    std::shared_ptr<IImageSelector> Create() { return std::make_shared<ImageSelectorAndroid>(picker, utility); }

private:
    std::shared_ptr<platform::images::ImagePicker> picker;
    std::shared_ptr<platform::images::ImageUtility> utility;
};

// The object store's XML error reply: the text of the root's first direct "Code" and "Message"
// children, "NoError" for a missing one or an empty body.
class AmazonErrorResponse {
public:
    static constexpr std::string_view NoError = "NoError";
    // A body that is no XML document reports this code: it is no success.
    static constexpr std::string_view Unreadable = "UnreadableResponse";
    void Parse(std::string_view responseText);
    const std::string& ErrorCode() const { return errorCode; }
    const std::string& ErrorMessage() const { return errorMessage; }

private:
    std::string errorCode{NoError};
    std::string errorMessage{NoError};
};

class IAmazonUploadRequest {
public:
    virtual ~IAmazonUploadRequest() = default;
    // None until the request has run.
    virtual const std::optional<std::string>& Error() const = 0;
    // Set only on success.
    virtual const std::optional<std::string>& ImageUrl() const = 0;
    // The request outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Execute() = 0;
};

class AmazonUploadRequest final : public IAmazonUploadRequest {
public:
    // Draws the image id at once, so one request always names one object.
    AmazonUploadRequest(ImageUploadParameters parameters, std::shared_ptr<engine::Texture2D> image);
    // An HTTP failure whose body is no error document fails with the transport's text: it is never
    // taken for a stored picture.
    const std::optional<std::string>& Error() const override { return error; }
    const std::optional<std::string>& ImageUrl() const override { return imageUrl; }
    Fibers::Coroutine Execute() override;
    // Key + "_" + the image id + ".png".
    std::string ObjectName() const;
    // A random version-4 GUID, lower-case, 8-4-4-4-12.
    static std::string NewGuid();

private:
    ImageUploadParameters parameters;
    std::shared_ptr<engine::Texture2D> image;
    std::string imageId;
    std::optional<std::string> error;
    std::optional<std::string> imageUrl;
};

class IAmazonImageUploadRequestFactory {
public:
    virtual ~IAmazonImageUploadRequestFactory() = default;
    virtual std::shared_ptr<IAmazonUploadRequest> Create(const ImageUploadParameters& parameters, std::shared_ptr<engine::Texture2D> image) = 0;
};

class AmazonImageUploadRequestFactory final : public IAmazonImageUploadRequestFactory {
public:
    std::shared_ptr<IAmazonUploadRequest> Create(const ImageUploadParameters& parameters, std::shared_ptr<engine::Texture2D> image) override {
        return std::make_shared<AmazonUploadRequest>(parameters, std::move(image));
    }
};

class IImageUploader {
public:
    virtual ~IImageUploader() = default;
    using Callback = std::function<void(const std::string&)>;
    // Exactly one callback per upload that runs to its end; a new upload abandons the one running.
    virtual void Upload(std::shared_ptr<engine::Texture2D> image, Callback onUploadComplete, Callback onUploadFailed) = 0;
    // No callback follows.
    virtual void CancelUpload() = 0;
};

// Lifetime: owns its fiber and terminates it when it goes.
class ImageUploader final : public IImageUploader {
public:
    ImageUploader(std::shared_ptr<ICloudRequestFactory> cloudRequestFactory, std::shared_ptr<IAmazonImageUploadRequestFactory> uploadRequestFactory,
                  std::shared_ptr<Fibers::Fiber> fiber);
    ~ImageUploader() override;
    void Upload(std::shared_ptr<engine::Texture2D> image, Callback onUploadComplete, Callback onUploadFailed) override;
    void CancelUpload() override;

private:
    Fibers::Coroutine Run(std::shared_ptr<engine::Texture2D> image);

    std::shared_ptr<ICloudRequestFactory> cloudRequestFactory;
    std::shared_ptr<IAmazonImageUploadRequestFactory> uploadRequestFactory;
    std::shared_ptr<Fibers::Fiber> fiber;
    Callback uploadComplete;
    Callback uploadFailed;
};

}  // namespace VantrelModules::UserSupport
