// qtpack: creates, lists, extracts, checks and changes packs.

#include "PackTool.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace
{

// Exit code 2 marks a wrong command line, apart from the 1 of a command that failed.
int Usage()
{
    std::fprintf(stderr, "usage: qtpack create <pack> <folder>\n"
                         "       qtpack list <pack>\n"
                         "       qtpack extract <pack> <folder>\n"
                         "       qtpack check <pack>\n"
                         "       qtpack add <pack> <inner path> <file>\n"
                         "       qtpack delete <pack> <inner path>\n");
    return 2;
}

// Prints the problems whatever the result is; only done decides the exit code. A missing last line
// feed is handled by the min, which turns npos into the size: "a\nb" prints "a", then "b", and
// start ends at 4.
int Report(bool done, const std::string& error)
{
    for (size_t start = 0; start < error.size();)
    {
        const size_t end = std::min(error.find('\n', start), error.size());
        std::fprintf(stderr, "qtpack: %s\n", error.substr(start, end - start).c_str());
        start = end + 1;
    }
    return done ? 0 : 1;
}

} // namespace

// Expects the arguments without the program's name. A command matches only with its exact argument
// count, so a known command with too few or too many falls through to the usage text.
int Run(const std::vector<std::string>& args)
{
    if (args.empty())
    {
        return Usage();
    }
    const std::string& command = args[0];
    std::string error;
    if (command == "create" && args.size() == 3)
    {
        // Report takes error by reference and its body runs after the command has returned, so it
        // sees the text the command wrote.
        return Report(PackTool::CreateFromFolder(args[1], args[2], error), error);
    }
    if (command == "list" && args.size() == 2)
    {
        std::vector<PackTool::ListedFile> files;
        const bool listed = PackTool::List(args[1], files, error);
        // Files found before a failure are still printed. They go to stdout and problems to
        // stderr, so a redirected listing holds files only.
        for (const PackTool::ListedFile& file : files)
        {
            std::printf("%12" PRIu64 "  %s\n", file.m_Size, file.m_Path.c_str());
        }
        return Report(listed, error);
    }
    if (command == "extract" && args.size() == 3)
    {
        return Report(PackTool::Extract(args[1], args[2], error), error);
    }
    if (command == "check" && args.size() == 2)
    {
        return Report(PackTool::Check(args[1], error), error);
    }
    if (command == "add" && args.size() == 4)
    {
        return Report(PackTool::Add(args[1], args[2], args[3], error), error);
    }
    if (command == "delete" && args.size() == 3)
    {
        return Report(PackTool::Delete(args[1], args[2], error), error);
    }
    return Usage();
}

int main(int argc, char** argv)
{
    try
    {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    }
    catch (const std::exception& failure)
    {
        // An exception that leaves a command, such as a failed allocation, ends like any failed
        // command: one prefixed message and exit code 1.
        std::fprintf(stderr, "qtpack: %s\n", failure.what());
        return 1;
    }
}
