#include "frontend/Debrief.h"

#include "frontend/FPI.h"

Debrief& Debrief::inst() {
    static Debrief debrief;
    return debrief;
}

void Debrief::ShowDebrief() {
    DecideNextDebriefScreen();
}

void Debrief::DecideNextDebriefScreen() {
    // With no popup due, the run closes on the debrief page.
    if (FPI* fpi = FPI::inst.Get()) fpi->ShowDebrief();
}
