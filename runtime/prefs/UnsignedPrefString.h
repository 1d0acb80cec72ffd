// A plain stored text under the name domain + key.
#pragma once

#include "runtime/prefs/ILocalStorageString.h"

namespace VantrelModules::VantrelPrefs {

class UnsignedPrefString : public ILocalStorageString {
public:
    UnsignedPrefString(const std::string& domainNamespace, const std::string& key,
                       FlushPolicy flushPolicy = FlushPolicy::Deferred);

    void Save(const std::string& data) override;
    std::string Load() override;
    bool Exists() override;
    void Delete() override;

    const std::string& Name() const { return key; }

private:
    std::string key;
    FlushPolicy flushPolicy;
};

}  // namespace VantrelModules::VantrelPrefs
