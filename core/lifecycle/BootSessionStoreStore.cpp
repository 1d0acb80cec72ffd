// The boot-session record kept in a signed stored preference, loaded once and saved on every change.
#include "core/lifecycle/BootSessionStoreStore.h"

namespace VantrelModules::ApplicationLifeCycle {

BootSessionStoreStore::BootSessionStoreStore(std::shared_ptr<SessionStorage> localStorageObject)
    : localStorageObject(std::move(localStorageObject)),
      hadRecord(this->localStorageObject->Exists()),
      sessionDto(this->localStorageObject->Load()) {}

void BootSessionStoreStore::SetBootCompleted() {
    sessionDto.CurrentSessionCompletedBoot = true;
    localStorageObject->Save(sessionDto);
}

void BootSessionStoreStore::TransferSession() {
    sessionDto.LastSessionCompletedBoot = sessionDto.CurrentSessionCompletedBoot;
    sessionDto.CurrentSessionCompletedBoot = false;
    localStorageObject->Save(sessionDto);
}

bool BootSessionStoreStore::DidCompleteBootstrappingPreviousSession() { return sessionDto.LastSessionCompletedBoot; }

}  // namespace VantrelModules::ApplicationLifeCycle
