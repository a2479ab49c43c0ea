#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/Caller.h"

class GameObject;
class TextMesh;

// A glitch: an optional rule change bought with recipe pieces and then switched on or off at
// will. The catalogue only names them; each takes effect where the run reads the saved list of
// glitches switched on.
struct Mod {
    int price = 0;
    std::string id;
    std::string lockedText;
    std::function<bool()> lockedVerif;
    std::string title;
    std::string description;
    std::string pic;

    // The catalogue, in the shop's order.
    static const std::vector<Mod>& mods();
    // The glitch of that id is switched on in the save.
    static bool IsActive(const std::string& id);
};

// One row of the glitch shop: a buy button with the price, or once bought an on/off toggle.
class ModEntry : public Component {
  public:
    const Mod* source = nullptr;
    Handle<GameObject> lockedGo;
    Handle<GameObject> buyGo;
    Handle<GameObject> toggleGo;
    bool toggled = false;
    Handle<GameObject> buttonToggle;
    Handle<TextMesh> buttonToggleText;

    void Setup(const Mod& mod);
    // The row's answer to "AglitchIsAvailable": affordable and not bought yet.
    bool returnAvailable() const;
    // Redraws the row from the save.
    void Refresh();
    void UpdateToggle(bool instant);
    // The row is pressed: buys the glitch, or switches a bought one.
    void OnSelect();

    std::string TypeName() const override { return "ModEntry"; }

  protected:
    void OnEnable() override;

  private:
    bool Locked() const;
    Connection available_;
};

// Builds one row per catalogue entry under itself, 115 apart.
class ListOfMods : public Component {
  public:
    std::string modPrefab;

    std::string TypeName() const override { return "ListOfMods"; }

  protected:
    void Awake() override;
};
