/*
 * Gives the program two relative paths as defaults, each replaceable by a macro defined when this
 * is compiled.
 */
#include "apps/Commands.h"

#ifndef BUBBLES_DATA_DIR
#define BUBBLES_DATA_DIR "data"
#endif

#ifndef SEASON_PASS_BUNDLE
#define SEASON_PASS_BUNDLE "bundles/season_pass.bundle"
#endif

namespace apps {

const char* ShippedDataDir() { return BUBBLES_DATA_DIR; }
const char* SeasonPassBundleFile() { return SEASON_PASS_BUNDLE; }

}  // namespace apps
