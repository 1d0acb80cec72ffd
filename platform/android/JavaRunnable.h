// A runnable the game hands a plug-in as a callback: a platform object whose "run" calls a C++
// function. A plug-in that runs it from a thread of its own calls Run(), which touches nothing of
// the platform runtime and so is safe from any thread; the function itself must be as well.
#pragma once

#include <functional>
#include <memory>

#include "platform/android/JavaObject.h"

namespace platform::android {

class JavaRunnable final : public JavaObject {
public:
    static constexpr const char* ClassName = "java.lang.Runnable";
    explicit JavaRunnable(std::function<void()> run);
    void Run() const { run_(); }

private:
    std::function<void()> run_;
};

inline std::shared_ptr<JavaRunnable> MakeRunnable(std::function<void()> run) { return std::make_shared<JavaRunnable>(std::move(run)); }

}  // namespace platform::android
