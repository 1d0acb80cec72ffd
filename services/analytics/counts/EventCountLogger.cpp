#include "services/analytics/counts/EventCountLogger.h"

#include "runtime/config/identity/InstallId.h"
#include "runtime/prefs/SignedPrefString.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace VantrelModules::Analytics::EventVerification {

EventCountLogger::EventCountLogger(std::shared_ptr<IEventCountStore> countStore, std::shared_ptr<IPackageUploader> uploader,
                                   std::shared_ptr<IPackageCreator> packager, std::shared_ptr<IPackageStore> packageStore,
                                   std::shared_ptr<InstallIdentification::IInstallId> installId, Version version)
    : countStore(std::move(countStore)),
      packageStore(std::move(packageStore)),
      installId(std::move(installId)),
      uploader(std::move(uploader)),
      packager(std::move(packager)),
      version(std::move(version)) {
    if (!this->countStore || !this->packageStore || !this->installId || !this->uploader || !this->packager)
        throw std::invalid_argument("EventCountLogger needs its stores, uploader, packager and install id");
    // The logger owns the uploader, so `this` outlives every delivery.
    uploadedSubscription = this->uploader->PackageUploaded().Subscribe([this](const PackagePtr& package) { UploaderOnPackageUploaded(package); });
}

template <class Steps>
void EventCountLogger::WithSavesHeld(Steps&& steps) {
    countStore->HoldSaves();
    packageStore->HoldSaves();
    // Both holds end however the steps or the writes fail (a store left held would never store
    // again); the first failure propagates. The package table is written first: a kill between
    // the two writes, or a failed package write, leaves packed counts stored twice, never nowhere.
    std::exception_ptr failure;
    try {
        steps();
    } catch (...) {
        failure = std::current_exception();
    }
    bool packagesStored = true;
    try {
        packageStore->ReleaseSaves();
    } catch (...) {
        packagesStored = false;
        if (!failure) failure = std::current_exception();
    }
    try {
        // Counts that went into packages whose write failed stay in the stored count table.
        if (packagesStored) {
            countStore->ReleaseSaves();
        } else {
            countStore->DropHeldSaves();
        }
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
}

void EventCountLogger::LogEvent(const std::optional<std::string>& schemaHash, const std::string& eventName, double unixTimestamp) {
    const double seconds = std::isfinite(unixTimestamp) ? std::trunc(unixTimestamp) : 0.0;
    EventStorageKeys keys;
    keys.EventSchemaHash = schemaHash.value_or(std::string());
    keys.EventName = eventName;
    keys.VersionCode = version.code;
    keys.VersionName = version.name;
    // Clamped to the years a date text can hold, so no conversion overflows.
    keys.Date = StorageDate::FromUnixTimeStamp(static_cast<std::int64_t>(std::fmax(-62135596800.0, std::fmin(seconds, 253402300799.0))));
    WithSavesHeld([&] {
        countStore->Add(keys);
        if (uploader->IsUploading()) return;
        if (packageStore->IsEmpty()) {
            PackageEventsAndStartUpload();
        } else {
            UploadStoredPackages();
        }
    });
}

void EventCountLogger::PackageEventsAndStartUpload() {
    packageStore->Add(packager->Create(countStore->GetEvents()));
    countStore->Clear();
    UploadStoredPackages();
}

void EventCountLogger::UploadStoredPackages() {
    if (installId->IsSet()) uploader->UpLoadPackages(packageStore->GetPackages());
}

void EventCountLogger::UploaderOnPackageUploaded(const PackagePtr& package) {
    WithSavesHeld([&] {
        packageStore->Remove(package);
        if (packageStore->IsEmpty() && !countStore->IsEmpty()) PackageEventsAndStartUpload();
    });
}

std::shared_ptr<EventCountLogger> EventVerificationSystemBuilder::Build(EventVerificationSetup setup) {
    auto storageDate = std::make_shared<StorageDate>(setup.clock);
    auto cacheControl = std::make_shared<CacheControl>(storageDate, CacheControl::kMaxAgeInDays);
    const std::string prefix(kStoragePrefix);
    auto countStore = std::make_shared<EventCountStore>(std::make_shared<VantrelPrefs::SignedPrefString>(prefix, setup.countStorageKey), cacheControl);
    auto packageStore = std::make_shared<PackageStore>(std::make_shared<VantrelPrefs::SignedPrefString>(prefix, setup.packageStorageKey), cacheControl);
    auto metaData = std::make_shared<PackageMetaData>(setup.userId, setup.deviceType);
    auto packager = std::make_shared<PackageCreator>(metaData, std::move(setup.newPackageId));
    auto uploader = std::make_shared<PackageUploader>(std::move(setup.requestFactory));
    return std::make_shared<EventCountLogger>(countStore, uploader, packager, packageStore, std::move(setup.installId), std::move(setup.version));
}

}  // namespace VantrelModules::Analytics::EventVerification
