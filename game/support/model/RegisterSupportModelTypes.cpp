/*
 * Passes the registry to the static Describe of each listed type; a type keeps its own mapping,
 * and a new one takes part only once it is added here.
 */
#include "game/support/model/RegisterSupportModelTypes.h"

#include "core/reflection/Registry.h"
#include "game/support/model/SupportRecords.h"
#include "game/support/model/SupportUser.h"

namespace VantrelModules::UserSupport {

void RegisterSupportModelTypes(core::reflection::Registry& registry) {
    Attachment::Describe(registry);
    FileAttachment::Describe(registry);
    Backup::Describe(registry);
    Message::Describe(registry);
    UploadedFile::Describe(registry);
    AttachmentData::Describe(registry);
    UserDetails::Describe(registry);
}

}  // namespace VantrelModules::UserSupport
