// The activity plug-in stand-in: its method table, default answers and steering.
#include "platform/android/ActivityPlugin.h"

#include <functional>

#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "platform/android/NativeMessages.h"
#include "platform/android/PluginManager.h"

namespace platform::android {

namespace {

// Defines a Java class whose methods come from one table and whose calls land in Handle on the
// current engine's ActivityPlugin. Handle picks the result in a fixed order: a failure set by
// Fail, then a value set by Answer, then the row's default. The steering maps and the call records
// live in that plug-in object, while the class definitions hold only method names. The constant is
// 64-bit because products such as 8 * kGiB, 8,589,934,592, do not fit in 32 bits.
constexpr std::int64_t kGiB = 1LL << 30;

using Default = std::function<JavaValue(ActivityPlugin&, const JavaArgs&)>;

// Builds the std::string explicitly so the value holds text; under older variant rules a bare char
// pointer could convert to bool instead.
JavaValue Text(const char* text) { return std::string(text); }

// Each method the plug-in answers, with its answer when no test has steered it. One table: the
// object's methods and the class's static methods are defined from it.
struct MethodRow {
    const char* name;
    bool isStatic;
    // Takes the plug-in as a parameter rather than capturing one, because the same row serves
    // whichever engine is current at the call.
    Default answer;
};

// The table is built on the first call and then shared by later runtimes, so a default that
// depends on state has to read it inside its lambda, not while the table is built.
const std::vector<MethodRow>& Methods() {
    static const std::vector<MethodRow> rows = {
        {"getManufacturer", false, [](ActivityPlugin&, const JavaArgs&) { return Text("Vantrel"); }},
        {"getModel", false, [](ActivityPlugin&, const JavaArgs&) { return JavaValue(engine::Application::deviceModel()); }},
        {"getDevice", false, [](ActivityPlugin&, const JavaArgs&) { return Text("headless"); }},
        {"getTypeAllocationCode", false, [](ActivityPlugin&, const JavaArgs&) { return Text("35847631"); }},
        {"getPackageName", false, [](ActivityPlugin&, const JavaArgs&) { return JavaValue(engine::Application::identifier()); }},
        {"getPackageVersionCode", false,
         [](ActivityPlugin&, const JavaArgs&) { return JavaValue(std::int32_t{engine::Application::versionCode()}); }},
        {"getPackageVersionName", false, [](ActivityPlugin&, const JavaArgs&) { return JavaValue(engine::Application::version()); }},
        {"uniqueGlobalDeviceIdentifier", false,
         [](ActivityPlugin&, const JavaArgs&) { return Text("4f6c1f0e-2b7a-4c39-9d51-7a0c2e8b1d36"); }},
        {"isPackageInstalled", false,
         [](ActivityPlugin& plugin, const JavaArgs& args) {
             // The set is read at call time, so a package a test adds later is found without
             // defining the class again. The name must match exactly.
             return JavaValue(plugin.installedPackages.count(JavaArg<std::string>(args, 0, "isPackageInstalled")) > 0);
         }},
        {"launchOtherApp", false, [](ActivityPlugin&, const JavaArgs&) { return JavaValue{}; }},
        {"getIsAdvertisingInfoAvailable", false, [](ActivityPlugin&, const JavaArgs&) { return JavaValue(true); }},
        {"getAdvertisingId", false, [](ActivityPlugin&, const JavaArgs&) { return Text("6d1a2c3e-0f4b-4e5a-9c8d-7b6a5f4e3d2c"); }},
        {"getAppSetId", false, [](ActivityPlugin&, const JavaArgs&) { return Text("0e9d8c7b-6a5f-4e3d-8c2b-1a0f9e8d7c6b"); }},
        {"getAndroidId", false, [](ActivityPlugin&, const JavaArgs&) { return Text("a1b2c3d4e5f60718"); }},
        {"getAdvertisingIdType", false, [](ActivityPlugin&, const JavaArgs&) { return Text("gaid"); }},
        {"getIsAdTrackingEnabled", false, [](ActivityPlugin&, const JavaArgs&) { return JavaValue(true); }},
        {"requestPermissions", false, [](ActivityPlugin&, const JavaArgs&) { return JavaValue{}; }},
        {"checkSelfPermission", false,
         [](ActivityPlugin& plugin, const JavaArgs& args) {
             return JavaValue(plugin.grantedPermissions.count(JavaArg<std::string>(args, 0, "checkSelfPermission")) > 0);
         }},
        {"shouldShowRequestPermissionRationale", false, [](ActivityPlugin&, const JavaArgs&) { return JavaValue(false); }},
        {"getLocaleCountryCode", false, [](ActivityPlugin&, const JavaArgs&) { return Text("US"); }},
        {"getCurrentLocale", false, [](ActivityPlugin&, const JavaArgs&) { return Text("en_US"); }},
        {"getSignature", false, [](ActivityPlugin&, const JavaArgs&) { return Text("TESTSIG"); }},
        {"externalStorageAvailable", true, [](ActivityPlugin&, const JavaArgs&) { return JavaValue(true); }},
        {"getAvailableInternalStorageSize", true, [](ActivityPlugin&, const JavaArgs&) { return JavaValue(8 * kGiB); }},
        {"getTotalInternalStorageSize", true, [](ActivityPlugin&, const JavaArgs&) { return JavaValue(64 * kGiB); }},
        {"getAvailableExternalStorageSize", true, [](ActivityPlugin&, const JavaArgs&) { return JavaValue(16 * kGiB); }},
        {"getTotalExternalStorageSize", true, [](ActivityPlugin&, const JavaArgs&) { return JavaValue(128 * kGiB); }},
    };
    return rows;
}

// Compares names by content in a linear scan and gives null for a name outside the table; AnswerOf
// turns that null into a Java exception.
const MethodRow* FindRow(std::string_view method) {
    for (const MethodRow& row : Methods())
        if (row.name == method) return &row;
    return nullptr;
}

}  // namespace

ActivityPlugin& ActivityPlugin::Current() { return engine::Engine::Current().RunState<ActivityPlugin>(); }

void ActivityPlugin::DefineClasses(JavaRuntime& runtime) {
    JavaClassDefinition& definition = runtime.Define(ClassName);
    for (const MethodRow& row : Methods()) {
        // The lambdas outlive this loop, so they capture their own copy of the name. They look the
        // plug-in up at each call instead of holding a reference to it.
        const std::string name = row.name;
        if (row.isStatic)
            definition.staticMethods[name] = [name](const JavaArgs& args) { return ActivityPlugin::Current().Handle(name, args); };
        else
            definition.methods[name] = [name](JavaObject&, const JavaArgs& args) {
                // The receiving object is ignored: answers and records belong to the plug-in, so
                // any object of this class behaves the same.
                return ActivityPlugin::Current().Handle(name, args);
            };
    }
    PluginManager::Current().Register(ClassName, runtime.Make(ClassName));
}

void ActivityPlugin::Answer(std::string method, JavaValue value) {
    // A method sits in at most one of the two maps, so the latest of Answer and Fail wins. After
    // Fail("getModel", "x"), Answer("getModel", v) makes the call give v again. The erase comes
    // first because the next line moves the name away.
    failures_.erase(method);
    answers_[std::move(method)] = std::move(value);
}

void ActivityPlugin::Fail(std::string method, std::string message) {
    // Drops the set answer, so a later Restore leads back to the table's default and not to an
    // older value.
    answers_.erase(method);
    failures_[std::move(method)] = std::move(message);
}

// Clears both maps, and does nothing for a method that was not steered. The maps compare with
// std::less<>, which lets find take the string_view without building a string.
void ActivityPlugin::Restore(std::string_view method) {
    if (auto found = answers_.find(method); found != answers_.end()) answers_.erase(found);
    if (auto found = failures_.find(method); found != failures_.end()) failures_.erase(found);
}

// Does not pass through Handle, so asking for an answer adds nothing to launchedApps or
// permissionRequests.
JavaValue ActivityPlugin::AnswerOf(std::string_view method) {
    if (auto found = answers_.find(method); found != answers_.end()) return found->second;
    const MethodRow* row = FindRow(method);
    if (!row) throw JavaException("java.lang.NoSuchMethodError: no method " + std::string(method) + " in " + ClassName);
    return row->answer(*this, {});
}

// The order of steps matters: failure, record, then answer. A call that raises leaves no record,
// while a call with a steered answer is still recorded.
JavaValue ActivityPlugin::Handle(std::string_view method, const JavaArgs& args) {
    if (auto failure = failures_.find(method); failure != failures_.end()) throw JavaException(failure->second);
    if (method == "launchOtherApp") {
        std::vector<std::string> launch{JavaArg<std::string>(args, 0, "launchOtherApp")};
        // The second argument is optional, so a record holds one or two texts and its size tells
        // whether a URL came along.
        if (args.size() > 1) launch.push_back(JavaArg<std::string>(args, 1, "launchOtherApp"));
        launchedApps.push_back(std::move(launch));
    } else if (method == "requestPermissions") {
        // Permissions and request code share one list with the code last: {"CAMERA"} with code 7
        // is recorded as {"CAMERA", "7"}.
        std::vector<std::string> request = JavaArg<std::vector<std::string>>(args, 0, "requestPermissions");
        request.push_back(std::to_string(JavaArg<std::int32_t>(args, 1, "requestPermissions")));
        permissionRequests.push_back(std::move(request));
    }
    if (auto found = answers_.find(method); found != answers_.end()) return found->second;
    // The row is used without a null check. That holds because Handle is called only from the
    // lambdas in DefineClasses, whose names come from this same table.
    return FindRow(method)->answer(*this, args);
}

void ActivityPlugin::SendCallback(std::string method, std::string text) const {
    SendNativeMessage(CallbackObject, std::move(method), std::move(text));
}

}  // namespace platform::android
