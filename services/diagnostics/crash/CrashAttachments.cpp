// Attachment providers, their registry, the native bridge and the generator.
#include "services/diagnostics/crash/CrashAttachments.h"

#include <stdexcept>

#include "core/logging/Log.h"
#include "engine/scene/Engine.h"
#include "runtime/json/MiniJSON.h"
#include "services/device/bridges/AndroidPluginManager.h"
#include "services/diagnostics/crash/CrashSdk.h"
#include "services/diagnostics/crash/ScriptExceptionObserver.h"

namespace VantrelModules::CrashReporting {

// Both checks come before the push, so a refused provider leaves the list as it was. Names are
// compared only at this moment, by asking each held provider again; the generator therefore does
// its own duplicate check when it reads them. Null is refused because later callers dereference
// the entries unchecked.
void CrashAttachmentDataProviderRegistry::Register(std::shared_ptr<ICrashAttachmentDataProvider> provider) {
    if (!provider) throw std::invalid_argument("provider");
    const std::string name = provider->GetName();
    for (const auto& registered : crashAttachmentDataProviders)
        if (registered->GetName() == name) throw std::invalid_argument("Attachment with name " + name + " is already registered");
    crashAttachmentDataProviders.push_back(std::move(provider));
}

// The handler writes through `this`, so the object must keep its address while subscribed.
// isQuitting is declared before the subscription and is therefore initialised before the handler
// can first run.
ApplicationShutdown::ApplicationShutdown()
    : quitting(engine::Engine::Current().quitting().Subscribe([this] { isQuitting = true; })) {}

// A missing plug-in is not an error here; it shows at the first call, through Plugin().
NativeBridgeAndroid::NativeBridgeAndroid() : plugin(DeviceUtils::AndroidPluginManager::GetPlugin(PluginClassName)) {}

// `method` serves only the error text, for example "No crash-reporting plug-in to call
// forceCrashNative on". The null test sits here so that each bridge call gets it before
// dereferencing.
platform::android::JavaObject& NativeBridgeAndroid::Plugin(const char* method) {
    if (!plugin) throw std::runtime_error(std::string("No crash-reporting plug-in to call ") + method + " on");
    return *plugin;
}

// PrefsAttachmentDataProvider calls this, so when it throws, the generator files the failure text
// as the "Preferences" data.
std::string NativeBridgeAndroid::GetPreferencesAsJson() {
    return Plugin("getPreferencesAsJson").Call<std::string>("getPreferencesAsJson");
}
void NativeBridgeAndroid::ForceCrashNullPointer() { Plugin("forceCrashNullPointer").Call("forceCrashNullPointer"); }
void NativeBridgeAndroid::ForceCrashThrowException() { Plugin("forceCrashThrowException").Call("forceCrashThrowException"); }
void NativeBridgeAndroid::ForceCrashRaiseException() { Plugin("forceCrashRaiseException").Call("forceCrashRaiseException"); }
void NativeBridgeAndroid::ForceCrashNative() { Plugin("forceCrashNative").Call("forceCrashNative"); }

namespace {
void NotSupported() {
    VantrelLogging::Log::Warning(VantrelLogging::NamedLogCategory("CrashReporting"), [] { return std::string("NotSupported"); });
}
}  // namespace

std::string NativeBridgeNull::GetPreferencesAsJson() {
    NotSupported();
    // An empty JSON object, so a caller that expects JSON text still gets some.
    return "{}";
}
void NativeBridgeNull::ForceCrashNullPointer() { NotSupported(); }
void NativeBridgeNull::ForceCrashThrowException() { NotSupported(); }
void NativeBridgeNull::ForceCrashRaiseException() { NotSupported(); }
void NativeBridgeNull::ForceCrashNative() { NotSupported(); }

std::shared_ptr<INativeBridge> NativeBridgeFactory::CreateNativeBridge() { return std::make_shared<NativeBridgeAndroid>(); }

// A registry that throws counts as one without providers, which keeps the error from reaching the
// crash procedure.
std::vector<std::shared_ptr<ICrashAttachmentDataProvider>> CrashAttachmentsGenerator::Providers() {
    try {
        return registry->GetAll();
    } catch (...) {
        return {};
    }
}

// Each provider is handled in its own try, so a failure costs only that provider's data and the
// loop goes on to the next.
AttachmentParts CrashAttachmentsGenerator::SerializeAttachmentsInParts() {
    AttachmentParts parts;
    // Parts are kept in a vector for their order, so uniqueness of names is checked by a scan.
    auto add = [&parts](const std::string& name, std::string data) {
        for (const auto& [taken, _] : parts)
            if (taken == name) throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
        parts.emplace_back(name, std::move(data));
    };
    for (const auto& provider : Providers()) {
        // Declared outside the try so that the handler can still file the failure under the name,
        // if GetName got that far.
        std::string name;
        try {
            name = provider->GetName();
            add(name, provider->GetData());
        } catch (...) {
            const std::string failure = ExceptionFullText(std::current_exception());
            try {
                // This second attempt fails when the name itself is the trouble. If "A" is already
                // taken, a later provider named "A" is refused, its failure text is refused under
                // "A" as well, and the text of that second refusal ends up as "brokenAttachment",
                // which is appended without the check.
                add(name, failure);
            } catch (...) {
                // One broken provider must not hide the others' texts: its second failure goes last.
                parts.emplace_back("brokenAttachment", ExceptionFullText(std::current_exception()));
            }
        }
    }
    return parts;
}

// Less forgiving than the parts: only a GetData failure is replaced by its text. A GetName failure
// or a repeated name abandons the whole table, and the result is then a plain failure message, not
// a JSON object. CrashAttachmentsStorage wraps the result as a JSON string, so either form can be
// stored.
std::string CrashAttachmentsGenerator::SerializeAttachments() {
    try {
        auto table = JSON::Hashtable::Make();
        for (const auto& provider : Providers()) {
            std::string name = provider->GetName();
            if (table->ContainsKey(name))
                throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
            std::string data;
            try {
                data = provider->GetData();
            } catch (...) {
                data = ExceptionFullText(std::current_exception());
            }
            table->set(std::move(name), JSON::JsonValue(std::move(data)));
        }
        return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
    } catch (...) {
        return "Failed to serialize attachments: " + ExceptionFullText(std::current_exception());
    }
}

}  // namespace VantrelModules::CrashReporting
