#include "apps/Commands.h"

#ifndef BUBBLES_DATA_DIR
#define BUBBLES_DATA_DIR "data"
#endif

namespace apps {

const char* ShippedDataDir() { return BUBBLES_DATA_DIR; }

}  // namespace apps
