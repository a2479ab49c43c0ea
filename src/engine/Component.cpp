#include "engine/Component.h"

#include <exception>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {
// Game code never lets an exception leave a lifecycle hook; if one does, it is logged and
// the frame goes on.
template <class F>
void Guarded(const Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + c->TypeName() + "." + hook + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + c->TypeName() + "." + hook);
    }
}
}  // namespace

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        RunAwake();
        RunEnable();
    } else {
        RunDisable();
    }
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

void Component::MarkForDestroy() {
    if (markedForDestroy_) return;
    markedForDestroy_ = true;
    World::Get().QueueDestroy(this);
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Guarded(this, "Awake", [&] { Awake(); });
    if (unsigned flags = Ticks(); flags != TickNone)
        World::Get().RegisterTicking(this, flags, ExecutionOrder());
}

void Component::RunEnable() {
    if (!enabled_ || enableCalled_ || markedForDestroy_) return;
    enableCalled_ = true;
    Guarded(this, "OnEnable", [&] { OnEnable(); });
    if (!started_) World::Get().QueueStart(this);
}

void Component::RunDisable() {
    if (!enableCalled_) return;
    enableCalled_ = false;
    Guarded(this, "OnDisable", [&] { OnDisable(); });
}
