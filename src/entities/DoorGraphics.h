#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"
#include "engine/Object.h"

class PartSection;
class Transform;

// The float properties of the cake picture's material ("_moveOffset"), kept as plain data for
// a window to read.
class CakeMaterial : public Component {
  public:
    void SetFloat(std::string_view property, float value);
    // 0 for a property never set.
    float GetFloat(std::string_view property) const;
    bool IsBehaviour() const override { return false; }
    std::string TypeName() const override { return "CakeMaterial"; }

  private:
    std::vector<std::pair<std::string, float>> floats_;
};

// Draws the dots of the door's cake: one point line per loaded section, taken from a pool
// shared by every door of the scene, filled when a door is made, so that sections coming and
// going as the camera moves make no new lines.
class DoorGraphics : public Component {
  public:
    static constexpr int kDrawEnd = 60;
    static constexpr float kDotWidth = 71;

    std::string fullGraph = "cakeDot";
    std::vector<std::vector<Handle<LineRenderer>>> sections;  // [row][column]
    Handle<CakeMaterial> doorMaterial;
    // Free lines of every door; lines of a destroyed scene are never reused.
    static std::vector<Handle<LineRenderer>>& pool;

    void StartDoor(Transform& cake, const std::vector<std::vector<PartSection>>& allParts);
    // Room for a cake of that many rows and columns, so starting its door lists nothing anew,
    // and free lines in the pool for all its sections at once.
    void ReserveSections(int rows, int columns);
    void StartSection(int row, int column, Vector2 centre);
    void makeDot(int row, int column, Vector2 point);
    void removeDot(int row, int column, Vector2 point);
    void refresh(int row, int column);
    void RemoveSection(int row, int column);
    void RemoveAllSections();
    // The line of a loaded section; nullptr otherwise.
    LineRenderer* line(int row, int column) const;

    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
    std::string TypeName() const override { return "DoorGraphics"; }

  protected:
    void Awake() override;

  private:
    void ParentCanvas(Transform& to);
    void MakePooledLine();
};

const StructFields& FieldsOf(const DoorGraphics*);
inline const bool kDoorGraphicsComponentType =
    ComponentTypes::Register<DoorGraphics>(FieldsOf(static_cast<const DoorGraphics*>(nullptr)));
inline const bool kCakeMaterialComponentType = ComponentTypes::Register<CakeMaterial>("CakeMaterial");
