#pragma once

#include <cstdint>

namespace Corvath
{

class IRenderOption;

// The option factory: an option of the id's class, null for ids outside 0..69 or when out of memory. An
// option recycled at index 0 is handed back as it was pooled (reset to its default); otherwise a new one with
// the class's initial value, index 0 and word 0.
IRenderOption* CreateRenderOption(int32_t id);
// Takes an option whose owner is done with it: reset to its default and kept for the factory.
void RecycleRenderOption(IRenderOption* option);
// Deletes every pooled render option; the graphics device's Shutdown calls it.
void FreeRenderOptionPools();

} // namespace Corvath
