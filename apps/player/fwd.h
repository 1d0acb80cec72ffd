// What the scripted player's parts name of the game without their headers: the boot they read
// their services from, the views they tap, the flows they wait on and the listener they share.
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
