// Ekimae: run the platforms of a railway station.
#include <string>
#include <vector>

#include "app/GameHooks.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    installGameHooks();
    return runProgram(std::vector<std::string>(argv + 1, argv + argc));
}
