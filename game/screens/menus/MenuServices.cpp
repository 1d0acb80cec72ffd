// The menus' services.
#include "game/screens/menus/MenuServices.h"

namespace menus {

MenuServices& MenuServices::Current() {
    static MenuServices services;
    return services;
}

}  // namespace menus
