#pragma once

#include "Toolbox/PtrArray.h"

namespace Corvath
{

class CBody;
class IJoint;
struct Contact;
struct ContactPair;

// Bodies joined by contacts or joints, solved together. Static bodies join islands but do not connect them.
// An island in which nothing moved survives into the next step with its pairs and contacts.
struct Island
{
    PtrArray<CBody> m_Bodies;
    PtrArray<ContactPair> m_Pairs;
    PtrArray<Contact> m_Contacts;
    PtrArray<IJoint> m_Joints;
    // Marked for dissolving.
    bool m_Rebuild = false;
    bool m_Asleep = false;
};

} // namespace Corvath
