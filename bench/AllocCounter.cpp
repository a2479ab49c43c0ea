#include "AllocCounter.h"

// The one counting replacement of the global operator new, the same the tests' heap probe uses
// (nothrow forms included).
#include "../tests/HeapProbeNew.h"

uint64_t AllocCounter::Count() {
    return HeapProbe::Count();
}

uint64_t AllocCounter::ThreadCount() {
    return HeapProbe::ThreadCount();
}
