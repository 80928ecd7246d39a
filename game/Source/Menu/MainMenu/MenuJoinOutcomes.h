#pragma once

#include "Network/MainMenuNetwork.h"

// The Join page as a join's outcomes reach it: the network layer's notices, and the two questions a
// protected game raises.
class IJoinPageOutcomes : public IMainMenuNetwork
{
public:
    // The host of the game being joined wants a password: the answer comes back as the menu's
    // IMenuGames::AnswerPassword.
    virtual void AskPassword() = 0;
    virtual void ShowInvalidPassword() = 0;
};
