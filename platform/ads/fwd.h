// The ad SDK stand-ins' types, declared once for headers that only pass them on.
#pragma once

namespace platform::ads {
struct AdInfo;
struct AdError;
struct RewardPlacement;
struct ImpressionData;
struct AdQualityConfig;
struct AdKindScript;
struct MediationScript;
class MediationSdk;
struct FormError;
struct ConsentRequestParameters;
struct ConsentScript;
class ConsentForm;
class ConsentFormSdk;
}  // namespace platform::ads
