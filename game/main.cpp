// ZAVRONIS: the engine's entry point hands over to the game here.
#include "engine/platform/ProgramEntry.h"
#include "game/flow/GameEntry.h"

int ov::programEntry(int, char**) {
    return runZavronis();
}
