// What the signed and the plain text stores share: the joined name, existence, deletion and the flush request.
#pragma once

#include "runtime/prefs/ILocalStorageString.h"

namespace VantrelModules::VantrelPrefs {

class PrefStringBase : public ILocalStorageString {
public:
    bool Exists() override;
    void Delete() override;

    const std::string& Name() const { return key; }

protected:
    // The name is domainNamespace + key, joined with nothing between them.
    PrefStringBase(const std::string& domainNamespace, const std::string& key, FlushPolicy flushPolicy)
        : key(domainNamespace + key), flushPolicy(flushPolicy) {}

    void RequestFlush() const { VantrelPrefs::RequestFlush(flushPolicy); }

    std::string key;
    FlushPolicy flushPolicy;
};

}  // namespace VantrelModules::VantrelPrefs
