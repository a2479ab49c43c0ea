/*
 * FindPiece searches the owner's tree and sends a required miss to ReportMissingPiece, which works
 * out the template and the object's path and logs a warning the first time that combination turns
 * up. The set of reported misses is shared by the whole process and lasts until
 * ForgetMissingPieces empties it.
 */
#include "engine/Pieces.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace {
std::set<std::pair<std::string, std::string>>& Reported() {
    static std::set<std::pair<std::string, std::string>> reported;
    return reported;
}

// The object's template: its topmost ancestor, as made objects keep their template's name (a
// copy suffix aside). The UI root and its camera only hold packs, so a pack under them counts.
std::string TemplateOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent())
        chain.push_back(at->gameObject());
    // The chain runs from the object up to its root, so holders come off the end:
    // UIRoot/UICamera/Shop/Button gives Shop. The last entry always stays, which keeps back()
    // valid below.
    while (chain.size() > 1 && (chain.back()->name() == "UIRoot" || chain.back()->name() == "UICamera"))
        chain.pop_back();
    std::string name = chain.back()->name();
    // Cuts from the first "(Clone)" to the end, so Shop(Clone) and Shop count as one template.
    if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    return name;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* at = object.transform().parent(); at != nullptr; at = at->parent())
        path = at->gameObject()->name() + "/" + path;
    return path;
}
}  // namespace

void ReportMissingPiece(const Component& owner, std::string_view piece) {
    const GameObject* object = owner.gameObject();
    if (object == nullptr) return;
    std::string where = TemplateOf(*object);
    // The insert doubles as the test: it fails when this template already has the same path and
    // piece on record.
    if (!Reported().emplace(where, PathOf(*object) + ":" + std::string(piece)).second) return;
    Log::Warning(std::string(kMissingPieceWarning) + " in template " + where + ": " + owner.TypeName() +
                 " on " + PathOf(*object) + " looks for \"" + std::string(piece) + "\"");
}

Transform* FindPiece(const Component& owner, std::string_view path, Piece need) {
    const GameObject* object = owner.gameObject();
    if (object == nullptr) return nullptr;
    Transform* found = object->transform().Find(path);
    if (found == nullptr && need == Piece::Required) ReportMissingPiece(owner, path);
    return found;
}

void ForgetMissingPieces() {
    Reported().clear();
}
