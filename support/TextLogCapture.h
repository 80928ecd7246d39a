#pragma once

#include "System/System.h"
#include "Toolbox/Log.h"
#include "Toolbox/LogNames.h"
#include "Toolbox/LogText.h"

#include <gtest/gtest.h>

#include <string>

// Switches the text log on, every level of every channel, for the life of the object, and keeps what it
// printed.
class TextLogCapture
{
public:
    TextLogCapture()
    {
        Corvath::CSystem::Instance();
        m_Log.m_Enabled = true;
        m_Log.m_Thresholds.assign(Corvath::kLogChannelNames.size(), Corvath::LOG_VERBOSE);
        testing::internal::CaptureStdout();
    }
    ~TextLogCapture()
    {
        m_Text += testing::internal::GetCapturedStdout();
        m_Log.m_Enabled = false;
        m_Log.m_Thresholds.clear();
        Corvath::CSystem::DeleteInstance();
    }
    TextLogCapture(const TextLogCapture&) = delete;
    TextLogCapture& operator=(const TextLogCapture&) = delete;

    // Everything printed so far.
    const std::string& Text()
    {
        m_Text += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        return m_Text;
    }
    bool Contains(const std::string& line) { return Text().find(line) != std::string::npos; }

private:
    Corvath::TextLog& m_Log = Corvath::TextLog::Instance();
    std::string m_Text;
};
