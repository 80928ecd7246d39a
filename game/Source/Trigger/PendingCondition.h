#pragma once

#include "Trigger/OptionResolution.h"
#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerDescription.h"

#include <initializer_list>

// The base of the condition classes whose tests are not written yet: they have their options and format
// and resolve what their options name, but they never hold.
template <typename Self> class TPendingCondition : public ICondition
{
public:
    ICondition* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
    void Prepare() override { m_Resolved.Resolve(m_Game, m_Options); }
    bool Check(IGameObject* /*target*/) override { return false; }
    void Reset() override {}

    // What option i resolved to; nothing before Prepare.
    const SResolvedOption& GetResolved(size_t i) const { return m_Resolved.At(i); }
    IGameObject* GetResolvedObject(size_t i) const { return m_Resolved.At(i).object.Get(); }

protected:
    TPendingCondition(std::initializer_list<uint32_t> kinds, const char* format)
    {
        for (const uint32_t kind : kinds)
        {
            m_Options.emplace_back(kind);
        }
        m_Format = PlaceFormat(format);
    }

private:
    CResolvedOptions m_Resolved;
};
