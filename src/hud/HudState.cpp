#include "engine/StateOwner.h"
#include "hud/LayoutHelpers.h"
#include "hud/LoadAudioController.h"
#include "hud/ShopButtonProxy.h"
#include "hud/UIReactions.h"

// What the HUD's classes keep between frames, with the values a fresh process starts with.
struct HudState {
    // LoadAudioController: the splash asked for no sound controller; the controller was made.
    bool stubbing = false;
    bool loaded = false;
    // ScaleWithCamera: the UI camera and its ratio, measured once per program.
    Handle<PlanarCamera> scaleCamera;
    float scaleRatio = -1;
    // ShopButtonProxy
    int shopButtonCheatStep = 0;
    // UIReactionShade2
    int shadeAlreadyShaded = 0;
};

namespace {
StateOwner<HudState> owner;
}  // namespace

bool& LoadAudioController::stubbing = owner.state.stubbing;
bool& LoadAudioController::loaded = owner.state.loaded;
Handle<PlanarCamera>& ScaleWithCamera::cam = owner.state.scaleCamera;
float& ScaleWithCamera::ratio = owner.state.scaleRatio;
int& ShopButtonProxy::cheatStep = owner.state.shopButtonCheatStep;
int& UIReactionShade2::alreadyShaded = owner.state.shadeAlreadyShaded;
