/*
 * Plays the gallery and the image store from values held in memory, without reading a file. Show
 * answers through the completion handler, while LoadScaled looks its path up among the images
 * added before and paints a new texture.
 */
#include "platform/images/ImagePicker.h"

#include <algorithm>
#include <cmath>

namespace platform::images {

void ImagePicker::Show(const std::string& title, const std::string& outputFileName) {
    shown_.push_back(Shown{title, outputFileName});
    // The handler runs before Show returns. Cancelled and NeverCompletes look the same to the
    // caller: no call.
    if (outcome == PickOutcome::Picked && completion_) completion_(pickedPath);
}

void ImageUtility::AddImage(const std::string& path, int width, int height) { images_[path] = Size{width, height}; }

ImageUtility::Size ImageUtility::GetImageSize(const std::string& path) const {
    const auto found = images_.find(path);
    return found == images_.end() ? Size{} : found->second;
}

std::shared_ptr<engine::Texture2D> ImageUtility::LoadScaled(const std::string& path, double factor) {
    loads_.push_back(Load{path, factor});
    const Size size = GetImageSize(path);
    if (size.width <= 0 || size.height <= 0) return nullptr;
    // Halves round to even by default, so 5 * 0.5 gives 2; 1 * 0.2 rounds to 0 and is raised to 1.
    const int width = std::max(1, static_cast<int>(std::nearbyint(size.width * factor)));
    const int height = std::max(1, static_cast<int>(std::nearbyint(size.height * factor)));
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, engine::Color32{40, 120, 200, 255});
    }
    return texture;
}

}  // namespace platform::images
