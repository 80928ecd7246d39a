/*
 * Lets the base class copy only from a support object; any other source changes nothing.
 */
#include "GameObject/SupportObject.h"

void ISupportObject::CopyFrom(const IGameObject& source)
{
    if (source.IsSupportObject())
    {
        IGameObject::CopyFrom(source);
    }
}
