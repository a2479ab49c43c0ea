/*
 * Registers the prize and shop components as a side effect of initialising constants at program
 * start. Being inline, each constant is one variable however many source files include this
 * header, so its registration runs once. A new component with fields needs an overload declared
 * here, its body in the source file and a constant below.
 */
#pragma once

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "shop/Mod.h"
#include "shop/NewGamePlusShop.h"
#include "shop/PinataCard.h"
#include "shop/PinataGetButton.h"
#include "shop/PinataPage.h"
#include "shop/RecipeThumb.h"

// The prize and special-shop components that page files name, with the fields they set.
const StructFields& FieldsOf(const PinataCard*);
const StructFields& FieldsOf(const PinataPage*);
const StructFields& FieldsOf(const NewGamePlusShop*);
const StructFields& FieldsOf(const ListOfMods*);
const StructFields& FieldsOf(const RecipeThumb*);
const StructFields& FieldsOf(const PinataGetButton*);

// The null pointer only selects the overload and is not dereferenced. The tables are
// function-local statics, so they are ready here whatever order source files are initialised in.
inline const bool kPinataCardComponentType =
    ComponentTypes::Register<PinataCard>(FieldsOf(static_cast<const PinataCard*>(nullptr)));
inline const bool kPinataPageComponentType =
    ComponentTypes::Register<PinataPage>(FieldsOf(static_cast<const PinataPage*>(nullptr)));
inline const bool kNewGamePlusShopComponentType =
    ComponentTypes::Register<NewGamePlusShop>(FieldsOf(static_cast<const NewGamePlusShop*>(nullptr)));
inline const bool kListOfModsComponentType =
    ComponentTypes::Register<ListOfMods>(FieldsOf(static_cast<const ListOfMods*>(nullptr)));
inline const bool kRecipeThumbComponentType =
    ComponentTypes::Register<RecipeThumb>(FieldsOf(static_cast<const RecipeThumb*>(nullptr)));
// Registered by name alone, with no field table.
inline const bool kModEntryComponentType = ComponentTypes::Register<ModEntry>("ModEntry");
inline const bool kPinataGetButtonComponentType =
    ComponentTypes::Register<PinataGetButton>(FieldsOf(static_cast<const PinataGetButton*>(nullptr)));
