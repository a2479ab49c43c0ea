// Feeds arbitrary texts to the save reader. Whatever the text, reading ends in a SaveTextError
// or in filled components, never in a crash, a hang or a sanitizer report; and a text that
// reads, wholly or salvaged in part, must write a text that reads again whole, with nothing
// skipped and no member left out, to the very same text (the writer produces only what its own
// reader takes back).
//
// Every input is tried as a whole save text, read into a save object made from the game's
// template, and directly as the text of each saved component, so the component readers are
// reached without the fuzzer having to build an envelope first.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/ConfigureStats.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/SaveText.h"

namespace {

[[noreturn]] void Fail(const std::string& what, std::string_view text) {
    std::fprintf(stderr, "save reader fault: %s\ntext: %.*s\n", what.c_str(), static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

// What the writer makes is strict JSON, the component texts inside the envelope included:
// our reader forgives raw control characters, other readers of a save (the cloud, a support
// tool) need not.
void ExpectStrictJson(const std::string& written) {
    const nlohmann::json parsed = nlohmann::json::parse(written, nullptr, false);
    if (parsed.is_discarded()) Fail("the writer's text is not strict JSON", written);
    const auto items = parsed.find("StoredItem");
    if (items == parsed.end() || !items->is_object() || !items->contains("___contents")) return;
    for (const nlohmann::json& record : (*items)["___contents"]) {
        const auto data = record.find("Data");
        if (data != record.end() && data->is_string() && !nlohmann::json::accept(data->get<std::string>()))
            Fail("a component text is not strict JSON", data->get<std::string>());
    }
}

// The text written from what was read must read back and write the same text again.
template <class ReadAndWrite>
void ExpectStableText(const std::string& written, ReadAndWrite readInto) {
    ExpectStrictJson(written);
    std::string again;
    try {
        again = readInto(written);
    } catch (const SaveTextError& e) {
        Fail(std::string("the writer's own text does not read: ") + e.what(), written);
    }
    if (again != written) Fail("the text changed on a second round: " + again, written);
}

template <class T>
void ReadAsComponent(std::string_view text, SaveText::Misfit misfit) {
    T first;
    try {
        SaveText::Read(text, first, misfit);
    } catch (const SaveTextError&) {
        return;
    }
    const std::string written = SaveText::Write(first);
    ExpectStableText(written, [](const std::string& t) {
        T second;
        if (SaveText::Read(t, second, SaveText::Misfit::KeepMember) != 0)
            Fail("a member of the writer's own text does not fit", t);
        return SaveText::Write(second);
    });
}

template <class T>
void ReadAsComponent(std::string_view text) {
    ReadAsComponent<T>(text, SaveText::Misfit::Fail);
    ReadAsComponent<T>(text, SaveText::Misfit::KeepMember);
}

// Reads `text` into a fresh save object and gives back the text written from it; a failed
// read passes its SaveTextError on.
std::string ThroughSaveObject(std::string_view text, JSONLevelSerializer::LoadReport& report) {
    GameObject* save = Templates::Instantiate("_save_");
    try {
        report = JSONLevelSerializer::LoadLevel(text, *save);
    } catch (...) {
        Object::DestroyImmediate(save);
        throw;
    }
    std::string written = JSONLevelSerializer::SerializeLevel(*save, "_save_");
    Object::DestroyImmediate(save);
    return written;
}

void ReadAsSave(std::string_view text) {
    std::string written;
    JSONLevelSerializer::LoadReport report;
    try {
        written = ThroughSaveObject(text, report);
    } catch (const SaveTextError&) {
        return;
    }
    ExpectStableText(written, [](const std::string& t) {
        JSONLevelSerializer::LoadReport again;
        std::string rewritten = ThroughSaveObject(t, again);
        if (!again.skipped.empty())
            Fail("a record of the writer's own text was skipped: " + again.skipped[0].why, t);
        if (again.misfits != 0) Fail("a member of the writer's own text does not fit", t);
        return rewritten;
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Log::SetQuiet(true);
    Engine::Reset();
    RegisterSaveTemplate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAsSave(text);
    ReadAsComponent<Progress>(text);
    ReadAsComponent<Times>(text);
    ReadAsComponent<Settings>(text);
    ReadAsComponent<MissionSave>(text);
    ReadAsComponent<PlexStats>(text);
    ReadAsComponent<ConfigureStats>(text);
    return 0;
}
