#pragma once

// Starts this test program again, as a child that finds its role in one more environment variable.

#include <spawn.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// variable is "NAME=value"; arguments follow the program's path. The child's process id, -1 when it
// could not start.
inline pid_t SpawnSelf(const std::string& variable, std::vector<std::string> arguments = {})
{
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        environment.push_back(*entry);
    }
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments)
    {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    return posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environment.data()) == 0
               ? child
               : -1;
}
