#include "engine/Component.h"

#include <algorithm>
#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include <cxxabi.h>

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/World.h"

namespace component_types {
namespace {
struct Tables {
    std::unordered_map<std::type_index, uint32_t> indices;
    uint32_t queries = 0;
};
Tables& State() {
    static Tables tables;
    return tables;
}
}  // namespace

uint32_t IndexOf(const std::type_info& type) {
    Tables& t = State();
    auto [it, added] =
        t.indices.try_emplace(std::type_index(type), static_cast<uint32_t>(t.indices.size() + 1));
    // The type's row of answers comes with its index, so its first questions grow nothing.
    if (added) Answer(it->second, 0);
    return it->second;
}

uint32_t NewQuery() {
    return State().queries++;
}

// Room for every type and query a game has, well over what it uses: a type first met late in a
// session (the object of a rare special) then takes one row and grows nothing, and a query first
// asked late grows no row in the middle of a flight.
constexpr size_t kRoomForTypes = 512;
constexpr size_t kRoomForQueries = 256;

int8_t& Answer(uint32_t typeIndex, uint32_t query) {
    Tables& t = State();
    if (typeIndex >= answers.size()) {
        if (typeIndex >= answers.capacity())
            answers.reserve(std::max({kRoomForTypes, 2 * answers.capacity(), size_t{typeIndex} + 1}));
        answers.resize(typeIndex + 1);
    }
    std::vector<int8_t>& row = answers[typeIndex];
    const size_t needed = std::max<size_t>(t.queries, query + 1);
    if (row.size() < needed) {
        if (needed > row.capacity()) row.reserve(std::max({kRoomForQueries, 2 * row.capacity(), needed}));
        row.resize(needed, int8_t{-1});
    }
    return row[query];
}
}  // namespace component_types

Component::~Component() {
    // Its entries go from "switched off" to plain dead, so the next pass drops them.
    if (tickFlags_ != 0) World::Get().MarkSwitchedOff(*this, false);
}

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
