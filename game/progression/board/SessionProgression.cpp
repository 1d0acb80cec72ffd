// The adapter is header-only; this unit gives its library a body.
#include "game/progression/board/SessionProgression.h"
