// The game's entry point: parse the command line, then hand over to the driver.

#include "app/GameDriver.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return game::GameDriver::Main(args);
}
