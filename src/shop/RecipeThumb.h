#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/Caller.h"

class GameObject;
class TextMesh;

// A recipe of the book: an unlock button with its price in recipe pieces, then an open button.
class RecipeThumb : public Component {
  public:
    std::string myRecipe;
    int numPiecesNeeded = 0;
    Handle<GameObject> btUnlock;
    Handle<GameObject> btWatch;
    Handle<TextMesh> numToUnlock;

    bool Unlocked() const;
    // The answer to "ArecipeIsAvailable": affordable and not unlocked yet.
    bool Available() const;
    void OnUpdate();
    void UnlockMe();

    std::string TypeName() const override { return "RecipeThumb"; }

  protected:
    void Awake() override;

  private:
    Connection redraw_;
    Connection available_;
};
