#pragma once

#include "GameObject/DoorInterface.h"

#include "TestMatterObject.h"

// A matter object that is a door: only its open flag, which the world's requests change.
class CTestDoor : public CTestMatterObject, public IDoor
{
public:
    IDoor* AsDoor() override { return this; }
    bool IsOpen() const override { return m_Open; }
    bool SetOpen(const bool open) override
    {
        m_Open = open;
        return true;
    }
    bool Toggle() override { return SetOpen(!m_Open); }
    void ApplyHostState(const bool open) override { m_Open = open; }

private:
    bool m_Open = false;
};
