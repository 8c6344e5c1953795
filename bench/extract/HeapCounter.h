#pragma once

#include <cstddef>

// Counts the bytes the process holds on the C heap (Qt, libxml2 and C++
// allocations all end in malloc), so a page's peak can be measured without
// the noise of the resident set.
namespace HeapCounter {

// Counting costs time on every allocation, so it is switched on only while
// memory is measured; the timings run without it.
void setEnabled(bool enabled);

long long current();
long long peak();
// Starts a new peak measurement from the current level.
void resetPeak();

} // namespace HeapCounter
