/*
 * Holds the one process-wide receiver of text events; null means there is none.
 */
#include "System/TextEventSink.h"

namespace Corvath
{

namespace
{
ITextEventSink* g_TextEventSink = nullptr;
} // namespace

void SetTextEventSink(ITextEventSink* sink)
{
    g_TextEventSink = sink;
}

ITextEventSink* GetTextEventSink()
{
    return g_TextEventSink;
}

} // namespace Corvath
