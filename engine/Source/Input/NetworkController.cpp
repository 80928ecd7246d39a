/*
 * Ends control edges by copying each current value over the previous one.
 */
#include "Input/NetworkController.h"

namespace Corvath
{

bool CNetworkController::ClearEdges()
{
    for (SGameControl& control : m_Controls)
    {
        control.m_PreviousValue = control.m_Value;
    }
    return true;
}

} // namespace Corvath
