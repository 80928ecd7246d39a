#include "Toolbox/Panic.h"

#include "Toolbox/Log.h"

#include <cstdlib>

namespace Corvath
{

void Panic(int line, const char* sourcePath, const char* expression, const char* description)
{
    Log2Write(LOG_FATAL, LogMessageId(0, __LINE__), "Source/Toolbox/Panic", "Panic occurred at %s:%d", sourcePath, line);
    Log2Write(LOG_FATAL, LogMessageId(0, __LINE__), "Source/Toolbox/Panic", "Expr = '%s', Desc = '%s'",
              expression ? expression : "", description ? description : "");
    std::abort();
}

} // namespace Corvath
