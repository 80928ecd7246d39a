#pragma once

#include <vector>

class CTrigger;

// A trigger set's round (or its preparation for play) while it runs. It walks the set's triggers and each
// trigger's conditions and effects, and may be running the very part a script removes; so what scripts
// remove in it is only marked, and taken out when it has ended.
struct STriggerRound
{
    bool running = false;
    // Triggers with conditions or effects marked for deletion.
    std::vector<CTrigger*> withMarkedParts;
    // Triggers marked to leave the set's list.
    std::vector<const CTrigger*> leaving;
};
