#include "server/app/command_line.h"

int main(int argc, char** argv) { return selvarinex::server::runCommandLine(argc, argv); }
