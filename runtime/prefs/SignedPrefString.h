// A stored text under the name domain + key, signed against outside edits.
#pragma once

#include "runtime/prefs/ILocalStorageString.h"

namespace VantrelModules::VantrelPrefs {

class SignedPrefString : public ILocalStorageString {
public:
    // The name is domainNamespace + key, joined with nothing between them.
    SignedPrefString(const std::string& domainNamespace, const std::string& key,
                     FlushPolicy flushPolicy = FlushPolicy::Deferred);

    void Save(const std::string& data) override;
    // The empty text when the entry is missing or its signature fails (which deletes it).
    std::string Load() override;
    bool Exists() override;
    void Delete() override;

    const std::string& Name() const { return key; }

private:
    std::string key;
    FlushPolicy flushPolicy;
};

}  // namespace VantrelModules::VantrelPrefs
