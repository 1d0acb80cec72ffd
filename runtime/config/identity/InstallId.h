// The install id that the game web service issues for this installation, kept signed on the device.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/lifecycle/EventView.h"
#include "core/logging/ILogCategory.h"
#include "engine/scene/Event.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace VantrelModules::InstallIdentification {

// The module's log category, one shared instance.
struct LogCategory {
    static inline const VantrelLogging::NamedLogCategory Instance{"install-id"};
};

// {"installId": value}; no member while unset.
struct PersistedInstallId {
    std::optional<std::string> Value;
};

class IInstallId {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InstallIdentification.IInstallId";
    virtual ~IInstallId() = default;
    // Raised after every Set, also when the value does not change.
    virtual Foundation::EventView<> ValueSet() = 0;
    virtual std::optional<std::string> Get() = 0;
    virtual void Set(const std::string& installId) = 0;
    // Neither none nor empty.
    virtual bool IsSet() = 0;
    // Back to unset, without ValueSet.
    virtual void Delete() = 0;
};

class InstallId : public IInstallId {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InstallIdentification.InstallId";
    static void Describe(core::reflection::Registry& registry);

    explicit InstallId(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedInstallId>> store);

    Foundation::EventView<> ValueSet() override { return Foundation::EventView<>(valueSet); }
    std::optional<std::string> Get() override { return record.Value; }
    void Set(const std::string& installId) override;
    bool IsSet() override { return record.Value && !record.Value->empty(); }
    void Delete() override;

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedInstallId>> store;
    PersistedInstallId record;
    engine::Event<> valueSet;
};

struct InstallIdSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.InstallIdentification.InstallIdSystem";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<InstallIdSystem>().Implements<Foundation::ISystem>().Field("installId", &InstallIdSystem::installId);
    }

    std::shared_ptr<IInstallId> installId;
};

class InstallIdSystemBuilder : public Foundation::SystemBuilderFor<InstallIdSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InstallIdentification.InstallIdSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    static constexpr const char* DOMAIN_NAMESPACE = "installId";
    static constexpr const char* KEY = "persistedInstallId";
    std::shared_ptr<Foundation::ISystem> Build() override;
};

}  // namespace VantrelModules::InstallIdentification

namespace VantrelModules::VantrelPrefs {

template <>
struct JsonObjectCodec<InstallIdentification::PersistedInstallId> {
    static std::string Encode(const InstallIdentification::PersistedInstallId& data);
    // Nothing unless the text is a table; an "installId" that is not text reads as unset.
    static std::optional<InstallIdentification::PersistedInstallId> Decode(const std::string& text);
};

}  // namespace VantrelModules::VantrelPrefs
