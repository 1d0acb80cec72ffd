// The entry point of the daily counts: every logged event adds one to its day's count, and the
// counts are packed and sent whenever no package is waiting.
#pragma once

#include "engine/scene/Event.h"
#include "services/analytics/counts/CountPackages.h"
#include "services/analytics/counts/EventCountStore.h"
#include "services/analytics/events/EventPorts.h"

#include <memory>
#include <optional>
#include <string>

namespace VantrelModules::InstallIdentification {
class IInstallId;
}

namespace VantrelModules::Analytics::EventVerification {

class EventCountLogger final : public IEventCountLogger {
public:
    // The app version the counts are filed under.
    struct Version {
        std::string name;
        int code = 0;
    };

    EventCountLogger(std::shared_ptr<IEventCountStore> countStore, std::shared_ptr<IPackageUploader> uploader,
                     std::shared_ptr<IPackageCreator> packager, std::shared_ptr<IPackageStore> packageStore,
                     std::shared_ptr<InstallIdentification::IInstallId> installId, Version version);

    // A missing schema hash is counted under the empty hash.
    void LogEvent(const std::optional<std::string>& schemaHash, const std::string& eventName, double unixTimestamp) override;

    const IEventCountStore& CountStore() const { return *countStore; }
    const IPackageStore& PackageStore() const { return *packageStore; }

private:
    // Runs `steps` with both stores' saves held: counting, packing and a delivery within one call
    // rewrite both tables several times, and only their last content has to be stored.
    template <class Steps>
    void WithSavesHeld(Steps&& steps);
    void PackageEventsAndStartUpload();
    void UploadStoredPackages();
    void UploaderOnPackageUploaded(const PackagePtr& package);

    std::shared_ptr<IEventCountStore> countStore;
    std::shared_ptr<IPackageStore> packageStore;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
    std::shared_ptr<IPackageUploader> uploader;
    std::shared_ptr<IPackageCreator> packager;
    Version version;
    // Last: dropped first, before the uploader it points into.
    engine::Subscription uploadedSubscription;
};

// One environment's counting system over its two signed stored entries ("ECVS_" + storage names).
struct EventVerificationSetup {
    std::shared_ptr<IRequestFactory> requestFactory;
    std::string countStorageKey;    // "CountsStore" + environment
    std::string packageStorageKey;  // "PackagesStore" + environment
    std::string userId;
    std::string deviceType;  // upper-cased into the packages' platform
    EventCountLogger::Version version;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
    std::shared_ptr<const RuntimeTools::IVantrelDateTime> clock;  // none: the device clock
    PackageCreator::IdSource newPackageId;                         // none: random GUIDs
};

class EventVerificationSystemBuilder {
public:
    static constexpr std::string_view kStoragePrefix = "ECVS_";
    // Loads both stores (dropping entries of more than 30 days) and wires the logger.
    static std::shared_ptr<EventCountLogger> Build(EventVerificationSetup setup);
};

}  // namespace VantrelModules::Analytics::EventVerification
