// BootstrapException and its input: the composers that failed to build and what they lack.
#pragma once

#include <stdexcept>
#include <vector>

#include "core/bootstrap/ComposerUtilities.h"

namespace VantrelModules::Bootstrapping {

struct ComposerInfo {
    TypeRef ComposerType = nullptr;
    std::vector<TypeRef> MissingArguments; // parameter order; repeats kept
};

struct BootFailedData {
    std::vector<ComposerInfo> ComposerInfos;
};

// Raised when composition gives up; the message names only the root causes and is made
// once, here.
class BootstrapException : public std::runtime_error {
public:
    explicit BootstrapException(std::vector<ComposerInfo> missingComposers);
    const BootFailedData& FailedData() const { return data_; }

private:
    BootFailedData data_;
};

// Keeps only the arguments that no failed composer would provide under exactly their
// type; composers left with nothing are dropped.
class MissingObjectsFinder {
public:
    std::vector<ComposerInfo> GetMissingObjects(const BootFailedData& data) const;
};

class BootstrapExceptionMessageGenerator {
public:
    std::string GenerateMessage(const BootFailedData& data) const;
    static std::vector<TypeRef> GetMissingArguments(const std::vector<ComposerInfo>& composerInfos);
};

} // namespace VantrelModules::Bootstrapping
