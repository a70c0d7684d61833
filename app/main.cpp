// The game's entry point: parse the command line, then hand over to the driver.

#include <string>
#include <vector>

#include "app/GameDriver.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return game::GameDriver::Main(args);
}
