#include "data/SessionStats.h"
