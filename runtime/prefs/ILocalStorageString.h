// One stored text under a fixed name.
#pragma once

#include <string>

namespace VantrelModules::VantrelPrefs {

class ILocalStorageString {
public:
    virtual ~ILocalStorageString() = default;
    virtual void Save(const std::string& data) = 0;
    virtual std::string Load() = 0;
    // Whether an entry is stored; a signed entry is not checked here.
    virtual bool Exists() = 0;
    virtual void Delete() = 0;
};

// When a store's changes reach the disk.
enum class FlushPolicy {
    Deferred,   // a deferred write is requested (batched by the preference store)
    Immediate,  // written before Save or Delete returns, for records that must survive a crash
};

// Asks the preference store for the write the policy names.
void RequestFlush(FlushPolicy policy);

}  // namespace VantrelModules::VantrelPrefs
