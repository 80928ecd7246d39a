#pragma once

#include "Graphics/RenderOption.h"

#include <cstdint>
#include <vector>

namespace Corvath
{

// An ordered list of render options that its owner (a material pass, a textured control) applies before it
// draws; the device setters skip what is already set, so only changed values reach the device. The set owns
// its options and hands them back to the option pools when it goes. Main thread only.
class CRenderOptionSet
{
public:
    CRenderOptionSet() = default;
    CRenderOptionSet(const CRenderOptionSet&) = delete;
    CRenderOptionSet& operator=(const CRenderOptionSet&) = delete;
    // Every option back to its default and into the pools.
    ~CRenderOptionSet();

    // The first option with this id and index 0. When there is none and create is set, a new one from the
    // option factory is appended, but only while the graphics object exists; otherwise null.
    IRenderOption* GetOption(int32_t id, bool create);
    // The same, typed by the option's class: for example GetOption<CROTexture>(true).
    template <typename Option> Option* GetOption(bool create)
    {
        // An id always belongs to one class.
        return static_cast<Option*>(GetOption(Option::kId, create));
    }

    // Appends an option the set then owns; null is ignored.
    void Add(IRenderOption* option);
    // Every option, in list order.
    void Apply() const;

    const std::vector<IRenderOption*>& GetOptions() const { return m_Options; }

private:
    std::vector<IRenderOption*> m_Options;
};

} // namespace Corvath
