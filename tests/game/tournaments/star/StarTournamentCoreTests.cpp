#include "tests/game/tournaments/star/StarTournamentFakes.h"
