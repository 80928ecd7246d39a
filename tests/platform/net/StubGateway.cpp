/*
 * Runs a tiny HTTP server on a loopback port for tests of UPnP port mapping. The constructor
 * binds, listens and starts a thread; Run accepts connections and hands them one by one to Serve,
 * which reads a request, waits while the gateway is held, and replies. A GET gets the root
 * description, while anything else is logged as a SOAP action and answered with success or a
 * fault. The log and the held flag are shared with the test's threads under m_Lock.
 */
#include "StubGateway.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::net::test
{

namespace
{
const char* const kRootDescription =
    "<?xml version=\"1.0\"?>\r\n<root xmlns=\"urn:schemas-upnp-org:device-1-0\">"
    "<specVersion><major>1</major><minor>0</minor></specVersion><device>"
    "<deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType><friendlyName>Stub</"
    "friendlyName>"
    "<deviceList><device><deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType>"
    "<serviceList><service><serviceType>urn:schemas-upnp-org:service:WANCommonInterfaceConfig:1</serviceType>"
    "<serviceId>urn:upnp-org:serviceId:WANCommonIFC1</serviceId><controlURL>/ctl/CmnIfCfg</controlURL>"
    "<eventSubURL>/evt/CmnIfCfg</eventSubURL><SCPDURL>/WANCfg.xml</SCPDURL></service></serviceList>"
    "<deviceList><device><deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType>"
    "<serviceList><service><serviceType>urn:schemas-upnp-org:service:WANIPConnection:1</serviceType>"
    "<serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId><controlURL>/ctl/IPConn</controlURL>"
    "<eventSubURL>/evt/IPConn</eventSubURL><SCPDURL>/WANIPCn.xml</SCPDURL></service></serviceList>"
    "</device></deviceList></device></deviceList></device></root>\r\n";

// The body goes in without escaping, so callers pass finished XML.
std::string Envelope(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>" +
           body + "</s:Body></s:Envelope>\r\n";
}

// Content-Length counts the bytes of the body alone. "Connection: close" is true to what Run does,
// which closes after a single reply.
std::string Response(const char* status, const std::string& body)
{
    return std::string("HTTP/1.1 ") + status +
           "\r\nContent-Type: text/xml; charset=\"utf-8\"\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The value of a header, from the request's head.
std::string Header(const std::string& head, const std::string& name)
{
    // The match is case-sensitive and takes the first occurrence; a missing header gives an empty
    // string.
    const size_t at = head.find(name + ":");
    if (at == std::string::npos)
    {
        return {};
    }
    const size_t start = head.find_first_not_of(' ', at + name.size() + 1);
    // For the last header there is no line end left, as the caller cuts the head before the blank
    // line. The count then becomes huge and substr stops at the end of the head.
    return head.substr(start, head.find("\r\n", start) - start);
}

std::map<std::string, std::string> Arguments(const std::string& body)
{
    std::map<std::string, std::string> arguments;
    // Picks out the elements whose names begin with "New": <NewExternalPort>80</NewExternalPort>
    // is stored as "NewExternalPort" with value "80". Values stay as sent, entities included, and
    // a repeated name keeps the last value.
    for (size_t at = body.find("<New"); at != std::string::npos; at = body.find("<New", at + 1))
    {
        const size_t nameEnd = body.find('>', at);
        const std::string name = body.substr(at + 1, nameEnd - at - 1);
        const size_t close = body.find("</" + name + ">", nameEnd);
        // An unfinished element ends the scan, and the arguments gathered before it are still
        // returned.
        if (nameEnd == std::string::npos || close == std::string::npos)
        {
            break;
        }
        arguments[name] = body.substr(nameEnd + 1, close - nameEnd - 1);
    }
    return arguments;
}
} // namespace

StubGateway::StubGateway(bool refuse) : m_Refuse(refuse)
{
    m_Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is 0, so the system picks a free one and getsockname reads it back.
    // If a step fails, m_Port stays 0 and no thread is started.
    if (bind(m_Listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        listen(m_Listener, 8) == 0 &&
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    {
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Run(); });
    }
}

StubGateway::~StubGateway()
{
    // The hold is lifted first, because a Serve waiting on it would never return and the join
    // below would hang.
    Hold(false);
    m_Stop = true;
    // Wakes the poll early. The descriptor is closed only after the join, so the thread cannot
    // poll a number that has been reused.
    shutdown(m_Listener, SHUT_RDWR);
    if (m_Thread.joinable())
    {
        m_Thread.join();
    }
    close(m_Listener);
}

std::string StubGateway::RootDescriptionUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + "/rootDesc.xml";
}

std::vector<StubGateway::Action> StubGateway::Actions()
{
    // The copy is made under the lock, since the server thread may be appending.
    const std::lock_guard lock(m_Lock);
    return m_Actions;
}

void StubGateway::Hold(bool hold)
{
    {
        const std::lock_guard lock(m_Lock);
        m_Held = hold;
    }
    m_Released.notify_all();
}

void StubGateway::Run()
{
    pollfd waiting{m_Listener, POLLIN, 0};
    while (!m_Stop)
    {
        // The 50 ms limit lets the loop look at m_Stop even when no client comes. A timeout and an
        // error both lead back to that check.
        if (poll(&waiting, 1, 50) <= 0)
        {
            continue;
        }
        const int connection = accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0)
        {
            // Connections are served in turn, so while one is held the later ones wait in the
            // listen queue.
            Serve(connection);
            close(connection);
        }
    }
}

void StubGateway::Serve(int connection)
{
    std::string request;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    // Reads until the blank line is found and the announced body is there. With a head of 100
    // bytes and a Content-Length of 20 it stops at 124 bytes, the 4 being the blank line's
    // characters.
    while (headEnd == std::string::npos || request.size() < headEnd + 4 + wanted)
    {
        const ssize_t received = recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0)
        {
            // The client closed early or the read failed: no reply is sent, and Run closes the
            // connection.
            return;
        }
        request.append(buffer, static_cast<size_t>(received));
        headEnd = request.find("\r\n\r\n");
        if (headEnd != std::string::npos)
        {
            // Without the header the text is empty and strtoul gives 0, so the request ends with
            // its head, as a GET normally does.
            wanted = std::strtoul(Header(request.substr(0, headEnd), "Content-Length").c_str(), nullptr, 10);
        }
    }
    {
        // A held request has been read in full but not yet logged, so Actions does not show it
        // until the hold ends.
        std::unique_lock lock(m_Lock);
        m_Released.wait(lock, [this] { return !m_Held; });
    }
    std::string reply;
    // Only the method is looked at. Neither the path of a GET nor the control URL of an action is
    // compared with the description.
    if (request.rfind("GET ", 0) == 0)
    {
        reply = Response("200 OK", kRootDescription);
    }
    else
    {
        const std::string action = Header(request.substr(0, headEnd), "SOAPAction");
        const size_t hash = action.find('#');
        // From "urn:schemas-upnp-org:service:WANIPConnection:1#AddPortMapping" in quotes this
        // takes what follows the hash, and the next line strips the closing quote. Without a hash
        // the name is empty.
        std::string name = hash == std::string::npos ? std::string() : action.substr(hash + 1);
        name.erase(name.find_last_not_of('"') + 1);
        {
            const std::lock_guard lock(m_Lock);
            // Logged before the reply is sent, so a client that has its answer finds the action in
            // the log. Refused actions are logged as well.
            m_Actions.push_back({name, Arguments(request.substr(headEnd + 4))});
        }
        reply = m_Refuse ? Response("500 Internal Server Error",
                                    Envelope("<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError"
                                             "</faultstring><detail><UPnPError xmlns=\"urn:schemas-upnp-org:"
                                             "control-1-0\"><errorCode>718</errorCode><errorDescription>"
                                             "ConflictInMappingEntry</errorDescription></UPnPError></detail>"
                                             "</s:Fault>"))
                         : Response("200 OK", Envelope("<u:" + name +
                                                       "Response xmlns:u=\"urn:schemas-upnp-org:"
                                                       "service:WANIPConnection:1\"/>"));
    }
    // With MSG_NOSIGNAL a client that has already gone causes an error here instead of a SIGPIPE
    // that would end the test process.
    send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
}

} // namespace platform::net::test
