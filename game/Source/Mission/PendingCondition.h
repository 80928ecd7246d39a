#pragma once

#include "Mission/HeldObject.h"
#include "Mission/OptionResolution.h"
#include "Mission/TriggerCondition.h"
#include "Mission/TriggerDescription.h"

#include <initializer_list>
#include <vector>

// The base of the condition classes whose tests are not written yet: they have their options and format
// and resolve their objects and variables, but they never hold.
template <typename Self> class TPendingCondition : public ICondition
{
public:
    ICondition* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
    void Prepare() override
    {
        m_Objects.clear();
        m_Variables.clear();
        for (const CTriggerOption& option : m_Options)
        {
            m_Objects.push_back(ResolveObject(m_Game, option));
            m_Variables.push_back(FindReadVariable(m_Game, option));
        }
    }
    bool Check(IGameObject* /*target*/) override { return false; }
    void Reset() override {}

    // The object option i resolved to; null before Prepare and for other options.
    IGameObject* GetResolvedObject(size_t i) const
    {
        return i < m_Objects.size() ? m_Objects[i].Get() : nullptr;
    }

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
    std::vector<CHeldObject> m_Objects;
    std::vector<SVariable*> m_Variables;
};
