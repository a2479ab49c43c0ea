/*
 * Defines the interface's single state object and binds the two references through which other
 * code reaches it.
 */
#include "ui/UiState.h"

#include "engine/PlanarCamera.h"
#include "engine/StateOwner.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"
#include "ui/UIItem.h"
#include "ui/UIPage.h"

namespace {
StateOwner<UiState> owner;
}  // namespace

UiState& uiState = owner.state;
bool& UIControl::canControl = owner.state.controls.canControl;
