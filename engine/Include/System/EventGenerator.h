#pragma once

#include "System/Event.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Corvath
{

// The event lists of an object that raises events: for each (type, sub-code) the callbacks registered for it,
// each with the user pointer given at registration. Callback is a plain function pointer taking the sender,
// the SEvent, any parameters of the event and, last, the user pointer. A callback that returns bool returns
// true when it consumed the event; one that returns nothing cannot stop the others.
template <typename Callback> class CEventGenerator
{
public:
    // A null callback is ignored. The same pair may be added twice, and then runs twice.
    void AddHandler(uint32_t type, uint32_t subCode, Callback callback, void* user)
    {
        if (callback == nullptr)
        {
            return;
        }
        auto entry = FindEntry(type, subCode);
        if (entry == m_Entries.end())
        {
            entry = m_Entries.insert(entry, SEntry{type, subCode, {}});
        }
        entry->m_Handlers.push_back(SHandler{callback, user});
    }

    // Removes the oldest pair of that event whose callback matches; the user pointer is not compared.
    void RemoveHandler(uint32_t type, uint32_t subCode, Callback callback)
    {
        const auto entry = FindEntry(type, subCode);
        if (entry == m_Entries.end())
        {
            return;
        }
        std::vector<SHandler>& handlers = entry->m_Handlers;
        const auto found =
            std::find_if(handlers.begin(), handlers.end(),
                         [callback](const SHandler& handler) { return handler.m_Callback == callback; });
        if (found == handlers.end())
        {
            return;
        }
        handlers.erase(found);
        if (handlers.empty())
        {
            m_Entries.erase(entry);
        }
    }

protected:
    CEventGenerator() = default;
    ~CEventGenerator() = default;

    // Drops every handler of every event.
    void RemoveAllHandlers() { m_Entries.clear(); }

    // Calls the event's callbacks newest first with (sender, event, parameters..., user pointer), until one
    // returns true; the result says whether one did. The callbacks are those registered when the event was
    // raised: a callback may add or remove handlers, and one that destroys the sender must return true.
    template <typename Sender, typename... Parameters>
    bool RaiseEvent(Sender* sender, SEvent event, Parameters... parameters)
    {
        const auto entry = FindEntry(event.m_Type, event.m_SubCode);
        if (entry == m_Entries.end())
        {
            return false;
        }
        const std::vector<SHandler> handlers = entry->m_Handlers;
        for (auto handler = handlers.rbegin(); handler != handlers.rend(); ++handler)
        {
            if constexpr (std::is_void_v<
                              std::invoke_result_t<Callback, Sender*, SEvent, Parameters..., void*>>)
            {
                handler->m_Callback(sender, event, parameters..., handler->m_User);
            }
            else if (handler->m_Callback(sender, event, parameters..., handler->m_User))
            {
                return true;
            }
        }
        return false;
    }

private:
    struct SHandler
    {
        Callback m_Callback;
        void* m_User;
    };

    // At most one entry per (type, sub-code); handlers in the order they were added.
    struct SEntry
    {
        uint32_t m_Type;
        uint32_t m_SubCode;
        std::vector<SHandler> m_Handlers;
    };

    typename std::vector<SEntry>::iterator FindEntry(uint32_t type, uint32_t subCode)
    {
        return std::find_if(m_Entries.begin(), m_Entries.end(),
                            [type, subCode](const SEntry& entry)
                            { return entry.m_Type == type && entry.m_SubCode == subCode; });
    }

    std::vector<SEntry> m_Entries;
};

} // namespace Corvath
