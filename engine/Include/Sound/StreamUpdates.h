#pragma once

#include <cstddef>

namespace Corvath
{

class IStreamSource;

// Refills every stream source that is playing, once per frame from the main loop, in the order they
// started; each at most once, and a source that leaves the list makes none of the others miss its turn.
void UpdateStreams();

// The list of playing stream sources; the stream sources join and leave it themselves.
void JoinStreamUpdates(IStreamSource* source);
void LeaveStreamUpdates(IStreamSource* source);
bool IsInStreamUpdates(const IStreamSource* source);
size_t StreamUpdateCount();

} // namespace Corvath
