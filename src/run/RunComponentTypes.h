#pragma once

#include "engine/ComponentTypes.h"
#include "framework/Puppet.h"

// The level's templates are pooled: their objects carry a puppet, which they name by type.
inline const bool kPuppetComponentType = ComponentTypes::Register<Puppet>("Puppet");
