/*
 * Adds the prerequisites and URL caching types to the reflection registry in one call: the two
 * interfaces first, then what the systems, their builders and the URL caching events describe
 * about themselves.
 */
#include "services/content/RegisterContentTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "services/content/prerequisites/PrerequisitesSystem.h"
#include "services/content/urlcache/UrlCaching.h"

namespace VantrelModules::Content {

void RegisterContentTypes(core::reflection::Registry& registry) {
    registry.Interface<Prerequisites::IPrerequisites>();
    registry.Interface<UrlCaching::IUrlCacherFactory>();
    Prerequisites::PrerequisitesSystem::Describe(registry);
    Prerequisites::PrerequisitesSystemBuilder::Describe(registry);
    UrlCaching::UrlCachingSystem::Describe(registry);
    UrlCaching::UrlCachingSystemBuilder::Describe(registry);
    UrlCaching::DescribeUrlCachingEvents(registry);
}

}  // namespace VantrelModules::Content
