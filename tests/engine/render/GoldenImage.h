// Golden-image checks: a drawn frame against a PNG under tests/fixtures/, within a tolerance.
// With BUBBLES_UPDATE_GOLDENS=1 in the environment the PNG is rewritten from the frame instead
// (on purpose, after a change meant to alter the pixels), and the check passes.
#pragma once

#include "engine/render/ImageComparison.h"
#include "engine/rendering/ImageConversion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace golden {

struct Tolerance {
    int channel = 2;            // of 255
    double fraction = 0.001;    // of the pixels that may differ by more
};

inline bool WritePng(const std::filesystem::path& path, const engine::Texture2D& image) {
    const auto bytes = engine::ImageConversion::EncodeToPNG(image);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty() && out.good();
}

// `name` is the fixture's path under tests/fixtures/, such as "ui/toolkit/render/dialog.png".
// A failure writes "<stem>.actual.png" and "<stem>.diff.png" into golden-failures/ under the
// test's working folder.
inline ::testing::AssertionResult MatchesGolden(const engine::Texture2D& actual, const std::string& name, Tolerance tolerance = {}) {
    const std::filesystem::path fixture = std::filesystem::path(BUBBLES_FIXTURES_DIR) / name;
    const char* update = std::getenv("BUBBLES_UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        if (!WritePng(fixture, actual)) return ::testing::AssertionFailure() << "could not write " << fixture;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(fixture, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Texture2D expected(0, 0);
    if (bytes.empty() || !engine::ImageConversion::LoadImage(expected, bytes))
        return ::testing::AssertionFailure() << "no readable golden image " << fixture << " (BUBBLES_UPDATE_GOLDENS=1 writes it)";
    const auto result = engine::ImageComparison::Compare(actual, expected, tolerance.channel);
    if (result.Within(tolerance.fraction)) return ::testing::AssertionSuccess();

    const std::filesystem::path out = std::filesystem::current_path() / "golden-failures";
    const std::string stem = std::filesystem::path(name).stem().string();
    WritePng(out / (stem + ".actual.png"), actual);
    if (auto diff = engine::ImageComparison::Difference(actual, expected, tolerance.channel)) WritePng(out / (stem + ".diff.png"), *diff);
    auto failure = ::testing::AssertionFailure() << name << ": ";
    if (!result.sameSize)
        return failure << "size " << actual.width() << "x" << actual.height() << ", golden " << expected.width() << "x" << expected.height();
    return failure << result.differing << " of " << result.pixels << " pixels differ by more than " << tolerance.channel
                   << " (largest " << result.largestChannelDifference << "); actual and difference in " << out;
}

}  // namespace golden
