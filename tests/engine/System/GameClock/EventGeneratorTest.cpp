/*
 * Exercises the event generator through two small senders, one whose handlers return whether they
 * consumed the event and one whose handlers return nothing. Handlers are registered under a type
 * and a sub-code with a user pointer, which here mostly leads to an SListener. When run, a handler
 * appends its listener's name to the fixture's log, so comparing that log checks both which
 * handlers ran and in what order. The removal tests rely on Listen and ListenToo behaving alike
 * but being different callbacks.
 */
#include "System/EventGenerator.h"
#include "System/FourCC.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{

using Corvath::MakeFourCC;
using Corvath::SEvent;

// Two types are needed so that a test can vary the type and the sub-code separately.
constexpr uint32_t kClick = MakeFourCC('b', 't', 't', 'n');
constexpr uint32_t kFrame = MakeFourCC('f', 'r', 'm', 'e');

// Raises events the way GUI frames do: the sender, the event, one parameter and the user pointer.
class CButton;
using ButtonHandler = bool (*)(CButton* sender, SEvent event, void* parameter, void* user);

class CButton : public Corvath::CEventGenerator<ButtonHandler>
{
public:
    // Gives true when a handler consumed the event, and false when all declined or none was
    // registered. The generator adds the user pointer itself as the last argument of each call.
    bool Raise(uint32_t type, uint32_t subCode, void* parameter = nullptr)
    {
        return RaiseEvent(this, SEvent{type, subCode}, parameter);
    }
};

// Raises events the way resources do: handlers return nothing and cannot stop the others.
class CResource;
using ResourceHandler = void (*)(CResource* sender, SEvent event, void* user);

class CResource : public Corvath::CEventGenerator<ResourceHandler>
{
public:
    void Raise(uint32_t type, uint32_t subCode) { RaiseEvent(this, SEvent{type, subCode}); }
};

// What a handler was registered as: its name in the call log, and whether it consumes the event.
struct SListener
{
    std::string name;
    bool consumes;
    // Points to the log of the fixture, shared by all its listeners so that the order across
    // handlers is kept.
    std::vector<std::string>* calls;
};

bool Listen(CButton*, SEvent, void*, void* user)
{
    const auto* const listener = static_cast<SListener*>(user);
    listener->calls->push_back(listener->name);
    return listener->consumes;
}

// The same behaviour as Listen under a different address, for removal by callback.
bool ListenToo(CButton* sender, SEvent event, void* parameter, void* user)
{
    return Listen(sender, event, parameter, user);
}

// In the middle of a dispatch, takes out the oldest Listen handler and itself and puts the listener it was
// given in their place.
bool TakeOver(CButton* sender, SEvent event, void*, void* user)
{
    auto* const replacement = static_cast<SListener*>(user);
    replacement->calls->push_back("taker");
    // The order matters little to the running dispatch, which still calls the old handlers, but
    // the removal must come before the AddHandler below: RemoveHandler goes by callback alone, and
    // the replacement uses Listen too.
    sender->RemoveHandler(event.m_Type, event.m_SubCode, Listen);
    sender->RemoveHandler(event.m_Type, event.m_SubCode, TakeOver);
    sender->AddHandler(event.m_Type, event.m_SubCode, Listen, replacement);
    return false;
}

class EventGeneratorTest : public ::testing::Test
{
protected:
    SListener* MakeListener(const std::string& name, bool consumes = false)
    {
        // Growing a deque at its end leaves the existing elements where they are, so pointers
        // handed out earlier stay valid.
        return &listeners.emplace_back(SListener{name, consumes, &calls});
    }

    CButton button;
    std::vector<std::string> calls;
    std::deque<SListener> listeners; // handlers keep pointers to them
};

} // namespace

TEST_F(EventGeneratorTest, HandlersRunNewestFirstUntilOneConsumes)
{
    button.AddHandler(kClick, 0, Listen, MakeListener("oldest"));
    button.AddHandler(kClick, 0, Listen, MakeListener("consumer", true));
    button.AddHandler(kClick, 0, Listen, MakeListener("newest"));

    // The newest handler declines, the consumer stops the event, and the oldest does not get it.
    EXPECT_TRUE(button.Raise(kClick, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"newest", "consumer"}));
}

TEST_F(EventGeneratorTest, OnlyTheHandlersOfTheRaisedTypeAndSubCodeRun)
{
    button.AddHandler(kFrame, 1, Listen, MakeListener("frme 1"));
    button.AddHandler(kFrame, 2, Listen, MakeListener("frme 2"));
    button.AddHandler(kClick, 1, Listen, MakeListener("bttn 1"));

    EXPECT_FALSE(button.Raise(kFrame, 2));
    // Both the type and the sub-code are in use, but not as a pair, so no handler matches.
    EXPECT_FALSE(button.Raise(kClick, 2));
    EXPECT_EQ(calls, (std::vector<std::string>{"frme 2"}));
}

TEST_F(EventGeneratorTest, CallbackReceivesSenderEventParameterAndUserPointer)
{
    // Collects the arguments of the call. It is reached through the user pointer because a lambda
    // that captures cannot become a plain function pointer.
    struct SSeen
    {
        CButton* sender = nullptr;
        SEvent event;
        void* parameter = nullptr;
    } seen;
    const ButtonHandler record = [](CButton* sender, SEvent event, void* parameter, void* user)
    {
        *static_cast<SSeen*>(user) = SSeen{sender, event, parameter};
        return false;
    };
    int parameter = 0;
    button.AddHandler(kFrame, 5, record, &seen);

    button.Raise(kFrame, 5, &parameter);

    EXPECT_EQ(seen.sender, &button);
    EXPECT_EQ(seen.event.m_Type, kFrame);
    EXPECT_EQ(seen.event.m_SubCode, 5u);
    EXPECT_EQ(seen.parameter, &parameter);
}

TEST_F(EventGeneratorTest, NullCallbackIsIgnoredAndARepeatedPairRunsTwice)
{
    SListener* const twice = MakeListener("twice");
    // If the null callback were stored, the Raise below would call it.
    button.AddHandler(kClick, 0, nullptr, twice);
    button.AddHandler(kClick, 0, Listen, twice);
    button.AddHandler(kClick, 0, Listen, twice);

    button.Raise(kClick, 0);

    EXPECT_EQ(calls, (std::vector<std::string>{"twice", "twice"}));
}

TEST_F(EventGeneratorTest, RemoveHandlerTakesTheOldestPairWithThatCallbackWhateverItsUserPointer)
{
    button.AddHandler(kClick, 0, Listen, MakeListener("a"));
    button.AddHandler(kClick, 0, ListenToo, MakeListener("b"));
    button.AddHandler(kClick, 0, Listen, MakeListener("c"));

    // Takes out "a" although "c" has the same callback, because "a" was added first. That leaves
    // "b" and "c", which run newest first.
    button.RemoveHandler(kClick, 0, Listen);
    button.RemoveHandler(kClick, 1, ListenToo); // another sub-code: nothing to remove
    button.Raise(kClick, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b"}));

    calls.clear();
    // With "a" gone, the same call now finds "c".
    button.RemoveHandler(kClick, 0, Listen);
    button.RemoveHandler(kClick, 0, ListenToo);
    EXPECT_FALSE(button.Raise(kClick, 0));
    EXPECT_TRUE(calls.empty());

    // The emptied event starts afresh.
    button.AddHandler(kClick, 0, Listen, MakeListener("again"));
    button.Raise(kClick, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"again"}));
}

TEST_F(EventGeneratorTest, ChangesMadeByAHandlerApplyFromTheNextEvent)
{
    button.AddHandler(kClick, 0, Listen, MakeListener("older"));
    button.AddHandler(kClick, 0, TakeOver, MakeListener("replacement"));

    button.Raise(kClick, 0);
    // TakeOver is the newest and runs first. It removes "older", yet "older" still runs in this
    // dispatch, and "replacement" waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"taker", "older"}));

    calls.clear();
    button.Raise(kClick, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"replacement"}));
}

TEST_F(EventGeneratorTest, HandlersWithoutAResultAllRunNewestFirst)
{
    // With no result to return, a handler of this kind has no means of stopping the event.
    const ResourceHandler note = [](CResource*, SEvent, void* user)
    {
        const auto* const listener = static_cast<SListener*>(user);
        listener->calls->push_back(listener->name);
    };
    CResource resource;
    resource.AddHandler(kFrame, 0, note, MakeListener("first"));
    resource.AddHandler(kFrame, 0, note, MakeListener("second"));
    resource.AddHandler(kFrame, 0, note, MakeListener("third"));

    resource.Raise(kFrame, 0);

    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second", "first"}));
}
