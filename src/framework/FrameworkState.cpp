#include <functional>
#include <optional>
#include <string>

#include "engine/StateOwner.h"
#include "framework/Caller.h"
#include "framework/DeviceID.h"
#include "framework/Inputs.h"
#include "framework/Pooled.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"

// Everything the framework's classes keep between frames, with the values a fresh process starts
// with; the classes reach it through their usual static names.
struct FrameworkState {
    // SaveObject
    Caller saveBus;
    SaveObject::UniqueIdentifier identifier;
    // Key of the save text in the preferences store; "None" until a save was loaded.
    std::string saveName = "None";
    bool initialized = false;
    std::function<void()> refreshCallback;
    bool canSave = true;
    int64_t progressCloud = 0;
    bool logSaveText = SaveObject::LogSaveTextFromEnvironment();
    Handle<SaveObject> instance;
    std::optional<Template> resetOriginal;
    std::string templateName;

    // DeviceID: the platform is asked once per process, and a reset starts a new one, so a new
    // data folder reports its own device.
    std::optional<std::string> deviceId;

    // The scheduler and the pools: their stacks outlive scenes, not a reset.
    PuppetMaster::SchedulerStatics schedulerStatics;
    Handle<PuppetMaster> scheduler;
    Handle<PuppetMaster> puppetsScheduler;
    PoolCache puppetPool;
    PoolCache pooledPool;
    std::vector<Puppet::TweenMap::node_type> sharedTweenNodes;
    Handle<GameObject> poolGameObject;          // "GameIstantiated"
    Handle<GameObject> poolGameObjectInactive;  // "Pool"

    // Inputs: the frames a touch is held back, and who spoke last.
    int inputsSuspend = 0;
    int inputsLastInputFromPlayer = 0;
    bool inputsLastAxisCancelled = false;
};

namespace {
StateOwner<FrameworkState> owner;
}  // namespace

SaveObject::UniqueIdentifier& SaveObject::identifier = owner.state.identifier;
std::string& SaveObject::saveName = owner.state.saveName;
bool& SaveObject::initialized = owner.state.initialized;
std::function<void()>& SaveObject::refreshCallback = owner.state.refreshCallback;
bool& SaveObject::canSave = owner.state.canSave;
int64_t& SaveObject::progressCloud = owner.state.progressCloud;
bool& SaveObject::logSaveText = owner.state.logSaveText;
Handle<SaveObject>& SaveObject::instance_ = owner.state.instance;
std::optional<Template>& SaveObject::resetOriginal_ = owner.state.resetOriginal;
std::string& SaveObject::templateName_ = owner.state.templateName;
Caller& SaveObject::caller() {
    return owner.state.saveBus;
}

std::optional<std::string>& DeviceID::cached_ = owner.state.deviceId;

Handle<PuppetMaster>& PuppetMaster::instance = owner.state.scheduler;
PuppetMaster::SchedulerStatics& PuppetMaster::statics = owner.state.schedulerStatics;
Handle<PuppetMaster>& Puppet::puppetMaster = owner.state.puppetsScheduler;
PoolCache& Puppet::cache = owner.state.puppetPool;
PoolCache& Pooled::cache = owner.state.pooledPool;
std::vector<Puppet::TweenMap::node_type>& Puppet::sharedTweenNodes = owner.state.sharedTweenNodes;
Handle<GameObject>& Puppet::_poolGameObject = owner.state.poolGameObject;
Handle<GameObject>& Puppet::_poolGameObjectInactive = owner.state.poolGameObjectInactive;
int& Inputs::suspend = owner.state.inputsSuspend;
int& Inputs::lastInputFromPlayer = owner.state.inputsLastInputFromPlayer;
bool& Inputs::lastAxisCancelled = owner.state.inputsLastAxisCancelled;
