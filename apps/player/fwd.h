// What the map's side plays (AchievementsPlay.h, SignInPlay.h, ...) name of the game without
// needing its headers.
#pragma once

namespace Fablewick {
class Boot;
}
namespace OmbrelUI {
class IUIView;
}
namespace screens {
class IFlowStack;
}
namespace VantrelModules::SagaCore {
class MainMapFlow;
}

namespace apps::player {
class MapPlayerListener;
}
