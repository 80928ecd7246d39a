#pragma once

namespace Corvath
{

class NetPacket;

// An object that can write its state at a packet's cursor and read it back. Each operation answers false
// when it could not do its part; a reader given bytes from outside must check every field it reads.
class Serializable
{
public:
    virtual ~Serializable() = default;

    virtual bool Save(NetPacket& writer) = 0;
    virtual bool Load(NetPacket& reader) = 0;

protected:
    Serializable() = default;
    Serializable(const Serializable&) = default;
    Serializable& operator=(const Serializable&) = default;
};

} // namespace Corvath
