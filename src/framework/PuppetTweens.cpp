#include "framework/Puppet.h"

// Tween groups and recorded listens of a puppet. Until the tween groups land, a puppet owns
// none, so there is nothing to suspend or cancel.
void Puppet::SuspendTweens() {}
void Puppet::UnSuspendTweens() {}
void Puppet::CancelAllTweens() {}
void Puppet::CancelListens() {}
