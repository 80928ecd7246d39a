#pragma once

#include "Trigger/OptionCondition.h"

// The base of the condition classes whose tests are not written yet: they have their options and format
// and resolve what their options name, but they never hold.
template <typename Self> class TPendingCondition : public TOptionCondition<Self>
{
public:
    bool Check(IGameObject* /*target*/) override { return false; }

protected:
    TPendingCondition(std::initializer_list<uint32_t> kinds, const char* format)
        : TOptionCondition<Self>(kinds, format)
    {
    }
};
