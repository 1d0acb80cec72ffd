// The crash-reporting plug-in stand-in.
#include "platform/android/CrashReportingPlugin.h"

#include <charconv>
#include <cstdio>

#include "engine/scene/Engine.h"
#include "platform/android/PluginManager.h"

namespace platform::android {

namespace {

// Answers one Java method with the engine's stored preferences as JSON and merely notes the name
// of each force-crash call. Both kinds go through Handle on the current engine's plug-in. For the
// preferences a set failure wins over a set text, and a set text over the JSON built from the
// store.
constexpr const char* kForceCrashMethods[] = {"forceCrashNullPointer", "forceCrashThrowException", "forceCrashRaiseException",
                                              "forceCrashNative"};

void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        // Plain char may be signed; without the cast a UTF-8 byte such as 0xC3 could be negative
        // and be escaped as a control character.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

CrashReportingPlugin& CrashReportingPlugin::Current() { return engine::Engine::Current().RunState<CrashReportingPlugin>(); }

void CrashReportingPlugin::DefineClasses(JavaRuntime& runtime) {
    JavaClassDefinition& definition = runtime.Define(ClassName);
    definition.methods["getPreferencesAsJson"] = [](JavaObject&, const JavaArgs&) {
        return CrashReportingPlugin::Current().Handle("getPreferencesAsJson");
    };
    for (const char* method : kForceCrashMethods) {
        const std::string name = method;
        definition.methods[name] = [name](JavaObject&, const JavaArgs&) { return CrashReportingPlugin::Current().Handle(name); };
    }
    PluginManager::Current().Register(ClassName, runtime.Make(ClassName));
}

JavaValue CrashReportingPlugin::Handle(const std::string& method) {
    // Force-crash calls return before the failure check, so FailPreferences does not affect them.
    if (method != "getPreferencesAsJson") {
        forcedCrashes_.push_back(method);
        return std::monostate{};
    }
    if (failure_) throw JavaException(*failure_);
    return preferences_ ? *preferences_ : PreferencesAsJson();
}

std::string CrashReportingPlugin::PreferencesAsJson() {
    engine::PlayerPrefsStore& prefs = engine::Engine::Current().prefs();
    // The store does not say a value's type; a text is told apart by a default no text can equal.
    static const std::string kNotText("\x01\x02no-text\x02\x01");
    std::string out = "{";
    bool first = true;
    for (const std::string& key : prefs.keys()) {
        if (!first) out += ',';
        first = false;
        AppendQuoted(out, key);
        out += ':';
        const std::string text = prefs.GetString(key, kNotText);
        if (text != kNotText) {
            AppendQuoted(out, text);
            continue;
        }
        const int asInt = prefs.GetInt(key, 0);
        const float asFloat = prefs.GetFloat(key, 0.0f);
        // The type is inferred from two reads. An int of 3 writes 3, and zero from both writes 0;
        // an int of 0 beside a float of 0.5 writes 0.5.
        if (asInt != 0 || asFloat == 0.0f) {
            out += std::to_string(asInt);
        } else {
            char number[32];
            // to_chars gives the shortest text that reads back as the same float, whatever the
            // locale. It writes no terminator, hence the append up to written.ptr.
            const auto written = std::to_chars(number, number + sizeof number, asFloat);
            out.append(number, written.ptr);
        }
    }
    out += '}';
    return out;
}

}  // namespace platform::android
