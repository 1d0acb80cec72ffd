/*
 * Holds one set of services for the whole process: Set replaces it and Current reads it. The
 * helpers look up a font style or a portrait through the set's ports and hand it to the widget,
 * leaving the widget as it was when a port or a lookup gives nothing.
 */
#include "game/tournaments/map/TournamentScreenServices.h"

#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "engine/rendering/TextureResources.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace Fablewick::Tournament {

namespace {
// The static is built on first use, so Set and Current do not depend on the order in which other
// statics are built.
std::shared_ptr<TournamentScreenServices>& Held() {
    static std::shared_ptr<TournamentScreenServices> services;
    return services;
}
}  // namespace

void TournamentScreenServices::Set(std::shared_ptr<TournamentScreenServices> services) { Held() = std::move(services); }

const TournamentScreenServices& TournamentScreenServices::Current() {
    // Callers can test single ports without asking whether a set exists. A reference to the held
    // set is not an owner, so do not keep it across a later Set.
    static const TournamentScreenServices empty;
    return Held() ? *Held() : empty;
}

std::shared_ptr<VantrelModules::Tournament::ITournamentCloud> TournamentScreenServices::Cloud() const {
    return tournament ? tournament->Cloud() : nullptr;
}

void TournamentScreenServices::ApplyFontStyle(OmbrelUI::UILabel* label, const std::string& styleName) const {
    if (!label || styleName.empty() || !fontStyle) return;
    if (auto style = fontStyle(styleName)) label->SetFontStyle(std::move(style));
}

void TournamentScreenServices::ShowPortraitOf(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget* widget,
                                              const std::string& deviceId) const {
    if (!widget || !setup) return;
    const auto path = setup->GetRandomPortrait(VantrelModules::PuzzleCloud::StableTextHash(deviceId));
    if (!path) return;
    if (auto texture = engine::TextureResources::Load(*path)) widget->ShowTexture(std::move(texture));
}

}  // namespace Fablewick::Tournament
