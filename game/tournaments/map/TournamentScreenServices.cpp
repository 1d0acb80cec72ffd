#include "game/tournaments/map/TournamentScreenServices.h"

#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace Fablewick::Tournament {

namespace {
std::shared_ptr<TournamentScreenServices>& Held() {
    static std::shared_ptr<TournamentScreenServices> services;
    return services;
}
}  // namespace

void TournamentScreenServices::Set(std::shared_ptr<TournamentScreenServices> services) { Held() = std::move(services); }

const TournamentScreenServices& TournamentScreenServices::Current() {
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

}  // namespace Fablewick::Tournament
