#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory_resource>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/RecordStore.h"
#include "engine/StringHash.h"
#include "engine/WalkList.h"

// Who a handler is, so a listener can be cancelled by naming the same handler again:
// the target object and the function. Handlers made from bare lambdas have no identity and
// are cancelled through the record that Listen returned.
struct HandlerIdentity {
    const void* target = nullptr;
    const void* function = nullptr;
    bool known() const { return function != nullptr; }
    bool operator==(const HandlerIdentity&) const = default;
};

template <class Sig>
struct Handler {
    std::function<Sig> fn;
    HandlerIdentity identity;

    Handler() = default;
    template <class F, class = std::enable_if_t<std::is_constructible_v<std::function<Sig>, F> &&
                                                !std::is_same_v<std::decay_t<F>, Handler>>>
    Handler(F&& f) : fn(std::forward<F>(f)) {}  // NOLINT: lambdas convert like plain callables
    Handler(std::function<Sig> f, HandlerIdentity id) : fn(std::move(f)), identity(id) {}
};

namespace detail {
template <auto Fn>
const void* FunctionKey() {
    static const char key = 0;
    return &key;
}

template <class M>
struct MemberSig;
template <class T, class R, class... A>
struct MemberSig<R (T::*)(A...)> {
    using type = R(A...);
};
template <class T, class R, class... A>
struct MemberSig<R (T::*)(A...) const> {
    using type = R(A...);
};

template <class R>
R NoAnswer() {
    if constexpr (!std::is_void_v<R>) return R{};
}
}  // namespace detail

// A handler bound to a member function of an object: Bind<&Puppet::CheckIfActive>(this).
// Two binds of the same member on the same object are the same handler. An engine object is
// held by its handle: once it is gone the handler does nothing (a question answers the
// empty value), so a listener its owner forgot to cancel cannot reach freed memory.
template <auto Method, class T>
auto Bind(T* target) {
    using Sig = typename detail::MemberSig<decltype(Method)>::type;
    if constexpr (std::is_base_of_v<Object, T>) {
        return Handler<Sig>(
            [held = Handle<T>(target)](auto&&... args) -> decltype(auto) {
                using R = std::invoke_result_t<decltype(Method), T*, decltype(args)...>;
                T* live = held.Get();
                if (live == nullptr) return detail::NoAnswer<R>();
                return (live->*Method)(std::forward<decltype(args)>(args)...);
            },
            HandlerIdentity{target, detail::FunctionKey<Method>()});
    } else {
        return Handler<Sig>(
            [target](auto&&... args) -> decltype(auto) {
                return (target->*Method)(std::forward<decltype(args)>(args)...);
            },
            HandlerIdentity{target, detail::FunctionKey<Method>()});
    }
}

// A handler bound to a free function: Bind<&OnSaved>().
template <auto Function>
auto Bind() {
    using Sig = std::remove_pointer_t<decltype(Function)>;
    return Handler<Sig>(std::function<Sig>(Function),
                        HandlerIdentity{nullptr, detail::FunctionKey<Function>()});
}

// A handler of one kind met by an operation of another kind under the same name.
class InvalidCastError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// One listener record, kept in the bus's record store. Its callable sits in the record
// itself (any std::function fits the same few words), so a listen allocates nothing once the
// store is warm.
class Signal {
  public:
    enum class Kind { Plain, WithArgument, Question, TypedQuestion };

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { ResetCallable(); }

    // The event's name, kept once by the event's list rather than by each of its listeners.
    const std::string& listen() const;
    bool active() const { return active_; }

  private:
    friend class Caller;
    friend class Listener;
    friend struct SignalPolicy;
    friend struct SignalRef;

    // One key per kind and signature, so a call checks both with one comparison.
    template <Kind K, class Sig>
    static const void* SignatureKey() {
        static const char key = 0;
        return &key;
    }
    template <Kind K, class Sig>
    void SetCallable(std::function<Sig>&& fn) {
        static_assert(sizeof(std::function<Sig>) <= sizeof(callable_) &&
                      alignof(std::function<Sig>) <= alignof(std::function<void()>));
        ResetCallable();
        new (callable_) std::function<Sig>(std::move(fn));
        destroy_ = [](void* p) { static_cast<std::function<Sig>*>(p)->~function(); };
        signature_ = SignatureKey<K, Sig>();
        kind_ = K;
    }
    // The callable when it is of that kind and signature.
    template <Kind K, class Sig>
    std::function<Sig>* CallableAs() {
        return signature_ == SignatureKey<K, Sig>()
                   ? std::launder(reinterpret_cast<std::function<Sig>*>(callable_))
                   : nullptr;
    }
    void ResetCallable() {
        if (destroy_ != nullptr) destroy_(callable_);
        destroy_ = nullptr;
        signature_ = nullptr;
    }

    // What a call reads comes first, in one cache line.
    alignas(std::function<void()>) unsigned char callable_[sizeof(std::function<void()>)];
    const void* signature_ = nullptr;
    uint32_t generation_ = 0;  // of its record while live; 0 once cancelled or retired
    bool active_ = false;
    Kind kind_ = Kind::Plain;
    void (*destroy_)(void*) = nullptr;
    HandlerIdentity identity_;
    RecordId list_;  // the name's list it sits in
};

// A listener as its holder keeps it: a small value that names the bus's record. It reads as
// cancelled once the listener is cancelled or the bus has dropped it, and never reaches a
// record that a newer listener took over. Written like a pointer to the record
// (`listener->Clear()`), which is what it used to be.
class Listener {
  public:
    Listener() = default;
    Listener(const Listener&) = default;
    Listener& operator=(const Listener&) = default;
    // Provided rather than defaulted: a listener that is held and never read again still does
    // its job (it is cancelled through later), and the compiler should not call it unused.
    ~Listener() {}  // NOLINT(modernize-use-equals-default)

    // Holds a record id (a listen was made), whether or not the listener is still live.
    explicit operator bool() const { return id_.valid(); }
    // Registered and not cancelled.
    bool hasAct() const;
    // Cancels the listener; the bus skips it and drops it. Nothing happens once it is gone.
    void Clear() const;
    // The event name, or an empty name once the record is gone.
    const std::string& listen() const;
    void reset() { id_ = {}; }

    const Listener* operator->() const { return this; }
    RecordId id() const { return id_; }
    bool operator==(const Listener&) const = default;

  private:
    friend class Caller;
    explicit Listener(RecordId id) : id_(id) {}
    RecordId id_;
};

// A listener that belongs to whoever holds it: the listen is cancelled when the holder lets
// it go, so a handler that reaches into an object (a `this` it captured) ends with that object
// when the connection is one of the object's members. Letting go is being destroyed, being
// assigned another listen (the old one is cancelled first), or Cancel. Moving hands the one
// listener over: the moved-from connection holds nothing and cancels nothing.
// As small as the listener it holds; holding one takes nothing from the heap.
class Connection {
  public:
    Connection() = default;
    Connection(Listener listener) : listener_(listener) {}  // NOLINT: `held_ = bus.Listen(...)`
    Connection(Connection&& other) noexcept : listener_(std::exchange(other.listener_, Listener())) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Cancel();
            listener_ = std::exchange(other.listener_, Listener());
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { listener_.Clear(); }

    // Cancels the listener now; the connection holds nothing afterwards.
    void Cancel() {
        listener_.Clear();
        listener_.reset();
    }
    // Holds a listener that is registered and not cancelled.
    bool hasAct() const { return listener_.hasAct(); }
    explicit operator bool() const { return static_cast<bool>(listener_); }
    const Listener& listener() const { return listener_; }

  private:
    Listener listener_;
};

// One entry of a name's list: the record's address and id. Records never move and are never
// freed, so a call reaches each listener in one step; the generation check reads a cancelled
// or retired record as absent, in one comparison.
struct SignalRef {
    Signal* record = nullptr;
    RecordId id;
    Signal* Get() const { return record->generation_ == id.generation ? record : nullptr; }
};

// What a name's list does with its dead entries: a cancelled record is dead, and dropping it
// gives it back to the store.
struct SignalPolicy {
    static bool IsDead(const SignalRef& ref);
    static void Drop(const SignalRef& ref);
};

// A named-event bus. Listeners of a name run from the last registered to the first; a listener
// added during a call of its name waits for the next call; a listener cancelled during a call
// is skipped if the walk has not reached it yet.
class Caller {
  public:
    Caller();
    ~Caller();
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;

    Listener Listen(std::string_view name, Handler<void()> handler);
    template <class T>
    Listener Listen(std::string_view name, Handler<void(T)> handler) {
        Signal* s = nullptr;
        Listener made = NewSignal(name, handler.identity, &s);
        s->SetCallable<Signal::Kind::WithArgument>(std::function<void(Arg<T>)>(std::move(handler.fn)));
        return made;
    }
    Listener ListenEcho(std::string_view name, Handler<bool()> handler);
    template <class T>
    Listener ListenEcho(std::string_view name, Handler<T()> handler) {
        Signal* s = nullptr;
        Listener made = NewSignal(name, handler.identity, &s);
        s->SetCallable<Signal::Kind::TypedQuestion>(std::function<T()>(std::move(handler.fn)));
        return made;
    }

    void Call(std::string_view name);
    template <class V>
    void Call(std::string_view name, V&& value) {
        using T = Arg<std::decay_t<V>>;
        const T& arg = value;
        Walk(name, [&](Signal& s) {
            // A listener that takes the value by reference reads the caller's; one that takes
            // it by value gets its own copy.
            if (auto* byRef = s.CallableAs<Signal::Kind::WithArgument, void(const T&)>()) {
                (*byRef)(arg);
                return true;
            }
            auto* fn = s.CallableAs<Signal::Kind::WithArgument, void(T)>();
            if (fn == nullptr)
                throw InvalidCastError("Listener of '" + s.listen() + "' takes another argument type");
            (*fn)(arg);
            return true;
        });
    }

    bool Echo(std::string_view name);
    template <class T>
    std::vector<T> Echo(std::string_view name) {
        std::vector<T> answers;
        Echo(name, answers);
        return answers;
    }
    // The answers into a list the caller keeps: cleared first, its room kept.
    template <class T>
    void Echo(std::string_view name, std::vector<T>& answers) {
        answers.clear();
        Walk(name, [&](Signal& s) {
            auto* fn = s.CallableAs<Signal::Kind::TypedQuestion, T()>();
            if (fn == nullptr)
                throw InvalidCastError("Listener of '" + s.listen() + "' answers another type");
            T answer = (*fn)();
            if (!IsNull(answer)) answers.push_back(std::move(answer));
            return true;
        });
    }

    // Cancels the first registration (oldest first) of the handler under the name.
    template <class Sig>
    void CancelListen(std::string_view name, const Handler<Sig>& handler) {
        CancelIdentity(name, handler.identity);
    }
    template <class Sig>
    void CancelListenEcho(std::string_view name, const Handler<Sig>& handler) {
        CancelIdentity(name, handler.identity);
    }
    // Forgets the name: its whole list is dropped (a call of it that is running still walks
    // the listeners it started with).
    void CancelListen(std::string_view name);
    // Drops every listener. The names keep their lists, and the room those grew to, for the next
    // listens of the same names (a run's listeners come back under the same names every run).
    void Destroy();

    // Live and cancelled-but-not-yet-dropped records under a name (for tests and diagnostics).
    int RecordCount(std::string_view name) const;

    // Listener records alive on every bus, and spare ones ready for reuse.
    static int LiveSignals();
    // Listeners registered on every bus and not cancelled (a cancelled record lives on until
    // its list is next compacted, so LiveSignals counts it a little longer).
    static int ActiveSignals();
    static int CachedSignals();
    // Makes room for `lists` more names and `signals` more listeners than are alive now, across
    // every bus, each name's list (those in use too) with room for a crowd of listeners: a
    // flight that meets an event for the first time (an unlock, a new opponent's cue), or more
    // listeners of a name at once than ever before, then takes warm records instead of growing
    // the stores.
    static void ReserveRoom(int lists, int signals);
    // Room in this bus's list for `name` for `count` listeners at once, making the list if the
    // name has none yet: for a name that every object of a crowded flight hears, whose crowd
    // outgrows the room every list is given.
    void ReserveListeners(std::string_view name, size_t count);
    // Each active listener of every bus: its event's name and the object its handler was made
    // on (null for a bare callable). A long session that keeps listening to something shows
    // which event, and whose listener, here.
    static void ForEachActiveSignal(const std::function<void(const std::string& event, const void* target)>& visit);

  private:
    // String literals travel as std::string.
    template <class T>
    using Arg =
        std::conditional_t<std::is_same_v<T, const char*> || std::is_same_v<T, char*>, std::string, T>;

    template <class T>
    static bool IsNull(const T& answer) {
        if constexpr (std::is_pointer_v<T>) {
            return answer == nullptr;
        } else if constexpr (requires { answer.Get(); }) {
            return answer.Get() == nullptr;
        } else {
            return false;
        }
    }

    // The listeners of one name. A list that is walked when its name is forgotten lives on,
    // detached, until that walk ends.
    struct EventList {
        WalkList<SignalRef, SignalPolicy> signals;
        bool dropped = false;
        // The list's event: a record reused for another name takes its room along, so a
        // listener made on a warm bus copies no name.
        std::string name;
    };
    friend class Signal;
    friend class Listener;
    friend struct SignalPolicy;
    static RecordStore<Signal>& Signals();
    static RecordStore<EventList>& Lists();
    static void RetireList(RecordId list);
    static void EndWalk(EventList& list, RecordId id);

    // The list of `name`, made (or made again, after a walk dropped it) when there is none.
    RecordId ListFor(std::string_view name);
    Listener NewSignal(std::string_view name, HandlerIdentity identity, Signal** made);
    // The list of a name, through a one-name cache: the same name is often raised again and
    // again (every frame, say), and the look-up would cost more than a short walk.
    RecordId Find(std::string_view name);
    void CancelIdentity(std::string_view name, HandlerIdentity identity);
    void Forget(RecordId list);
    // Drops the list's listeners and keeps the list; a list being walked is dropped whole at
    // the end of its walk instead, and its name gets a new list on its next listen.
    void Empty(RecordId list);

    // Walks the name's list by the walk rule, from the last record to the first; visit
    // returns false to stop. Nothing of the bus object is touched once a handler has run: a
    // handler may forget the name, or destroy the bus.
    template <class Visit>
    void Walk(std::string_view name, Visit&& visit) {
        const RecordId listId = Find(name);
        // None for a name never listened to, and for one whose list was dropped at the end of a
        // walk (the name keeps its entry until it is listened to again).
        EventList* found = Lists().Get(listId);
        if (found == nullptr) return;
        EventList& list = *found;
        struct End {
            EventList& list;
            RecordId id;
            std::optional<WalkList<SignalRef, SignalPolicy>::Walk> walk;
            ~End() {
                walk.reset();
                EndWalk(list, id);
            }
        } end{list, listId, std::nullopt};
        end.walk.emplace(list.signals);
        for (size_t i = end.walk->count(); i-- > 0;) {
            Signal* s = list.signals[i].Get();
            if (s == nullptr) continue;
            if (!visit(*s)) return;
        }
    }

    // The names and the look-up cache's copy take their memory from one pool every bus shares
    // (see Caller.cpp), so a name first heard in the middle of a flight costs no heap call.
    std::pmr::unordered_map<std::pmr::string, RecordId, StringHash, std::equal_to<>> fakeEvents_;
    std::pmr::string lastName_;
    RecordId lastList_;
};
