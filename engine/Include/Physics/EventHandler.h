#pragma once

#include <set>

namespace Corvath
{

// A receiver of one kind of event; game objects implement it.
template <typename Event> class CEventHandler
{
public:
    virtual ~CEventHandler() = default;
    virtual void OnEvent(const Event& event) = 0;
};

// A source of one kind of event. Its handlers are called in the order of their addresses, each once per
// event however often it was added. Handlers must not add or remove handlers while they are being called.
template <typename Event> class COldEventGenerator
{
public:
    virtual ~COldEventGenerator() = default;

    void AddHandler(CEventHandler<Event>* handler) { m_Handlers.insert(handler); }
    void RemoveHandler(CEventHandler<Event>* handler) { m_Handlers.erase(handler); }
    bool HasHandlers() const { return !m_Handlers.empty(); }

protected:
    void SendEvent(const Event& event) const
    {
        for (CEventHandler<Event>* const handler : m_Handlers)
        {
            handler->OnEvent(event);
        }
    }

private:
    std::set<CEventHandler<Event>*> m_Handlers;
};

} // namespace Corvath
