#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/UIPage.h"

class Sprite;
class TextMesh;
class UIItem;

// The card popup that announces an unlock or a reward: a title, a card caption, a description,
// a picture and a card frame coloured by the kind of thing unlocked.
class UIQMPopup : public UIPage {
  public:
    std::function<void(UIItem*)> yesCallback;
    std::function<void(UIItem*)> noCallback;
    Handle<TextMesh> titleText;
    Handle<TextMesh> cardText;
    Handle<TextMesh> descriptionText;
    Handle<Sprite> imageSprite;
    Handle<Sprite> cardSprite;
    std::vector<Color> colors;

    // The texts are localisation terms, `image` a sprite name; the callbacks may be empty.
    void Show(std::string_view title, std::string_view card, std::string_view description,
              std::string_view image, std::function<void(UIItem*)> yes = nullptr,
              std::function<void(UIItem*)> no = nullptr);
    using UIPage::Show;
    void Awake2() override;
    void Yes();
    void No();
    // The card colour's entry in `colors` and its word, by the picture's name.
    static std::pair<int, std::string_view> CardColorOf(std::string_view image);

    std::string TypeName() const override { return "UIQMPopup"; }

  private:
    void ShowCard(std::string_view title, std::string_view card, std::string_view description,
                  std::string_view image, std::function<void(UIItem*)> yes, std::function<void(UIItem*)> no);
    // A hero's card held back for its reveal, shown instead when the reveal page is missing:
    // kept here, with their room, for the wait before the reveal.
    struct HeldCard {
        std::string title, card, description, image;
    };
    HeldCard held_;
};

// The texts, pictures and colours the popup fills are the page's data.
const StructFields& FieldsOf(const UIQMPopup*);
