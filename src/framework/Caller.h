#pragma once

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.h"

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
}  // namespace detail

// A handler bound to a member function of an object: Bind<&Puppet::CheckIfActive>(this).
// Two binds of the same member on the same object are the same handler.
template <auto Method, class T>
auto Bind(T* target) {
    using Sig = typename detail::MemberSig<decltype(Method)>::type;
    return Handler<Sig>(
        [target](auto&&... args) -> decltype(auto) {
            return (target->*Method)(std::forward<decltype(args)>(args)...);
        },
        HandlerIdentity{target, detail::FunctionKey<Method>()});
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

// One listener record. Its holder may clear it (Clear) to cancel the listener.
class Signal {
  public:
    enum class Kind { Plain, WithArgument, Question, TypedQuestion };

    bool hasAct() const { return active_; }
    void Clear();
    const std::string& listen() const { return listen_; }

  private:
    friend class Caller;
    std::string listen_;
    Kind kind_ = Kind::Plain;
    std::type_index type_ = typeid(void);
    std::function<void()> plain_;
    std::function<bool()> question_;
    std::any typed_;  // std::function<void(T)> or std::function<T()>
    HandlerIdentity identity_;
    bool active_ = false;
};

// A listener's record, shared by the bus and whoever holds it to cancel the listener later.
// A handler must not own its own record (capture it weakly): the two would keep each other alive.
using Listener = std::shared_ptr<Signal>;

// A named-event bus. Listeners of a name run from the last registered to the first; a listener
// added during a call of its name waits for the next call; a listener cancelled during a call
// is skipped if the walk has not reached it yet.
class Caller {
  public:
    Caller() = default;
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;

    // A process-wide bus that nothing of the game uses; kept for completeness of the bus API.
    static Caller& instance();

    Listener Listen(std::string_view name, Handler<void()> handler);
    template <class T>
    Listener Listen(std::string_view name, Handler<void(T)> handler) {
        Listener s = NewSignal(name, Signal::Kind::WithArgument, typeid(Arg<T>), handler.identity);
        s->typed_ = std::function<void(Arg<T>)>(std::move(handler.fn));
        return s;
    }
    Listener ListenEcho(std::string_view name, Handler<bool()> handler);
    template <class T>
    Listener ListenEcho(std::string_view name, Handler<T()> handler) {
        Listener s = NewSignal(name, Signal::Kind::TypedQuestion, typeid(T), handler.identity);
        s->typed_ = std::function<T()>(std::move(handler.fn));
        return s;
    }

    void Call(std::string_view name);
    template <class V>
    void Call(std::string_view name, V&& value) {
        using T = Arg<std::decay_t<V>>;
        const T& arg = value;
        Walk(name, [&](Signal& s) {
            auto* fn = s.kind_ == Signal::Kind::WithArgument && s.type_ == typeid(T)
                           ? std::any_cast<std::function<void(T)>>(&s.typed_)
                           : nullptr;
            if (fn == nullptr)
                throw InvalidCastError("Listener of '" + s.listen_ + "' takes another argument type");
            (*fn)(arg);
            return true;
        });
    }

    bool Echo(std::string_view name);
    template <class T>
    std::vector<T> Echo(std::string_view name) {
        std::vector<T> answers;
        Walk(name, [&](Signal& s) {
            auto* fn = s.kind_ == Signal::Kind::TypedQuestion && s.type_ == typeid(T)
                           ? std::any_cast<std::function<T()>>(&s.typed_)
                           : nullptr;
            if (fn == nullptr) throw InvalidCastError("Listener of '" + s.listen_ + "' answers another type");
            T answer = (*fn)();
            if (!IsNull(answer)) answers.push_back(std::move(answer));
            return true;
        });
        return answers;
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
    // Forgets the name: its whole list is dropped.
    void CancelListen(std::string_view name);
    // Forgets every name.
    void Destroy();

    // Live and cancelled-but-not-yet-dropped records under a name (for tests and diagnostics).
    int RecordCount(std::string_view name) const;

    // Spare records ready for reuse, across every bus.
    static int CachedSignals();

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

    using SignalList = std::vector<Listener>;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Listener NewSignal(std::string_view name, Signal::Kind kind, std::type_index type,
                       HandlerIdentity identity);
    void CancelIdentity(std::string_view name, HandlerIdentity identity);

    // Walks the name's list from the last record to the first, recycling cleared records;
    // visit returns false to stop the walk.
    template <class Visit>
    void Walk(std::string_view name, Visit&& visit) {
        auto found = fakeEvents_.find(name);
        if (found == fakeEvents_.end()) return;
        // Hold the list itself: a listener may drop the name meanwhile, and the walk goes on
        // over the listeners it started with.
        std::shared_ptr<SignalList> list = found->second;
        for (size_t i = list->size(); i-- > 0;) {
            if (i >= list->size()) continue;  // a nested call of the same name shortened the list
            Signal& s = *(*list)[i];
            if (!s.active_) {
                Recycle((*list)[i]);
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // Keep the record alive while its handler runs, even if it cancels itself.
            Listener keep = (*list)[i];
            if (!visit(s)) return;
        }
    }

    static void Recycle(Listener& record);

    std::unordered_map<std::string, std::shared_ptr<SignalList>, NameHash, std::equal_to<>> fakeEvents_;
};
