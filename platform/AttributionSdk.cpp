// The run's attribution SDK.
#include "platform/AttributionSdk.h"

#include "engine/scene/Engine.h"

namespace platform {

namespace {

// The run state holds this slot rather than the SDK itself, so the shared pointer handed out can
// outlast it.
struct AttributionSdkSlot {
    std::shared_ptr<FakeAttributionSdk> sdk = std::make_shared<FakeAttributionSdk>();
};

}  // namespace

std::shared_ptr<FakeAttributionSdk> AttributionSdk::Current() { return engine::Engine::Current().RunState<AttributionSdkSlot>().sdk; }

}  // namespace platform
