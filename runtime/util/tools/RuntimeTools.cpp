// Scene paths, reachability, bounds and the stopwatch.
#include "runtime/util/tools/RuntimeTools.h"

#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/util/tools/EngineLog.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace VantrelModules::RuntimeTools {

std::string SceneObjectHierarchy::GetPathFromComponent(const engine::Component& component) {
    std::vector<const std::string*> names;
    for (const engine::Transform* t = component.transform(); t; t = t->parent()) names.push_back(&t->gameObject()->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty() || it != names.rbegin()) path += '/';
        path += **it;
    }
    return path;
}

bool InternetConnectionStatus::IsConnected() const {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

engine::Rect RectUtils::GetBounds(std::span<const engine::Rect> rects) {
    if (rects.empty()) return engine::Rect();
    float xMin = rects[0].xMin(), yMin = rects[0].yMin(), xMax = rects[0].xMax(), yMax = rects[0].yMax();
    for (const engine::Rect& r : rects.subspan(1)) {
        xMin = std::min(xMin, r.xMin());
        yMin = std::min(yMin, r.yMin());
        xMax = std::max(xMax, r.xMax());
        yMax = std::max(yMax, r.yMax());
    }
    return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

VantrelStopWatch VantrelStopWatch::StartNew(const std::string& name) {
    VantrelStopWatch stopWatch;
    stopWatch.name = "StopWatch: " + name;
    stopWatch.watch = engine::Stopwatch::StartNew();
    return stopWatch;
}

void VantrelStopWatch::End() {
    watch.Stop();
    char digits[32];
    // Shortest text that reads back as the same double, as the general number form does.
    const auto result = std::to_chars(digits, digits + sizeof digits, watch.ElapsedSeconds() * 1000.0);
    runtime::util::EngineLog::Log(name + " " + std::string(digits, result.ptr));
}

}  // namespace VantrelModules::RuntimeTools
