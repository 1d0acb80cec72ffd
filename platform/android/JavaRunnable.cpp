#include "platform/android/JavaRunnable.h"

namespace platform::android {

namespace {

std::shared_ptr<const JavaClassDefinition> RunnableClass() {
    static const std::shared_ptr<const JavaClassDefinition> definition = [] {
        auto made = std::make_shared<JavaClassDefinition>();
        made->name = JavaRunnable::ClassName;
        made->methods["run"] = [](JavaObject& self, const JavaArgs&) {
            static_cast<JavaRunnable&>(self).Run();
            return JavaValue{};
        };
        return made;
    }();
    return definition;
}

}  // namespace

JavaRunnable::JavaRunnable(std::function<void()> run) : JavaObject(RunnableClass()), run_(std::move(run)) {}

}  // namespace platform::android
