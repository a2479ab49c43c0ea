/*
 * Registers the pickup components with ComponentTypes as a side effect of initialising one inline
 * constant. Types with a FieldsOf overload hand over their field table, while the others are
 * registered by a name alone. The tables are built on first use, so they are ready whenever static
 * initialisation reaches the registration, whatever the order of the source files.
 */
#pragma once

// The component types of the pickups that templates name (coins, bags, stars, followers and
// their small companions), registered with the fields their files may set. Included by the
// hero, which hands every payout to them.

#include "effects/CashBag.h"
#include "effects/Currency.h"
#include "effects/Fairy.h"
#include "effects/HiDistance.h"
#include "effects/HomingBags.h"
#include "effects/NotificationStar.h"
#include "effects/Popup.h"
#include "effects/Tacorazzi.h"
#include "engine/ComponentTypes.h"
#include "engine/Fields.h"

// Overloads are matched on the pointer type. A class derived from one of these but lacking its own
// overload would convert to the base's pointer and silently get the base's table, so a new type
// with fields needs its own declaration here as well as a Register line.
const StructFields& FieldsOf(const CashBag*);
const StructFields& FieldsOf(const CashChest*);
const StructFields& FieldsOf(const StompPuckShow*);
const StructFields& FieldsOf(const CandyWrappedLikeCashbag*);
const StructFields& FieldsOf(const PinataLikeCashbag*);
const StructFields& FieldsOf(const NyanHolidayLikeCashbag*);
const StructFields& FieldsOf(const NotificationStar*);
const StructFields& FieldsOf(const Currency*);
const StructFields& FieldsOf(const HiDistance*);
const StructFields& FieldsOf(const BombLikeCashbag*);
const StructFields& FieldsOf(const WormDiamond*);
const StructFields& FieldsOf(const TomatoCounter*);

namespace PickupTypes {
// Being inline, the constant is a single object across all the sources that include this header,
// so the registrations run once. Its value means nothing; the work is in the lambda.
inline const bool kRegistered = [] {
    ComponentTypes::Register<CashBag>(FieldsOf(static_cast<const CashBag*>(nullptr)));
    ComponentTypes::Register<CashChest>(FieldsOf(static_cast<const CashChest*>(nullptr)));
    ComponentTypes::Register<StompPuckShow>(FieldsOf(static_cast<const StompPuckShow*>(nullptr)));
    ComponentTypes::Register<NotificationStar>(FieldsOf(static_cast<const NotificationStar*>(nullptr)));
    ComponentTypes::Register<Currency>(FieldsOf(static_cast<const Currency*>(nullptr)));
    ComponentTypes::Register<CandyWrappedLikeCashbag>(
        FieldsOf(static_cast<const CandyWrappedLikeCashbag*>(nullptr)));
    ComponentTypes::Register<PinataLikeCashbag>(FieldsOf(static_cast<const PinataLikeCashbag*>(nullptr)));
    ComponentTypes::Register<NyanHolidayLikeCashbag>(
        FieldsOf(static_cast<const NyanHolidayLikeCashbag*>(nullptr)));
    // Registered without a field table. For Popup, PoolOnceFinished and KeyForChest the string
    // equals what TypeName() returns, so a rename has to change both.
    ComponentTypes::Register<CurrencyCandy>("CurrencyCandy");
    ComponentTypes::Register<Popup>("Popup");
    ComponentTypes::Register<PoolOnceFinished>("PoolOnceFinished");
    ComponentTypes::Register<KeyForChest>("KeyForChest");
    ComponentTypes::Register<FuelFajita>("FuelFajita");
    ComponentTypes::Register<ChiliBomb>("ChiliBomb");
    ComponentTypes::Register<Pinata>("Pinata");
    ComponentTypes::Register<HiDistance>(FieldsOf(static_cast<const HiDistance*>(nullptr)));
    ComponentTypes::Register<Worm>("Worm");
    ComponentTypes::Register<BombLikeCashbag>(FieldsOf(static_cast<const BombLikeCashbag*>(nullptr)));
    ComponentTypes::Register<WormDiamond>(FieldsOf(static_cast<const WormDiamond*>(nullptr)));
    ComponentTypes::Register<TomatoCounter>(FieldsOf(static_cast<const TomatoCounter*>(nullptr)));
    ComponentTypes::Register<Tacorazzi>("Tacorazzi");
    ComponentTypes::Register<PayPals>("PayPals");
    return true;
}();
}  // namespace PickupTypes
