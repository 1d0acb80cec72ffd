#include "game/boot/liveevents/SongTestBoot.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/audio/band/MultiTrack.h"
#include "game/audio/band/SingingBand.h"
#include "game/story/decorations/DecorationFields.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"

namespace Fablewick::Band {

void SongTestBoot::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "band", &SongTestBoot::bandPath);
    registry.RegisterField(className, "startWithTrack", &SongTestBoot::startWithTrack);
    registry.RegisterField(className, "lineup", [](engine::Component& target, const engine::AssetValue& value) {
        auto* boot = dynamic_cast<SongTestBoot*>(&target);
        auto ids = story::TextsFromAsset(value);
        if (!boot || !ids) return false;
        boot->lineup = std::move(*ids);
        return true;
    });
}

band::SingingBand* SongTestBoot::FindBand() {
    if (band::SingingBand* b = band.Get()) return b;
    engine::Transform* t = story::FindRelative(transform(), bandPath);
    if (!t) return nullptr;
    band::SingingBand* found = t->gameObject()->GetComponent<band::SingingBand>();
    if (!found)
        if (auto* host = t->gameObject()->GetComponent<OmbrelUI::InstantiatorBase>())
            if (engine::GameObject* instance = host->GetInstance()) found = instance->GetComponent<band::SingingBand>();
    band = found;
    return found;
}

void SongTestBoot::BootCompleted() {
    Note("boot result: the song test");
    Fibers::FiberCtrl::Pool().Run(StartBand(), false);
}

Fibers::Coroutine SongTestBoot::StartBand() {
    engine::Ref<SongTestBoot> self(this);
    co_yield Fibers::Wait(kDelay);
    if (!self) co_return;
    band::SingingBand* b = FindBand();
    if (!b) co_return;
    b->ConfigureSingers(false, lineup);
    if (startWithTrack.empty()) co_return;
    if (std::shared_ptr<band::MultiTrack> song = band::LoadMultiTrack(startWithTrack)) {
        b->SetMultiTrack(song);
        b->StartSinging(true);
    }
}

}  // namespace Fablewick::Band
