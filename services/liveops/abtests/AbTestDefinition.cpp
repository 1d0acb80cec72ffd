/*
 * Derives a test type's id as the SHA-256 hex of its version, display name and definition text.
 */
#include "services/liveops/abtests/AbTestDefinition.h"

#include "engine/encoding/Hashes.h"

namespace VantrelModules::AbTesting {

std::string ComputeAbTestTypeId(std::int32_t version, std::string_view displayName, std::string_view definitionText) {
    // Order and exact text both matter: any change to how these are joined changes the resulting
    // ids.
    std::string text = std::to_string(version);
    text += displayName;
    text += definitionText;
    return engine::Hashes::Sha256Hex(text);
}

}  // namespace VantrelModules::AbTesting
