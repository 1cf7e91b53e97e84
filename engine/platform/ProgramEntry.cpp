/*
 * Hands the arguments to ov::programEntry; WinMain takes them from the C runtime's __argc and
 * __argv.
 */
#include "engine/platform/ProgramEntry.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return ov::programEntry(__argc, __argv);
}

#else

int main(int argc, char** argv) {
    return ov::programEntry(argc, argv);
}

#endif
