#pragma once

namespace Corvath
{

struct Contact;

// The contacts of every simulation of the process are recycled through one pool (main thread only).
Contact* TakeContact();
// Clears the contact's bodies, island, material and impulses and keeps it for reuse.
void ReleaseContact(Contact* contact);
// Deletes every pooled contact.
void FreeContactPool();

} // namespace Corvath
