/*
 * Starts the game and hands its exit code to the system.
 */
#include "Vandek/Application.h"

int main()
{
    return RunQuarnTessel();
}
