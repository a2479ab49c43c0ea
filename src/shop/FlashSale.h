#pragma once

#include <string>
#include <vector>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "framework/Caller.h"
#include "ui/UIPage.h"

class GameObject;

// The flash sale: the wall clock decides when a sale may start and when it runs out; this
// picks the offer, keeps the sale history and ends the sale.
class FlashSale {
  public:
    FlashSale() = delete;

    // Offer ids collected by the last pick.
    static std::vector<std::string>& allSales;
    // The store's all-in-one offer, which is never put on sale (store data).
    static constexpr const char* allInOneOfferId = "allInOne";

    // Starts a pick: the store page is made ready, and two Update passes later the offer is chosen.
    static void DecideForADiscount();
    static void checkSale();
    // Ends the sale at the start of the next play session.
    static void FinishSale();
    // Ends the sale now.
    static void FinishSaleForReal();
};

// The countdown of the running sale.
class FlashSaleUpdateTextWithTime : public Component {
  public:
    std::string TypeName() const override { return "FlashSaleUpdateTextWithTime"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// The text of the button that leads to the sale: the time left, a blinking "0:00" once it has
// run out, or the days left of the holiday event.
class GoToFlashButton : public Component {
  public:
    int flash = 7;
    int curFlash = 0;
    bool forHoliday = false;

    std::string TypeName() const override { return "GoToFlashButton"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// The flash mark of a store section's tab.
class CheckMeIfIHaveFlashSale : public Component {
  public:
    std::vector<std::string> myItems;
    Handle<UIPage> pageToCheck;
    Handle<GameObject> myFlash;
    bool alreadySent = false;

    std::string TypeName() const override { return "CheckMeIfIHaveFlashSale"; }

  protected:
    void Awake() override;
    void OnEnable() override;
};

// Shows its first child only while a sale is announced and running.
class ShowOnlyIfFlash : public Component {
  public:
    Handle<GameObject> go;
    bool isOnlyNoMoreSale = false;

    std::string TypeName() const override { return "ShowOnlyIfFlash"; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Connection noMoreSale_;
};

const StructFields& FieldsOf(const GoToFlashButton*);
const StructFields& FieldsOf(const CheckMeIfIHaveFlashSale*);
const StructFields& FieldsOf(const ShowOnlyIfFlash*);
inline const bool kFlashSaleUpdateTextWithTimeType =
    ComponentTypes::Register<FlashSaleUpdateTextWithTime>("FlashSaleUpdateTextWithTime");
inline const bool kGoToFlashButtonType =
    ComponentTypes::Register<GoToFlashButton>(FieldsOf(static_cast<const GoToFlashButton*>(nullptr)));
inline const bool kCheckMeIfIHaveFlashSaleType = ComponentTypes::Register<CheckMeIfIHaveFlashSale>(
    FieldsOf(static_cast<const CheckMeIfIHaveFlashSale*>(nullptr)));
inline const bool kShowOnlyIfFlashType =
    ComponentTypes::Register<ShowOnlyIfFlash>(FieldsOf(static_cast<const ShowOnlyIfFlash*>(nullptr)));
