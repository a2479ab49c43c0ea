#include "entities/BasicEnemy.h"

void BasicEnemy::init2(float /*percentOne*/) {}

namespace {
// A one-of-a-kind gummy is known from the moment it leaves its pool until it goes back.
template <class T>
bool TrackOneOfAKind(T* self, Handle<T>& inst, std::string_view name) {
    if (name == "OnInstantiate") {
        inst = self;
        return true;
    }
    if (name == "OnPool") {
        if (inst == self) inst.Reset();
        return true;
    }
    return false;
}
}  // namespace

bool EnemyPinata::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    return TrackOneOfAKind(this, inst, name) || BasicEnemy::ReceiveMessage(name, arg);
}

void EnemyPinata::OnDestroy() {
    if (inst == this) inst.Reset();
}

bool EnemyCandyWrapped::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    return TrackOneOfAKind(this, inst, name) || BasicEnemy::ReceiveMessage(name, arg);
}

void EnemyCandyWrapped::OnDestroy() {
    if (inst == this) inst.Reset();
}
