// Any bytes as the component definitions: the list never holds more components than the reader keeps, and no
// hull or turret more sockets or cannons.

#include "Component/ComponentFile.h"
#include "Component/HullComponent.h"
#include "Component/TurretComponent.h"
#include "FuzzMemoryBound.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{

// Aborting makes a broken rule count as a crash, so the fuzzer keeps the input that caused it.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "component_file_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    // The fuzzer's buffer has no terminating zero, so its length has to travel with the pointer.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ComponentList components;
    // Any result of the load goes unread: the checks below must hold for whatever the list
    // contains, even when the text was bad.
    CComponentFile().LoadText(text, components);
    if (components.size() > CComponentFile::kMaxComponents)
    {
        Fail("more components than the reader keeps");
    }
    for (const auto& component : components)
    {
        // An empty name fails only if the letters "name" occur nowhere in the text. One
        // occurrence, even in another component's section, lets every empty name pass.
        if (component->GetDesc().m_Name.empty() && text.find("name") == std::string_view::npos)
        {
            Fail("a component without a name key");
        }
        if (component->GetDesc().m_Bonuses.size() != kBonusEmpty)
        {
            Fail("a component without its twenty bonus entries");
        }
        // Other kinds of component cast to null and skip the check. The conversion to size_t turns
        // a negative count into a huge one, so it fails as well.
        if (const auto* hull = dynamic_cast<const CHullComponent*>(component.get());
            hull != nullptr && static_cast<size_t>(hull->GetSocketCount()) > CComponentFile::kMaxSockets)
        {
            Fail("more sockets than the reader keeps");
        }
        if (const auto* turret = dynamic_cast<const CTurretComponent*>(component.get());
            turret != nullptr && static_cast<size_t>(turret->GetCannonCount()) > CComponentFile::kMaxCannons)
        {
            Fail("more cannons than the reader keeps");
        }
    }
    return 0;
}
