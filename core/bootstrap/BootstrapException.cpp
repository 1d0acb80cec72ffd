// Root-cause filtering and the text of the composition failure.
#include "core/bootstrap/BootstrapException.h"

#include <algorithm>

namespace VantrelModules::Bootstrapping {

namespace {
std::vector<TypeRef> ProvidedByFailedComposers(const BootFailedData& data) {
    std::vector<TypeRef> provided;
    for (const auto& info : data.ComposerInfos) {
        auto offered = ComposerUtilities::GetOfferedMemberTypes(ComposerUtilities::GetContainerType(info.ComposerType));
        provided.insert(provided.end(), offered.begin(), offered.end());
    }
    return provided;
}
} // namespace

std::vector<ComposerInfo> MissingObjectsFinder::GetMissingObjects(const BootFailedData& data) const {
    std::vector<TypeRef> provided = ProvidedByFailedComposers(data);
    std::vector<ComposerInfo> rootCauses;
    for (const auto& info : data.ComposerInfos) {
        ComposerInfo filtered{info.ComposerType, {}};
        for (TypeRef argument : info.MissingArguments) {
            if (std::find(provided.begin(), provided.end(), argument) == provided.end()) {
                filtered.MissingArguments.push_back(argument);
            }
        }
        if (!filtered.MissingArguments.empty()) rootCauses.push_back(std::move(filtered));
    }
    return rootCauses;
}

std::vector<TypeRef> BootstrapExceptionMessageGenerator::GetMissingArguments(
    const std::vector<ComposerInfo>& composerInfos) {
    std::vector<TypeRef> arguments;
    for (const auto& info : composerInfos) {
        arguments.insert(arguments.end(), info.MissingArguments.begin(), info.MissingArguments.end());
    }
    return arguments;
}

std::string BootstrapExceptionMessageGenerator::GenerateMessage(const BootFailedData& data) const {
    std::vector<ComposerInfo> rootCauses = MissingObjectsFinder().GetMissingObjects(data);
    std::string message =
        "Failed booting. The following objects was not provided by any booted composer, nor provided as "
        "initialization objects:\n";
    for (TypeRef argument : GetMissingArguments(rootCauses)) message += "\t" + argument->fullName + "\n";
    message += "The following composers failed booting due to these missing objects:\n";
    for (const auto& info : rootCauses) {
        message += "\t" + info.ComposerType->fullName + ", missing parameters:\n";
        for (TypeRef argument : info.MissingArguments) message += "\t\t" + argument->fullName + "\n";
    }
    return message;
}

// The base is made first, from a copy; the data then takes the original.
BootstrapException::BootstrapException(std::vector<ComposerInfo> missingComposers)
    : std::runtime_error(BootstrapExceptionMessageGenerator().GenerateMessage(BootFailedData{missingComposers})),
      data_{std::move(missingComposers)} {}

} // namespace VantrelModules::Bootstrapping
