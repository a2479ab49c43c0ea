#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"

class Sprite;

// A row of icons on the HUD life bar (the heroes, or the ring opponents): the first item full
// size, the rest small, then the knocked-out ones marked as such; slots left over are hidden.
class DisplayItems : public Component {
  public:
    // The slots in display order; the sprites of the children when none are set.
    std::vector<Handle<Sprite>> sprites;
    bool isAllies = false;

    void UpdateMe(const std::vector<int>& items, const std::vector<int>* knockedOut = nullptr);
    // The last boss's bar shows no icons.
    void ShowLastBoss();
    // The icon of an item number, empty for a number with none.
    std::string IconOf(int item) const;

    std::string TypeName() const override { return "DisplayItems"; }

  protected:
    void Awake() override;

  private:
    void CollectSlots();
};

// The row's slots are the sprites of its children, found as it wakes or is first filled; a
// template sets only whose icons it shows.
const StructFields& FieldsOf(const DisplayItems*);
inline const bool kDisplayItemsComponentType =
    ComponentTypes::Register<DisplayItems>(FieldsOf(static_cast<const DisplayItems*>(nullptr)));
