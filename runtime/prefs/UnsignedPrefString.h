// A plain stored text under the name domain + key.
#pragma once

#include "runtime/prefs/PrefStringBase.h"

namespace VantrelModules::VantrelPrefs {

class UnsignedPrefString : public PrefStringBase {
public:
    UnsignedPrefString(const std::string& domainNamespace, const std::string& key,
                       FlushPolicy flushPolicy = FlushPolicy::Deferred)
        : PrefStringBase(domainNamespace, key, flushPolicy) {}

    void Save(const std::string& data) override;
    std::string Load() override;
};

}  // namespace VantrelModules::VantrelPrefs
