/*
 * Maps class names to window procedures in one process-wide table that window creation searches. A
 * class cannot be removed while a live window still uses its name.
 */
#include "platform/window/WindowClass.h"

#include "WindowClassRegistry.h"
#include "WindowRegistry.h"

#include <map>

namespace platform
{

namespace
{
std::map<std::u16string, WindowProcedure>& WindowClasses()
{
    static std::map<std::u16string, WindowProcedure> classes;
    return classes;
}
} // namespace

bool RegisterWindowClass(const std::u16string& name, WindowProcedure procedure)
{
    // A name already taken keeps its first procedure: emplace then inserts nothing and the result
    // is false.
    return procedure != nullptr && WindowClasses().emplace(name, procedure).second;
}

bool UnregisterWindowClass(const std::u16string& name)
{
    if (AnyWindowOfClass(name))
    {
        return false;
    }
    return WindowClasses().erase(name) == 1;
}

WindowProcedure FindWindowClassProcedure(const std::u16string& className)
{
    const auto found = WindowClasses().find(className);
    return found == WindowClasses().end() ? nullptr : found->second;
}

} // namespace platform
