#include "framework/Caller.h"

namespace {
// Spare records, shared by every bus.
std::vector<Listener>& Cache() {
    static std::vector<Listener> cache;
    return cache;
}
}  // namespace

// Only marks the record: the handler may be the one running right now, so its callable is
// released when the record is recycled, never from inside its own call.
void Signal::Clear() {
    active_ = false;
}

Caller& Caller::instance() {
    static Caller bus;
    return bus;
}

int Caller::CachedSignals() {
    return static_cast<int>(Cache().size());
}

void Caller::Recycle(Listener& record) {
    // A record that somebody still holds is left to that holder: handing it to a new listener
    // would let the old holder cancel somebody else's listener by mistake.
    if (record.use_count() != 1) return;
    record->plain_ = nullptr;
    record->question_ = nullptr;
    record->typed_.reset();
    Cache().push_back(std::move(record));
}

Listener Caller::NewSignal(std::string_view name, Signal::Kind kind, std::type_index type,
                           HandlerIdentity identity) {
    Listener s;
    if (!Cache().empty()) {
        s = std::move(Cache().back());
        Cache().pop_back();
    } else {
        s = std::make_shared<Signal>();
    }
    s->listen_.assign(name);
    s->kind_ = kind;
    s->type_ = type;
    s->identity_ = identity;
    s->active_ = true;
    auto found = fakeEvents_.find(name);
    if (found == fakeEvents_.end()) {
        found = fakeEvents_.emplace(std::string(name), std::make_shared<SignalList>()).first;
    }
    found->second->push_back(s);
    return s;
}

Listener Caller::Listen(std::string_view name, Handler<void()> handler) {
    Listener s = NewSignal(name, Signal::Kind::Plain, typeid(void), handler.identity);
    s->plain_ = std::move(handler.fn);
    return s;
}

Listener Caller::ListenEcho(std::string_view name, Handler<bool()> handler) {
    Listener s = NewSignal(name, Signal::Kind::Question, typeid(bool), handler.identity);
    s->question_ = std::move(handler.fn);
    return s;
}

void Caller::Call(std::string_view name) {
    Walk(name, [](Signal& s) {
        if (s.kind_ != Signal::Kind::Plain)
            throw InvalidCastError("Listener of '" + s.listen_ + "' expects an argument");
        if (s.plain_) s.plain_();
        return true;
    });
}

bool Caller::Echo(std::string_view name) {
    bool answer = false;
    Walk(name, [&](Signal& s) {
        if (s.kind_ != Signal::Kind::Question)
            throw InvalidCastError("Listener of '" + s.listen_ + "' is no yes/no question");
        if (s.question_ && s.question_()) {
            answer = true;
            return false;
        }
        return true;
    });
    return answer;
}

void Caller::CancelIdentity(std::string_view name, HandlerIdentity identity) {
    if (!identity.known()) return;
    auto found = fakeEvents_.find(name);
    if (found == fakeEvents_.end()) return;
    for (const Listener& s : *found->second) {
        if (s->active_ && s->identity_ == identity) {
            s->Clear();
            return;
        }
    }
}

void Caller::CancelListen(std::string_view name) {
    auto found = fakeEvents_.find(name);
    if (found != fakeEvents_.end()) fakeEvents_.erase(found);
}

void Caller::Destroy() {
    fakeEvents_.clear();
}

int Caller::RecordCount(std::string_view name) const {
    auto found = fakeEvents_.find(name);
    return found == fakeEvents_.end() ? 0 : static_cast<int>(found->second->size());
}
