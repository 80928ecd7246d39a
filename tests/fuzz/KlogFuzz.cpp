// Any bytes as a binary log: decoded, then every record formatted as text.

#include "FuzzMemoryBound.h"
#include "KlogArguments.h"
#include "KlogDecoder.h"
#include "KlogStream.h"
#include "KlogText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <variant>

namespace
{

// Keeps the text from being optimised away.
volatile size_t g_Sink = 0;

void Fail(const char* what)
{
    std::fprintf(stderr, "klog_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const std::span<const uint8_t> bytes(data, size);
    klog::Stream stream;
    const klog::DecodeResult result = klog::Decode(bytes, stream);
    if (!result.readHeader && (result.complete || !stream.entries.empty()))
    {
        Fail("an input without a header gave records");
    }
    if (result.complete && !result.error.empty())
    {
        Fail("a complete decoding reports an error");
    }
    if (!result.complete && result.error.empty())
    {
        Fail("an incomplete decoding reports no error");
    }

    size_t length = klog::ToText(stream).size();
    // Each format again, with no arguments and with the whole input as its arguments.
    for (const klog::Entry& entry : stream.entries)
    {
        if (const auto* const definition = std::get_if<klog::MessageDefinition>(&entry))
        {
            length += klog::FormatMessage(definition->format, {}).size();
            length += klog::FormatMessage(definition->format, bytes).size();
        }
    }
    g_Sink = g_Sink + length;
    return 0;
}
