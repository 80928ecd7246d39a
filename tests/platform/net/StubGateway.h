#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::net::test
{

// A router's UPnP control point, emulated on loopback: it serves a gateway's root description and
// answers the port-mapping actions, keeping each one's arguments.
class StubGateway
{
public:
    struct Action
    {
        std::string m_Name; // "AddPortMapping", "DeletePortMapping"
        std::map<std::string, std::string> m_Arguments;
    };

    // `refuse`: every mapping action fails with a UPnP error.
    explicit StubGateway(bool refuse = false);
    ~StubGateway();
    StubGateway(const StubGateway&) = delete;
    StubGateway& operator=(const StubGateway&) = delete;

    std::string RootDescriptionUrl() const;
    std::vector<Action> Actions();
    // While held, the gateway answers nothing.
    void Hold(bool hold);

private:
    void Run();
    void Serve(int connection);

    const bool m_Refuse;
    int m_Listener = -1;
    uint16_t m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::mutex m_Lock;
    std::condition_variable m_Released;
    bool m_Held = false;
    std::vector<Action> m_Actions;
    std::thread m_Thread;
};

} // namespace platform::net::test
