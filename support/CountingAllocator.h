#pragma once

// Linking CountingAllocator.cpp into a test executable replaces its global operator new, so that a test can
// count the heap allocations of its own thread (the engine's log writer runs on a thread of its own). The
// thread sanitizer's runtime defines operator new too; such executables stay out of that build.

// The allocations of the calling thread so far.
long ThreadAllocationCount();
