#pragma once

#include "Input/InputDevice.h"
#include "Input/PointerDevice.h"

#include <map>
#include <string>

// A device whose inputs the test sets by hand.
class FakeInputDevice final : public Corvath::IInputDevice
{
public:
    void Set(int32_t code, float value) { m_Values[code] = value; }
    void SetActiveInput(int32_t code) { m_ActiveInput = code; }

    bool Poll() override { return true; }
    float GetValue(int32_t code) const override
    {
        const auto found = m_Values.find(code);
        return found != m_Values.end() ? found->second : 0.0f;
    }
    int32_t GetActiveInput() const override { return m_ActiveInput; }
    std::string GetName() const override { return "Fake"; }
    std::string GetInputName(int32_t /*code*/) const override { return {}; }

private:
    std::map<int32_t, float> m_Values;
    int32_t m_ActiveInput = -1;
};

// A pointer device that the test moves by hand, as a poll of the mouse would.
class FakePointerDevice final : public Corvath::IPointerDevice
{
public:
    void MoveBy(const Corvath::Vector3& delta) { m_Pointer.Move(delta); }

    bool Poll() override { return true; }
    float GetValue(int32_t /*code*/) const override { return 0.0f; }
    int32_t GetActiveInput() const override { return -1; }
    std::string GetName() const override { return "Mouse"; }
    std::string GetInputName(int32_t /*code*/) const override { return {}; }
};
