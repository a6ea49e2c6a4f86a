// The test back end: the table behind the back-end calls, its overrides and
// its recorder.
#include "support/backend_fixture_internal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace {

// Stands behind the back-end calls while a FixtureBackend is alive, through a call table whose
// entries are instances of one dispatcher. Each call finds the active fixture in this pointer,
// copies its arguments, then runs either the test's override or the built-in answer, and is
// appended to the recorder last. Calls, settings and recorded sizes are all keyed by the address
// of the interface function. The recorder and settings share one mutex, while the records have
// another, held only during built-in answers and edits.
std::atomic<FixtureBackend*> g_active{nullptr};

// Texts are read as far as the longest the interface takes, and a bit.
constexpr size_t kTextLimit = 4096;

// Copies one argument by its static type. A null pointer, or a writable one other than
// LogSearchCond, keeps kind NONE with just the address in number, so LastInput finds nothing
// there.
template <class T>
FixtureArg RecordArg(const FixtureBackend& fx, uintptr_t key, size_t position, T value) {
    FixtureArg arg;
    if constexpr (std::is_arithmetic<T>::value || std::is_enum<T>::value) {
        arg.kind = FixtureArg::NUMBER;
        arg.number = static_cast<int64_t>(value);
    } else if constexpr (std::is_pointer<T>::value) {
        using Pointee = typename std::remove_pointer<T>::type;
        using Bare = typename std::remove_cv<Pointee>::type;
        arg.null = value == nullptr;
        arg.number = static_cast<int64_t>(reinterpret_cast<uintptr_t>(value));
        if (!value) return arg;
        if constexpr (std::is_same<Bare, char>::value) {
            // A const char* is an input text; a char* is filled by the call.
            if constexpr (std::is_const<Pointee>::value) {
                arg.kind = FixtureArg::TEXT;
                // The bound stops the read at 4096 characters even if no terminator turns up; a
                // longer text is recorded cut.
                arg.text.assign(value, strnlen(value, kTextLimit));
            }
        } else if constexpr (std::is_void<Bare>::value) {
            const size_t size = fx.RecordedSize(key, position);
            if (std::is_const<Pointee>::value && size) {
                arg.kind = FixtureArg::BYTES;
                const auto* bytes = static_cast<const uint8_t*>(value);
                arg.bytes.assign(bytes, bytes + size);
            }
        } else if constexpr (std::is_class<Bare>::value || std::is_union<Bare>::value) {
            // Records handed in, and the log search condition, which is read
            // before its result words are written.
            if (std::is_const<Pointee>::value || std::is_same<Bare, LogSearchCond>::value) {
                size_t size = fx.RecordedSize(key, position);
                // A size of 0 means none was set, so one record is copied. A call that takes an
                // array needs its full size registered, or only the first element is kept.
                if (!size) size = sizeof(Bare);
                arg.kind = FixtureArg::BYTES;
                const auto* bytes = reinterpret_cast<const uint8_t*>(value);
                arg.bytes.assign(bytes, bytes + size);
            }
        }
    }
    return arg;
}

template <class F>
struct Dispatch;

template <class R, class... A>
struct Dispatch<R (*)(A...)> {
    // Both functions are template parameters, so every table entry is a plain function pointer
    // that still knows its own key. Arguments are recorded before anything answers, which keeps
    // the input as it was even if the answer writes to it.
    template <R (*Call)(A...), R (*Answer)(A...)>
    static R Run(A... args) {
        FixtureBackend* fx = FixtureBackend::Active();
        if (!fx) {
            // The table outlived its fixture: a thread still calling.
            std::fprintf(stderr, "test back end called without a fixture\n");
            std::abort();
        }
        const uintptr_t key = FixtureBackend::Key(Call);
        FixtureCall call;
        call.key = key;
        size_t position = 0;
        (call.args.push_back(RecordArg(*fx, key, position++, args)), ...);
        // The shared pointer keeps the override alive through this call, even if Restore drops it
        // from the map meanwhile.
        const auto over = fx->FindOverride<R, A...>(key);
        if constexpr (std::is_void<R>::value) {
            if (over) {
                (*over)(args...);
            } else {
                std::lock_guard<std::mutex> lock(fx->answer_mutex());
                Answer(args...);
            }
            fx->Append(std::move(call));
        } else {
            R result;
            if (over) {
                // Overrides run without the answer mutex, so they may call Edit or other back-end
                // calls without deadlocking.
                result = (*over)(args...);
            } else {
                std::lock_guard<std::mutex> lock(fx->answer_mutex());
                result = Answer(args...);
            }
            if constexpr (std::is_same<R, int>::value) {
                // Looked up after the answer has run, so a forced result replaces an override's
                // return value as well: with SetResult 3 and an override returning 0, the caller
                // gets 3 and 3 is recorded.
                if (const std::optional<int> forced = fx->ForcedResult(key)) result = *forced;
                call.result = result;
            }
            fx->Append(std::move(call));
            return result;
        }
    }
};

struct Names {
    std::map<uintptr_t, const char*> byKey;
    Names() {
#define FIXTURE_NAME(name) byKey[FixtureBackend::Key(&::name)] = #name;
        SC_INTERFACE_CALLS(FIXTURE_NAME)
#undef FIXTURE_NAME
    }
};

const char* NameOf(uintptr_t key) {
    static const Names names;
    auto it = names.byKey.find(key);
    return it == names.byKey.end() ? "?" : it->second;
}

const ScCallTable& FixtureTable() {
    // Built once and kept for the whole process, so the pointer given to ScSetCallTable stays
    // valid across successive fixtures.
    static const ScCallTable table = [] {
        ScCallTable t{};
#define FIXTURE_ENTRY(name) \
    t.name = &Dispatch<decltype(&::name)>::template Run<&::name, &fixture_answer::name>;
        SC_INTERFACE_CALLS(FIXTURE_ENTRY)
#undef FIXTURE_ENTRY
        return t;
    }();
    return table;
}

}  // namespace

FixtureBackend::FixtureBackend() {
    FixtureDefaultRecords(&records_);
    // The custom protocol store takes all sixteen records at once.
    sizes_[{Key(&::sc_if_set_custom_proto_cfg), 0}] = sizeof(CustomProtoCfg) * CUSTOM_PROTO_COUNT;
    FixtureBackend* expected = nullptr;
    // Records and sizes are ready before the fixture is published here, and the table goes in
    // last, so no routed call meets a half-built fixture.
    if (!g_active.compare_exchange_strong(expected, this)) {
        std::fprintf(stderr, "a second test back end while one is on\n");
        std::abort();
    }
    ScSetCallTable(&FixtureTable());
}

FixtureBackend::~FixtureBackend() {
    // The table goes first: clearing the pointer before it would send a new call into Run with no
    // active fixture, which aborts.
    ScSetCallTable(nullptr);
    g_active.store(nullptr);
}

FixtureBackend* FixtureBackend::Active() {
    return g_active.load();
}

void FixtureBackend::Edit(const std::function<void(FixtureRecords&)>& change) {
    // This mutex is not recursive, so change must not make a back-end call that uses a built-in
    // answer.
    std::lock_guard<std::mutex> lock(answer_mutex_);
    change(records_);
}

std::vector<FixtureCall> FixtureBackend::History() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<std::string> FixtureBackend::CallNames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const FixtureCall& c : calls_) names.emplace_back(c.name);
    return names;
}

void FixtureBackend::ClearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the history goes; forced results, overrides and recorded sizes stay in force.
    calls_.clear();
}

std::optional<int> FixtureBackend::ForcedResult(uintptr_t key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = results_.find(key);
    if (it == results_.end()) return std::nullopt;
    return it->second;
}

size_t FixtureBackend::RecordedSize(uintptr_t key, size_t position) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = sizes_.find({key, position});
    return it == sizes_.end() ? 0 : it->second;
}

void FixtureBackend::Append(FixtureCall call) {
    call.name = NameOf(call.key);
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(call));
}
