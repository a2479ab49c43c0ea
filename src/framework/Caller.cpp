#include "framework/Caller.h"

#include <algorithm>

// Listener records and name lists of every bus live in two stores shared by all buses: a
// record freed by one bus is taken by the next listen of any bus.
// Both outlive every bus (the scheduler's buses are statics too, torn down at exit in no set
// order), so they are made once and never destroyed.
RecordStore<Signal>& Caller::Signals() {
    static auto* signals = new RecordStore<Signal>();
    return *signals;
}

RecordStore<Caller::EventList>& Caller::Lists() {
    static auto* lists = new RecordStore<EventList>();
    return *lists;
}

bool SignalPolicy::IsDead(const SignalRef& ref) {
    return ref.Get() == nullptr;
}

void SignalPolicy::Drop(const SignalRef& ref) {
    Signal* s = Caller::Signals().Get(ref.id);
    if (s == nullptr) return;
    // Released here, between walks: the handler is never freed from inside its own call.
    s->ResetCallable();
    s->active_ = false;
    s->generation_ = 0;
    Caller::Signals().Retire(ref.id);
}

// ---- a holder's view of its record -------------------------------------------------------

bool Listener::hasAct() const {
    const Signal* s = Caller::Signals().Get(id_);
    return s != nullptr && s->active_;
}

void Listener::Clear() const {
    Signal* s = Caller::Signals().Get(id_);
    if (s == nullptr || !s->active_) return;
    s->active_ = false;
    s->generation_ = 0;  // the walks skip it from now on
    if (Caller::EventList* list = Caller::Lists().Get(s->list_)) list->signals.NoteDead();
}

namespace {
const std::string kNoName;
constexpr size_t kSignalRoom = 8;
// Room a run's start gives every name's list: a name many objects hear at once (the barrels'
// cues, a trigger every mission of a kind listens to) then reaches its highs before the flight.
constexpr size_t kCrowdRoom = 32;
// Room for an event's name in a list record made ahead: the game's names are a few words.
constexpr size_t kNameRoom = 40;
// The first block of the names' arena, taken once when the first bus is made; a game that
// outgrows it takes more from the heap, a block at a time.
constexpr size_t kNameArena = 64 * 1024;

// Name nodes of every bus. A bus that goes hands its nodes back to the pool for the next; the
// pool's blocks come from an arena whose first block is made with the first bus. Made once
// and never destroyed, like the stores: buses are torn down at exit in no set order.
std::pmr::memory_resource& NameMemory() {
    static auto* arena = new std::pmr::monotonic_buffer_resource(kNameArena);
    static auto* pool = new std::pmr::unsynchronized_pool_resource(arena);
    return *pool;
}
}  // namespace

const std::string& Signal::listen() const {
    const Caller::EventList* list = Caller::Lists().Get(list_);
    return list != nullptr ? list->name : kNoName;
}

const std::string& Listener::listen() const {
    const Signal* s = Caller::Signals().Get(id_);
    return s != nullptr ? s->listen() : kNoName;
}

// ---- the bus -----------------------------------------------------------------------------------

Caller::Caller() : fakeEvents_(&NameMemory()), lastName_(&NameMemory()) {}

Caller::~Caller() {
    for (auto& [name, id] : fakeEvents_) Forget(id);
}

int Caller::LiveSignals() {
    return Signals().LiveCount();
}

int Caller::ActiveSignals() {
    int active = 0;
    Signals().ForEachLive([&](const Signal& s) { active += s.active_ ? 1 : 0; });
    return active;
}

void Caller::ForEachActiveSignal(const std::function<void(const std::string&, const void*)>& visit) {
    Signals().ForEachLive([&](const Signal& s) {
        if (s.active_) visit(s.listen(), s.identity_.target);
    });
}

int Caller::CachedSignals() {
    return Signals().Capacity() - Signals().LiveCount();
}

void Caller::ReserveRoom(int lists, int signals) {
    // Spare lists are taken first, so the newest spares, the next to be reused, are the ones
    // given room here; every record taken goes straight back.
    std::vector<RecordId> taken;
    taken.reserve(static_cast<size_t>(std::max(lists, 0)));
    for (int i = 0; i < lists; ++i) {
        EventList* list = nullptr;
        taken.push_back(Lists().Add(&list));
        list->name.reserve(kNameRoom);
        list->signals.Reserve(kCrowdRoom);
        list->dropped = false;
    }
    for (RecordId id : taken) Lists().Retire(id);
    Lists().ForEachLive([](EventList& list) { list.signals.Reserve(kCrowdRoom); });
    // A listener record needs no room of its own: enough spares is enough.
    if (Signals().Capacity() - Signals().LiveCount() >= signals) return;
    taken.clear();
    taken.reserve(static_cast<size_t>(signals));
    for (int i = 0; i < signals; ++i) taken.push_back(Signals().Add());
    for (RecordId id : taken) Signals().Retire(id);
}

void Caller::RetireList(RecordId id) {
    EventList* list = Lists().Get(id);
    if (list == nullptr) return;
    for (const SignalRef& signal : list->signals) SignalPolicy::Drop(signal);
    list->signals.Clear();
    list->dropped = false;
    Lists().Retire(id);
}

void Caller::EndWalk(EventList& list, RecordId id) {
    if (list.dropped && !list.signals.walking()) RetireList(id);
}

void Caller::Forget(RecordId id) {
    EventList* list = Lists().Get(id);
    if (list == nullptr) return;
    if (list->signals.walking()) {
        list->dropped = true;
    } else {
        RetireList(id);
    }
}

void Caller::Empty(RecordId id) {
    EventList* list = Lists().Get(id);
    if (list == nullptr) return;
    if (list->signals.walking()) {
        list->dropped = true;
        return;
    }
    for (const SignalRef& signal : list->signals) SignalPolicy::Drop(signal);
    list->signals.Clear();
}

RecordId Caller::Find(std::string_view name) {
    if (lastList_.valid() && name == lastName_) return lastList_;
    auto found = fakeEvents_.find(name);
    if (found == fakeEvents_.end()) return {};
    lastName_.assign(name);
    lastList_ = found->second;
    return lastList_;
}

void Caller::ReserveListeners(std::string_view name, size_t count) {
    Lists().Get(ListFor(name))->signals.Reserve(count);
}

RecordId Caller::ListFor(std::string_view name) {
    auto found = fakeEvents_.find(name);
    if (found == fakeEvents_.end() || !Lists().IsValid(found->second)) {
        EventList* list = nullptr;
        RecordId listId = Lists().Add(&list);
        list->dropped = false;
        list->name.assign(name);
        // Room for a crowd of listeners now, where the list is made anyway: a list that gains
        // them one by one in the middle of a flight then grows no more.
        list->signals.Reserve(kSignalRoom);
        if (found == fakeEvents_.end()) {
            found = fakeEvents_.emplace(name, listId).first;
        } else {
            found->second = listId;  // the name's old list was dropped at the end of a walk
            lastList_ = {};          // which the look-up cache may still hold
        }
    }
    return found->second;
}

Listener Caller::NewSignal(std::string_view name, HandlerIdentity identity, Signal** made) {
    const RecordId listId = ListFor(name);
    Signal* s = nullptr;
    RecordId id = Signals().Add(&s);
    s->identity_ = identity;
    s->list_ = listId;
    s->generation_ = id.generation;
    s->active_ = true;
    Lists().Get(listId)->signals.Append({s, id});
    *made = s;
    return Listener(id);
}

Listener Caller::Listen(std::string_view name, Handler<void()> handler) {
    Signal* s = nullptr;
    Listener made = NewSignal(name, handler.identity, &s);
    s->SetCallable<Signal::Kind::Plain>(std::move(handler.fn));
    return made;
}

Listener Caller::ListenEcho(std::string_view name, Handler<bool()> handler) {
    Signal* s = nullptr;
    Listener made = NewSignal(name, handler.identity, &s);
    s->SetCallable<Signal::Kind::Question>(std::move(handler.fn));
    return made;
}

void Caller::Call(std::string_view name) {
    Walk(name, [](Signal& s) {
        auto* fn = s.CallableAs<Signal::Kind::Plain, void()>();
        if (fn == nullptr) throw InvalidCastError("Listener of '" + s.listen() + "' expects an argument");
        if (*fn) (*fn)();
        return true;
    });
}

bool Caller::Echo(std::string_view name) {
    bool answer = false;
    Walk(name, [&](Signal& s) {
        auto* fn = s.CallableAs<Signal::Kind::Question, bool()>();
        if (fn == nullptr) throw InvalidCastError("Listener of '" + s.listen() + "' is no yes/no question");
        if (*fn && (*fn)()) {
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
    EventList* list = Lists().Get(found->second);
    if (list == nullptr) return;
    for (size_t i = 0; i < list->signals.size(); ++i) {
        Signal* s = list->signals[i].Get();
        if (s != nullptr && s->active_ && s->identity_ == identity) {
            Listener(list->signals[i].id).Clear();
            return;
        }
    }
}

void Caller::CancelListen(std::string_view name) {
    auto found = fakeEvents_.find(name);
    if (found == fakeEvents_.end()) return;
    RecordId id = found->second;
    fakeEvents_.erase(found);
    if (lastList_ == id) lastList_ = {};
    Forget(id);
}

void Caller::Destroy() {
    for (auto& [name, id] : fakeEvents_) Empty(id);
}

int Caller::RecordCount(std::string_view name) const {
    auto found = fakeEvents_.find(name);
    const EventList* list = found == fakeEvents_.end() ? nullptr : Lists().Get(found->second);
    return list != nullptr ? static_cast<int>(list->signals.size()) : 0;
}
