/*
 * Hands argc and argv to RunRaylith and returns its exit code.
 */
#include "raylith/app/startup.h"

int main(int argc, char** argv) { return raylith::app::RunRaylith(argc, argv); }
