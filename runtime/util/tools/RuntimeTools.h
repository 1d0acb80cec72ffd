// Stateless runtime tools over the engine: scene-object paths, reachability, bounding rectangles,
// the device's UTC time behind an interface, and a named stopwatch on engine time.
#pragma once

#include "engine/device/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "runtime/util/time/DateTime.h"

#include <span>
#include <string>

namespace VantrelModules::RuntimeTools {

struct SceneObjectHierarchy {
    // Names from the root down to the component's object, joined by '/'.
    static std::string GetPathFromComponent(const engine::Component& component);
};

class IInternetConnectionStatus {
public:
    virtual ~IInternetConnectionStatus() = default;
    virtual bool IsConnected() const = 0;
};

class InternetConnectionStatus final : public IInternetConnectionStatus {
public:
    // Any carrier or local-network reachability counts as connected.
    bool IsConnected() const override;
};

struct RectUtils {
    // The zero rectangle for none; otherwise the smallest rectangle holding all of them.
    static engine::Rect GetBounds(std::span<const engine::Rect> rects);
};

class IVantrelDateTime {
public:
    virtual ~IVantrelDateTime() = default;
    virtual runtime::util::DateTime UtcNow() const = 0;
};

class VantrelDateTime final : public IVantrelDateTime {
public:
    runtime::util::DateTime UtcNow() const override { return runtime::util::DateTime::UtcNow(); }
};

// A running stopwatch on the engine's real time; End writes "StopWatch: <name> <milliseconds>" to the console.
class VantrelStopWatch {
public:
    static VantrelStopWatch StartNew(const std::string& name);
    void End();

    std::string name;
    engine::Stopwatch watch;
};

}  // namespace VantrelModules::RuntimeTools
