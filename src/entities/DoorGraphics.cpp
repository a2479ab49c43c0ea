/*
 * Shows a cake's dots by lending one point line to each loaded section and taking it back when the
 * section goes. ReserveSections stocks the shared pool ahead of time, and StartDoor sizes the grid
 * and hangs the canvas on the cake. It must run before StartSection, which ignores a cell outside
 * the grid. After that makeDot and removeDot edit a line's points, refresh draws them, and
 * RemoveSection empties the line and returns it to the pool.
 */
#include "entities/DoorGraphics.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entities/CakePartManager.h"
#include "entities/Door.h"
#include "run/GameMaster.h"

// Overwrites the entry in place when the name is known, so a property has one entry and GetFloat
// can stop at the first match. A new name is copied into a string, so the caller's text need not
// outlive the call.
void CakeMaterial::SetFloat(std::string_view property, float value) {
    for (auto& [name, v] : floats_) {
        if (name == property) {
            v = value;
            return;
        }
    }
    floats_.emplace_back(std::string(property), value);
}

float CakeMaterial::GetFloat(std::string_view property) const {
    for (const auto& [name, v] : floats_) {
        if (name == property) return v;
    }
    return 0.0f;
}

// There is one shared canvas, so each call takes it from its former parent: Awake puts it on the
// door's own transform, StartDoor on the cake. The zero position is set after the parent because
// it is measured from the new one.
void DoorGraphics::ParentCanvas(Transform& to) {
    LineCanvas& canvas = LineCanvas::Shared();
    canvas.renderMode = LineCanvas::RenderMode::WorldSpace;
    canvas.gameObject()->layer = 13;
    canvas.sortingOrder = 0;
    canvas.transform().SetParent(&to, true);
    canvas.transform().SetLocalPosition({0, 0, 0});
}

void DoorGraphics::MakePooledLine() {
    LineRenderer& line = LineCanvas::MakeLine("Dots", {}, fullGraph, kDotWidth, LineKind::Points);
    // A pooled line shows one section after another: room for a full section's dots.
    line.Reserve(CakeGrid::kDotsPerSection);
    line.Draw();
    pool.emplace_back(&line);
}

void DoorGraphics::Awake() {
    ParentCanvas(transform());
}

void DoorGraphics::ReserveSections(int rows, int columns) {
    if (sections.size() < static_cast<size_t>(std::max(rows, 0))) sections.resize(static_cast<size_t>(rows));
    for (auto& cells : sections) cells.reserve(static_cast<size_t>(std::max(columns, 0)));
    // A blast can load every section of the cake at once. The scene's doors share the free
    // lines, but each scene makes its own (the canvas goes with it): the pool is topped up to a
    // whole cake's worth now, while the door is made, rather than short in the middle of a
    // flight. Lines of a scene that went are dropped first, so they are not counted.
    std::erase_if(pool, [](const Handle<LineRenderer>& line) { return line.Get() == nullptr; });
    // Lines held by sections are not in the pool and do not count: a cake of 3 rows and 20 columns
    // wants 60 free lines, so with 45 free, 15 are made.
    const auto wanted = static_cast<size_t>(std::max(rows, 0) * std::max(columns, 0));
    pool.reserve(wanted);
    while (pool.size() < wanted) MakePooledLine();
}

void DoorGraphics::StartDoor(Transform& cake, const std::vector<std::vector<PartSection>>& allParts) {
    ParentCanvas(cake);
    sections.resize(allParts.size());
    for (size_t row = 0; row < allParts.size(); ++row) {
        // Empties the cells without giving their lines back to the pool, so sections still loaded
        // have to be removed before a new door starts.
        sections[row].assign(allParts[row].size(), Handle<LineRenderer>());
    }
    // Cleared first, so that without a door or a cake camera Update does nothing instead of
    // writing to the previous door's material.
    doorMaterial = nullptr;
    if (Door* door = Door::inst.Get()) {
        if (GameObject* cam = door->cakeCam.Get())
            doorMaterial = cam->GetComponentInChildren<CakeMaterial>(true);
    }
    GameMaster::caller().Call("doorSpawned");
}

LineRenderer* DoorGraphics::line(int row, int column) const {
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= sections.size()) return nullptr;
    const auto& cells = sections[static_cast<size_t>(row)];
    if (static_cast<size_t>(column) >= cells.size()) return nullptr;
    return cells[static_cast<size_t>(column)].Get();
}

// Expects an empty cell: the handle is overwritten, and a line already there would not return to
// the pool.
void DoorGraphics::StartSection(int row, int column, Vector2 centre) {
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= sections.size() ||
        static_cast<size_t>(column) >= sections[static_cast<size_t>(row)].size())
        return;
    // Lines whose canvas went with its scene are dropped on the way.
    LineRenderer* taken = nullptr;
    // A dead handle is popped and the next one tried; an empty pool gets a new line, so the loop
    // ends with a live one.
    while (taken == nullptr) {
        if (pool.empty()) MakePooledLine();
        taken = pool.back().Get();
        pool.pop_back();
    }
    taken->points.clear();
    taken->drawEnd = kDrawEnd;
    sections[static_cast<size_t>(row)][static_cast<size_t>(column)] = taken;
    taken->Draw();
    taken->transform().SetLocalPosition({centre.x, centre.y, 0});
}

// Changes the list without drawing, so a batch of dots needs only one refresh at the end.
void DoorGraphics::makeDot(int row, int column, Vector2 point) {
    if (LineRenderer* l = line(row, column)) l->points.push_back(point);
}

// Removes the first point equal to the given one, so pass the value makeDot received; a duplicate
// stays.
void DoorGraphics::removeDot(int row, int column, Vector2 point) {
    LineRenderer* l = line(row, column);
    if (l == nullptr) return;
    auto found = std::find(l->points.begin(), l->points.end(), point);
    if (found != l->points.end()) l->points.erase(found);
}

void DoorGraphics::refresh(int row, int column) {
    if (LineRenderer* l = line(row, column)) l->Draw();
}

// The cell is emptied at the end, so a second call finds no line and cannot put the same one in
// the pool twice.
void DoorGraphics::RemoveSection(int row, int column) {
    LineRenderer* l = line(row, column);
    if (l == nullptr) return;
    pool.emplace_back(l);
    l->points.clear();
    l->Draw();
    sections[static_cast<size_t>(row)][static_cast<size_t>(column)] = nullptr;
}

void DoorGraphics::RemoveAllSections() {
    // The test comes before the decrement, so the unsigned index reaches 0 without wrapping and an
    // empty grid is skipped.
    for (size_t row = sections.size(); row-- > 0;) {
        for (size_t column = sections[row].size(); column-- > 0;) {
            RemoveSection(static_cast<int>(row), static_cast<int>(column));
        }
    }
    CakePartManager::currentManager = nullptr;
}

void DoorGraphics::Update() {
    CakeMaterial* material = doorMaterial.Get();
    if (material == nullptr) return;
    // Negated to cancel the canvas's world x: at x 350 the offset is -350.
    material->SetFloat("_moveOffset", -LineCanvas::Shared().transform().position().x);
}

const StructFields& FieldsOf(const DoorGraphics*) {
    static const std::vector<FieldInfo> rows = {
        Field<DoorGraphics, std::string>("fullGraph", &DoorGraphics::fullGraph),
    };
    static const StructFields fields = StructFields::Of<DoorGraphics>("DoorGraphics", rows);
    return fields;
}
