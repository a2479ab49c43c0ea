#include "engine/Component.h"

#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    Lifecycle::SetEnabled(*this, enabled);
}

std::string Component::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);  // NOLINT: the demangler's buffer is malloc'd
    return name;
}

bool Component::ReceiveMessage(std::string_view /*name*/, const MessageArg& /*arg*/) {
    return false;
}
