#pragma once

#include "Core/GameVariable.h"
#include "Trigger/OptionResolution.h"
#include "Trigger/TriggerDescription.h"
#include "Trigger/TriggerEffect.h"

#include <initializer_list>
#include <vector>

// The base of the effect classes whose actions are not written yet: they have their options and format,
// resolve what their options name and answer the networking questions, but executing them does
// nothing. Networked says whether a trigger holding one must fire in step on every computer.
template <typename Self, bool Networked = false> class TPendingEffect : public IEffect
{
public:
    IEffect* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
    void Prepare() override { m_Resolved.Resolve(m_Game, m_Options); }
    void Execute(IGameObject* /*target*/) override {}
    bool NeedsNetworking() const override { return Networked; }

    // What option i resolved to; nothing before Prepare.
    const SResolvedOption& GetResolved(size_t i) const { return m_Resolved.At(i); }
    IGameObject* GetResolvedObject(size_t i) const { return m_Resolved.At(i).object.Get(); }
    // Null for a constant, as for every option that names no variable.
    SVariable* GetResolvedVariable(size_t i) const { return m_Resolved.At(i).variable; }

protected:
    TPendingEffect(std::initializer_list<uint32_t> kinds, const char* format)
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

// An effect that writes the variable of option Written: its trigger is networked exactly when that variable
// is, and rather than reporting what it reads it marks the variable it writes networked.
template <typename Self, size_t Written> class TVariableWriterEffect : public TPendingEffect<Self>
{
public:
    bool NeedsNetworking() const override
    {
        const SVariable* const written = this->GetResolvedVariable(Written);
        return written != nullptr && written->m_Networked;
    }
    void CollectVariables(std::vector<SVariable*>& /*variables*/) override
    {
        if (SVariable* const written = this->GetResolvedVariable(Written))
        {
            written->m_Networked = true;
        }
    }

protected:
    using TPendingEffect<Self>::TPendingEffect;
};
