// The diagnostic texts gathered at a crash: data providers and their registry, the two providers
// the module registers itself (shutdown state and stored preferences, through the crash plug-in),
// and the generator that turns them into session parts and one JSON text.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Event.h"
#include "platform/android/JavaObject.h"

namespace VantrelModules::CrashReporting {

class ICrashAttachmentDataProvider {
public:
    virtual ~ICrashAttachmentDataProvider() = default;
    // A session-property key and a JSON member name.
    virtual std::string GetName() = 0;
    // May throw: the failure's text takes the data's place.
    virtual std::string GetData() = 0;
};

class ICrashAttachmentDataProviderRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CrashReporting.ICrashAttachmentDataProviderRegistry";
    virtual ~ICrashAttachmentDataProviderRegistry() = default;
    // std::invalid_argument "Attachment with name <name> is already registered" for a name taken
    // (exact, case-sensitive).
    virtual void Register(std::shared_ptr<ICrashAttachmentDataProvider> provider) = 0;
    // In registration order.
    virtual std::vector<std::shared_ptr<ICrashAttachmentDataProvider>> GetAll() = 0;
};

class CrashAttachmentDataProviderRegistry final : public ICrashAttachmentDataProviderRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CrashReporting.CrashAttachmentDataProviderRegistry";
    void Register(std::shared_ptr<ICrashAttachmentDataProvider> provider) override;
    std::vector<std::shared_ptr<ICrashAttachmentDataProvider>> GetAll() override { return crashAttachmentDataProviders; }

private:
    std::vector<std::shared_ptr<ICrashAttachmentDataProvider>> crashAttachmentDataProviders;
};

class IApplicationShutdown {
public:
    virtual ~IApplicationShutdown() = default;
    virtual bool IsShuttingDown() = 0;
};

// True from the engine's quitting notice on; never reset.
class ApplicationShutdown final : public IApplicationShutdown {
public:
    ApplicationShutdown();
    bool IsShuttingDown() override { return isQuitting; }

private:
    bool isQuitting = false;
    engine::Subscription quitting;
};

// "IsShuttingDown": "True" or "False".
class IsShuttingDownAttachmentDataProvider final : public ICrashAttachmentDataProvider {
public:
    explicit IsShuttingDownAttachmentDataProvider(std::shared_ptr<IApplicationShutdown> shutdown) : shutdown(std::move(shutdown)) {}
    std::string GetName() override { return "IsShuttingDown"; }
    std::string GetData() override { return shutdown->IsShuttingDown() ? "True" : "False"; }

private:
    std::shared_ptr<IApplicationShutdown> shutdown;
};

class INativeBridge {
public:
    virtual ~INativeBridge() = default;
    virtual std::string GetPreferencesAsJson() = 0;
    virtual void ForceCrashNullPointer() = 0;
    virtual void ForceCrashThrowException() = 0;
    virtual void ForceCrashRaiseException() = 0;
    virtual void ForceCrashNative() = 0;
};

// The crash-reporting plug-in, fetched once by class name from the plug-in manager. Without one
// (away from Android, or a build without the plug-in) every call fails with std::runtime_error.
class NativeBridgeAndroid final : public INativeBridge {
public:
    // Port: filled by the maker's crash-reporting plug-in; stand-in:
    // platform/android/CrashReportingPlugin.h.
    static constexpr const char* PluginClassName = "com.vantrel.android.crashreporting.CrashReportingPlugin";
    NativeBridgeAndroid();

    std::string GetPreferencesAsJson() override;
    void ForceCrashNullPointer() override;
    void ForceCrashThrowException() override;
    void ForceCrashRaiseException() override;
    void ForceCrashNative() override;

private:
    platform::android::JavaObject& Plugin(const char* method);

    platform::android::JavaObjectPtr plugin;
};

// For a build without the plug-in: logs "NotSupported" (Warning, "CrashReporting"); preferences "{}".
class NativeBridgeNull final : public INativeBridge {
public:
    std::string GetPreferencesAsJson() override;
    void ForceCrashNullPointer() override;
    void ForceCrashThrowException() override;
    void ForceCrashRaiseException() override;
    void ForceCrashNative() override;
};

class NativeBridgeFactory {
public:
    // The Android bridge: a new one at every call.
    static std::shared_ptr<INativeBridge> CreateNativeBridge();
};

// "Preferences": the device's stored preferences as a JSON text.
class PrefsAttachmentDataProvider final : public ICrashAttachmentDataProvider {
public:
    explicit PrefsAttachmentDataProvider(std::shared_ptr<INativeBridge> bridge) : bridge(std::move(bridge)) {}
    std::string GetName() override { return "Preferences"; }
    std::string GetData() override { return bridge->GetPreferencesAsJson(); }

private:
    std::shared_ptr<INativeBridge> bridge;
};

using AttachmentParts = std::vector<std::pair<std::string, std::string>>;

class ICrashAttachmentsGenerator {
public:
    virtual ~ICrashAttachmentsGenerator() = default;
    // One compact JSON object, a member per provider; never throws.
    virtual std::string SerializeAttachments() = 0;
    // (name, data) per provider, in registration order; never throws.
    virtual AttachmentParts SerializeAttachmentsInParts() = 0;
};

class CrashAttachmentsGenerator final : public ICrashAttachmentsGenerator {
public:
    explicit CrashAttachmentsGenerator(std::shared_ptr<ICrashAttachmentDataProviderRegistry> registry) : registry(std::move(registry)) {}
    std::string SerializeAttachments() override;
    AttachmentParts SerializeAttachmentsInParts() override;

private:
    std::vector<std::shared_ptr<ICrashAttachmentDataProvider>> Providers();

    std::shared_ptr<ICrashAttachmentDataProviderRegistry> registry;
};

}  // namespace VantrelModules::CrashReporting
