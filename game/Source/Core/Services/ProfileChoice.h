#pragma once

class ICampaignPlayer;
class ICoreNetwork;

// A player has chosen a profile. A player of this computer whose profile another player of the campaign
// already plays leaves the campaign (the player is deleted): false. Otherwise a player of this computer
// has its slot put in use on the network layer, driven by the slot's hub controller, and its profile sent
// to the other computers (without a network object there is no one to tell); and the slot's hub menu
// shows whether its player is another computer's.
bool AcceptPlayerProfile(ICampaignPlayer& player, ICoreNetwork* network);
