/*
 * Recycles listen records through one static list: Get takes the last parked record or makes a new
 * one when the list is empty, and Delete clears the record's callable, lets go of its signal and
 * parks it for the next Get.
 */
#include "framework/ListenObject.h"

#include <utility>

std::vector<std::unique_ptr<ListenObject>>& ListenObject::cache() {
    static std::vector<std::unique_ptr<ListenObject>> records;
    return records;
}

std::unique_ptr<ListenObject> ListenObject::Get(Listener signal, std::string_view name, HandlerIdentity who) {
    std::unique_ptr<ListenObject> record;
    auto& pool = cache();
    if (!pool.empty()) {
        record = std::move(pool.back());
        pool.pop_back();
    } else {
        record = std::make_unique<ListenObject>();
    }
    // A reused record still holds its old name until here; assigning into it can reuse the
    // string's buffer.
    record->listen.assign(name);
    record->signal = std::move(signal);
    record->who = who;
    return record;
}

void ListenObject::Delete(std::unique_ptr<ListenObject> record) {
    if (record == nullptr) return;
    if (record->signal) record->signal->Clear();
    // Let go of the bus's record, so the bus can reuse it once it has dropped it.
    record->signal.reset();
    record->who = {};
    cache().push_back(std::move(record));
}

bool ListenObject::Matches(std::string_view name, const HandlerIdentity& handler) const {
    return handler.known() && who == handler && listen == name && signal && signal->hasAct();
}
