// A stored text under the name domain + key, signed against outside edits.
#pragma once

#include "runtime/prefs/PrefStringBase.h"

namespace VantrelModules::VantrelPrefs {

class SignedPrefString : public PrefStringBase {
public:
    SignedPrefString(const std::string& domainNamespace, const std::string& key,
                     FlushPolicy flushPolicy = FlushPolicy::Deferred)
        : PrefStringBase(domainNamespace, key, flushPolicy) {}

    void Save(const std::string& data) override;
    // The empty text when the entry is missing or its signature fails (which deletes it).
    std::string Load() override;
};

}  // namespace VantrelModules::VantrelPrefs
