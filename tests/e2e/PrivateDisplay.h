#pragma once

#include <sys/types.h>

#include <string>

// An X server of the test's own (Xvfb on a free display number), made the DISPLAY of the test process and
// so of the games it starts; ended at the end. Keys and focus changes there reach no other test's windows.
class PrivateDisplay
{
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Empty when the server did not start.
    const std::string& Name() const { return m_Name; }

private:
    pid_t m_Pid = -1;
    std::string m_Name;
};
