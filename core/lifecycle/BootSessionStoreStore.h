// The boot-session record kept in a signed stored preference, loaded once and saved on every change.
#pragma once

#include <memory>

#include "core/lifecycle/IBootSessionStore.h"
#include "core/lifecycle/SessionDto.h"
#include "runtime/prefs/ILocalStorageObject.h"

namespace VantrelModules::ApplicationLifeCycle {

class BootSessionStoreStore : public IBootSessionStore {
public:
    using SessionStorage = VantrelPrefs::ILocalStorageObject<Configuration::Recovery::SessionDto>;

    // Loads the record; a missing, tampered or unreadable one reads as a fresh record.
    explicit BootSessionStoreStore(std::shared_ptr<SessionStorage> localStorageObject);

    void SetBootCompleted() override;
    void TransferSession() override;
    bool DidCompleteBootstrappingPreviousSession() override;
    bool HadPreviousSession() override { return hadRecord; }

    const Configuration::Recovery::SessionDto& Session() const { return sessionDto; }

private:
    std::shared_ptr<SessionStorage> localStorageObject;
    // Read before the first save of this run creates the record.
    bool hadRecord = false;
    Configuration::Recovery::SessionDto sessionDto;
};

}  // namespace VantrelModules::ApplicationLifeCycle
