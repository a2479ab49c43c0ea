#include "HeapProbeNew.h"
