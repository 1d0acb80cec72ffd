// The Android platform's own classes over a steerable device.
#include "platform/android/AndroidDevice.h"

#include <cmath>
#include <utility>

#include "engine/device/Application.h"
#include "engine/scene/Engine.h"

namespace platform::android {

namespace {

// Defines Java classes whose methods read the current engine's AndroidDevice at each call, so a
// test changes what the game sees by writing to that object. The game starts at the player's
// currentActivity, which hands out the window manager, content resolver and activity manager; the
// window manager in turn gives the display. Those helper objects are made afresh on each request
// and carry no facts themselves. Sizes and memory figures travel back through an object the caller
// passes in, whose fields are overwritten.
constexpr const char* kActivityClass = "android.app.Activity";
constexpr const char* kWindowManagerClass = "android.view.WindowManager";
constexpr const char* kDisplayClass = "android.view.Display";
constexpr const char* kContentResolverClass = "android.content.ContentResolver";
constexpr const char* kActivityManagerClass = "android.app.ActivityManager";
constexpr const char* kActivityService = "activity";

// Shares ownership with the pointer that already owns the object, so a chained call gets the same
// object back, not a copy. It works only for objects held by a shared_ptr.
JavaObjectPtr Self(JavaObject& self) { return self.shared_from_this(); }

// The object argument, which must be of `className`.
JavaObjectPtr ObjectArg(const JavaArgs& args, std::size_t index, std::string_view method, std::string_view className) {
    JavaObjectPtr object = JavaArg<JavaObjectPtr>(args, index, method);
    // Null is ruled out before className() is read through the pointer.
    if (!object) throw JavaException("java.lang.NullPointerException: " + std::string(method));
    // The class name must match exactly; there is no notion of a subclass here.
    if (object->className() != className)
        throw JavaException(std::string(method) + " takes a " + std::string(className) + ", not a " + object->className());
    return object;
}

void DefineDisplayClasses(JavaRuntime& runtime) {
    JavaClassDefinition& metrics = runtime.Define("android.util.DisplayMetrics");
    metrics.constructor = [](JavaObject& made, const JavaArgs&) {
        // The literals fix the type each field holds, 0 an int and 0.0f a float. They match what
        // getMetrics stores later, so a typed read finds the same type before and after the call.
        made.fields = {{"widthPixels", 0}, {"heightPixels", 0}, {"xdpi", 0.0f},
                       {"ydpi", 0.0f},     {"densityDpi", 0},   {"density", 0.0f}};
    };

    JavaClassDefinition& point = runtime.Define("android.graphics.Point");
    point.constructor = [](JavaObject& made, const JavaArgs& args) {
        // Coordinates count only as a pair; with fewer than two arguments the point is 0, 0.
        made.fields["x"] = args.size() >= 2 ? JavaArg<std::int32_t>(args, 0, "Point") : 0;
        made.fields["y"] = args.size() >= 2 ? JavaArg<std::int32_t>(args, 1, "Point") : 0;
    };

    JavaClassDefinition& display = runtime.Define(kDisplayClass);
    display.methods["getMetrics"] = [](JavaObject&, const JavaArgs& args) -> JavaValue {
        // The caller's object is the output, as in Android: getMetrics returns nothing and the
        // caller reads the fields afterwards.
        JavaObjectPtr out = ObjectArg(args, 0, "getMetrics", "android.util.DisplayMetrics");
        const AndroidDevice::Display& facts = AndroidDevice::Current().display;
        out->fields["widthPixels"] = facts.widthPixels;
        out->fields["heightPixels"] = facts.heightPixels;
        out->fields["xdpi"] = facts.xdpi;
        out->fields["ydpi"] = facts.ydpi;
        out->fields["densityDpi"] = facts.densityDpi;
        out->fields["density"] = facts.density;
        return {};
    };
    display.methods["getRealSize"] = [](JavaObject&, const JavaArgs& args) -> JavaValue {
        JavaObjectPtr out = ObjectArg(args, 0, "getRealSize", "android.graphics.Point");
        const AndroidDevice::Display& facts = AndroidDevice::Current().display;
        // Reports the whole panel, which differs from the getMetrics size once a test sets the two
        // apart.
        out->fields["x"] = facts.realWidth;
        out->fields["y"] = facts.realHeight;
        return {};
    };
    display.methods["getRotation"] = [](JavaObject&, const JavaArgs&) -> JavaValue {
        return AndroidDevice::Current().display.rotation;
    };

    JavaClassDefinition& windowManager = runtime.Define(kWindowManagerClass);
    windowManager.methods["getDefaultDisplay"] = [](JavaObject&, const JavaArgs&) -> JavaValue {
        return JavaRuntime::Current().Make(kDisplayClass);
    };
}

void DefineSystemClasses(JavaRuntime& runtime) {
    // Has no methods, but must be defined so that getContentResolver can make one and getInt can
    // check its first argument against the name.
    runtime.Define(kContentResolverClass);

    JavaClassDefinition& settings = runtime.Define("android.provider.Settings$System");
    settings.staticMethods["getInt"] = [](const JavaArgs& args) -> JavaValue {
        // Called only for its checks; the resolver itself is not used.
        ObjectArg(args, 0, "Settings$System.getInt", kContentResolverClass);
        const std::string name = JavaArg<std::string>(args, 1, "Settings$System.getInt");
        const std::int32_t fallback = JavaArg<std::int32_t>(args, 2, "Settings$System.getInt");
        const auto& values = AndroidDevice::Current().systemSettings;
        auto found = values.find(name);
        // With the initial settings "accelerometer_rotation" gives 1 whatever the fallback, while
        // a name not in the map gives the fallback.
        return found == values.end() ? fallback : found->second;
    };

    JavaClassDefinition& version = runtime.Define("android.os.Build$VERSION");
    // A static field is a function run at each read, so a change to apiLevel shows at once.
    version.staticFields["SDK_INT"] = [] { return JavaValue(AndroidDevice::Current().apiLevel); };

    JavaClassDefinition& context = runtime.Define("android.content.Context");
    context.staticFields["ACTIVITY_SERVICE"] = [] { return JavaValue(std::string(kActivityService)); };

    JavaClassDefinition& memoryInfo = runtime.Define("android.app.ActivityManager$MemoryInfo");
    memoryInfo.constructor = [](JavaObject& made, const JavaArgs&) {
        // The braces force 64-bit fields from the start. The default availMem, 2,147,483,648, is
        // already one more than a 32-bit int can hold.
        made.fields = {{"availMem", std::int64_t{0}}, {"lowMemory", false}, {"threshold", std::int64_t{0}},
                       {"totalMem", std::int64_t{0}}};
    };

    JavaClassDefinition& activityManager = runtime.Define(kActivityManagerClass);
    activityManager.methods["getMemoryInfo"] = [](JavaObject&, const JavaArgs& args) -> JavaValue {
        JavaObjectPtr out = ObjectArg(args, 0, "getMemoryInfo", "android.app.ActivityManager$MemoryInfo");
        const AndroidDevice::Memory& memory = AndroidDevice::Current().memory;
        out->fields["availMem"] = memory.availMem;
        out->fields["lowMemory"] = memory.lowMemory;
        out->fields["threshold"] = memory.threshold;
        out->fields["totalMem"] = memory.totalMem;
        return {};
    };
}

void DefineIntentClasses(JavaRuntime& runtime) {
    JavaClassDefinition& uri = runtime.Define("android.net.Uri");
    uri.staticMethods["fromParts"] = [](const JavaArgs& args) -> JavaValue {
        JavaObjectPtr made = JavaRuntime::Current().Make("android.net.Uri");
        made->fields["scheme"] = JavaArg<std::string>(args, 0, "Uri.fromParts");
        made->fields["schemeSpecificPart"] = JavaArg<std::string>(args, 1, "Uri.fromParts");
        // No fragment is a null one.
        made->fields["fragment"] = args.size() > 2 ? args[2] : JavaValue{};
        return made;
    };
    uri.methods["toString"] = [](JavaObject& self, const JavaArgs&) -> JavaValue {
        std::string text = self.Get<std::string>("scheme") + ":" + self.Get<std::string>("schemeSpecificPart");
        // get_if gives null unless the field holds text, so a null fragment adds no '#'. Scheme
        // "package" and part "com.example.app" give "package:com.example.app"; a fragment "top"
        // adds "#top".
        if (const auto* fragment = std::get_if<std::string>(&self.Field("fragment"))) text += "#" + *fragment;
        return text;
    };

    JavaClassDefinition& intent = runtime.Define("android.content.Intent");
    intent.constructor = [](JavaObject& made, const JavaArgs& args) {
        made.fields["action"] = args.empty() ? JavaValue{} : JavaValue(JavaArg<std::string>(args, 0, "Intent"));
        // The second argument is stored as it came, without a type check, and a missing one
        // becomes null.
        made.fields["data"] = args.size() > 1 ? args[1] : JavaValue{};
        // Starts as an empty list rather than null because addCategory reads this field as a list.
        made.fields["categories"] = std::vector<std::string>{};
        made.fields["flags"] = 0;
    };
    intent.methods["addCategory"] = [](JavaObject& self, const JavaArgs& args) -> JavaValue {
        // This is a copy, so the longer list has to be stored back below or the new category would
        // be lost.
        auto categories = self.Get<std::vector<std::string>>("categories");
        categories.push_back(JavaArg<std::string>(args, 0, "Intent.addCategory"));
        self.fields["categories"] = std::move(categories);
        return Self(self);
    };
    intent.methods["setFlags"] = [](JavaObject& self, const JavaArgs& args) -> JavaValue {
        // Replaces the earlier flags; it does not combine with them.
        self.fields["flags"] = JavaArg<std::int32_t>(args, 0, "Intent.setFlags");
        return Self(self);
    };
}

void DefinePlayerClasses(JavaRuntime& runtime) {
    JavaClassDefinition& activity = runtime.Define(kActivityClass);
    activity.methods["getWindowManager"] = [](JavaObject&, const JavaArgs&) -> JavaValue {
        return JavaRuntime::Current().Make(kWindowManagerClass);
    };
    activity.methods["getContentResolver"] = [](JavaObject&, const JavaArgs&) -> JavaValue {
        return JavaRuntime::Current().Make(kContentResolverClass);
    };
    activity.methods["getPackageName"] = [](JavaObject&, const JavaArgs&) -> JavaValue { return engine::Application::identifier(); };
    activity.methods["getSystemService"] = [](JavaObject&, const JavaArgs& args) -> JavaValue {
        // Another service name answers null instead of raising.
        if (JavaArg<std::string>(args, 0, "getSystemService") != kActivityService) return {};
        return JavaRuntime::Current().Make(kActivityManagerClass);
    };
    activity.methods["startActivity"] = [](JavaObject&, const JavaArgs& args) -> JavaValue {
        // The check runs before the push, so a null or wrong object is not recorded. The record
        // shares the intent, and later changes to it show there too.
        AndroidDevice::Current().startedActivities.push_back(ObjectArg(args, 0, "startActivity", "android.content.Intent"));
        return {};
    };

    JavaClassDefinition& player = runtime.Define(AndroidDevice::PlayerClass);
    player.staticFields["currentActivity"] = [] { return JavaValue(AndroidDevice::Current().CurrentActivity()); };
}

}  // namespace

// Copies the screen once; a later change to the engine's screen reaches the display only through
// SetDisplay.
AndroidDevice::AndroidDevice() {
    const engine::ScreenState& screen = engine::Engine::Current().screen();
    SetDisplay(screen.width, screen.height, screen.dpi);
}

AndroidDevice& AndroidDevice::Current() { return engine::Engine::Current().RunState<AndroidDevice>(); }

// Makes the app area equal to the whole panel and leaves the rotation alone. A dpi of 420 gives
// densityDpi 420 and density 420 / 160 = 2.625.
void AndroidDevice::SetDisplay(int width, int height, float dpi) {
    display.widthPixels = display.realWidth = width;
    display.heightPixels = display.realHeight = height;
    display.xdpi = display.ydpi = dpi;
    display.densityDpi = static_cast<int>(std::lround(dpi));
    display.density = dpi / 160.0f;
}

void AndroidDevice::Rotate(int rotation) {
    // Sizes swap only when the turn changes between even and odd. From 0 to 1, 1080 x 1920 becomes
    // 1920 x 1080; from 0 to 2 or 1 to 3 the panel is only upside down and keeps its size.
    if ((rotation % 2) != (display.rotation % 2)) {
        std::swap(display.widthPixels, display.heightPixels);
        std::swap(display.realWidth, display.realHeight);
        std::swap(display.xdpi, display.ydpi);
    }
    display.rotation = rotation;
}

JavaObjectPtr AndroidDevice::CurrentActivity() {
    // Kept after the first call, so repeated reads of currentActivity give one and the same
    // object.
    if (!activity_) activity_ = JavaRuntime::Current().Make(kActivityClass);
    return activity_;
}

// The order of these calls is free: they only store definitions, and objects are made later, when
// a method or field is used.
void AndroidDevice::DefineClasses(JavaRuntime& runtime) {
    DefineDisplayClasses(runtime);
    DefineSystemClasses(runtime);
    DefineIntentClasses(runtime);
    DefinePlayerClasses(runtime);
}

}  // namespace platform::android
