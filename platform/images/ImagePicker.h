// Stand-ins for the gallery image picker and the platform image utility: deterministic, recorded,
// steered by tests. The picker completes with the path of a picked image, is cancelled, or never
// completes; the utility knows the images "on the device" by path and size.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/rendering/Material.h"

namespace platform::images {

enum class PickOutcome { Picked, Cancelled, NeverCompletes };

class ImagePicker {
public:
    using Completion = std::function<void(const std::string& path)>;

    // Subscribes to the completion event: called with the picked file's path, only for a pick.
    void SetCompletionHandler(Completion handler) { completion_ = std::move(handler); }
    // Shows the gallery; the outcome follows at once, as the script says.
    void Show(const std::string& title, const std::string& outputFileName);

    // ---- what tests steer ----
    PickOutcome outcome = PickOutcome::Picked;
    std::string pickedPath = "/gallery/picked.png";

    // ---- what tests read ----
    struct Shown {
        std::string title;
        std::string outputFileName;
    };
    const std::vector<Shown>& shown() const { return shown_; }

private:
    Completion completion_;
    std::vector<Shown> shown_;
};

class ImageUtility {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    // Puts an image of that size at the path.
    void AddImage(const std::string& path, int width, int height);
    // Zero for a path without an image.
    Size GetImageSize(const std::string& path) const;
    // The image at the path rescaled by `factor` (each side rounded, at least 1 pixel), as a
    // texture filled with one colour; none for a path without an image. Each call is recorded.
    std::shared_ptr<engine::Texture2D> LoadScaled(const std::string& path, double factor);

    // Every LoadScaled call: the path and the factor.
    struct Load {
        std::string path;
        double factor = 0;
    };
    const std::vector<Load>& loads() const { return loads_; }

private:
    std::map<std::string, Size> images_;
    std::vector<Load> loads_;
};

}  // namespace platform::images
