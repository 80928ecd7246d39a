#pragma once

#include "TestGame.h"

#include <string>
#include <utility>
#include <vector>

namespace GameTesting
{

// A game that writes what is asked of it into a journal, as "<name> <operation>", and reports its end
// when told to.
class RecordingGame : public CTestGame
{
public:
    RecordingGame(const SGameSetup& setup, std::vector<std::string>& journal, std::string name)
        : CTestGame(setup), m_Journal(journal), m_Name(std::move(name))
    {
    }
    ~RecordingGame() override { Note("deleted"); }

    bool Start() override
    {
        Note("start");
        return true;
    }
    bool SaveState() override
    {
        Note("save state");
        return true;
    }
    bool Update() override
    {
        Note("update");
        return m_Ended;
    }
    void Resize(const int32_t x, const int32_t y, const int32_t width, const int32_t height) override
    {
        Note("resize " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
             std::to_string(height));
    }

    bool m_Ended = false;

private:
    void Note(const std::string& operation) { m_Journal.push_back(m_Name + " " + operation); }

    std::vector<std::string>& m_Journal;
    const std::string m_Name;
};

} // namespace GameTesting
