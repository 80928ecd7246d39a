#include "Vandek/GameLogDefinitions.h"

#include "Toolbox/Log2.h"

namespace
{
// Each entry: kind and name, colour, items; the literal's own NUL closes the item list.
const char* const kGameLogDefinitions[] = {
    "G:Network App\0"
    "64ADFF\0"
    "net\0netobjsync\0",
    "S:Network\0"
    "\0"
    "Network App\0",
    nullptr,
};
} // namespace

void RegisterGameLogDefinitions()
{
    Corvath::Log2::Instance().RegisterDefinitions(kGameLogDefinitions);
}
