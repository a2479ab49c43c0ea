#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"

class TextMesh;
class TextWidthLimiter;

// Draws a bitmap text with the built-in dynamic font for the languages the bitmap fonts lack,
// copying the text across as it changes, and swaps back for the other languages. The bitmap
// text stays the one the game writes to. The check runs each time the text is enabled.
class LocalizedTextMesh : public Component {
  public:
    static constexpr std::string_view bFont = "Arial.ttf";

    Handle<TextMesh> tktm;  // the bitmap text
    Handle<TextMesh> tm;    // the dynamic-font text while the fallback is in force
    Handle<TextWidthLimiter> limiter;
    bool wasDynamic = false;
    std::string lastText;

    static bool needsDynamic(std::string_view currentLanguage);
    void OnLocalize();
    void FallbackToDynamicFont();
    void UnFallbackToDynamicFont();
    void UpdateColor();

    std::string TypeName() const override { return "LocalizedTextMesh"; }

  protected:
    void Awake() override;
    void OnEnable() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    void Fallback();
    void UnFallback();
};

// Gives the text on its object another localisation term on the mobile build (a "tap" where
// the desktop says "click").
class SetTermIfMobile : public Component {
  public:
    std::string newTerm;
    std::string TypeName() const override { return "SetTermIfMobile"; }

  protected:
    void Start() override;
};

const StructFields& FieldsOf(const SetTermIfMobile*);
inline const bool kSetTermIfMobileComponentType =
    ComponentTypes::Register<SetTermIfMobile>(FieldsOf(static_cast<const SetTermIfMobile*>(nullptr)));
inline const bool kLocalizedTextMeshComponentType =
    ComponentTypes::Register<LocalizedTextMesh>("LocalizedTextMesh");
