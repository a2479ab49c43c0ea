#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

// Removes its object on the mobile build (the flag says which build it is meant for).
class DeleteIf : public Component {
  public:
    bool webgl = true;
    bool mobile = false;
    std::string TypeName() const override { return "DeleteIf"; }

  protected:
    void Awake() override;
};

// Removes its object on the Android build.
class DeleteIf2 : public Component {
  public:
    bool webgl = false;
    bool android = false;
    bool ios = false;
    std::string TypeName() const override { return "DeleteIf2"; }

  protected:
    void Awake() override;
};

// Removes its object while the holiday event runs.
class DeleteIfHolidayChristmas : public Component {
  public:
    std::string TypeName() const override { return "DeleteIfHolidayChristmas"; }

  protected:
    void Start() override;
};

// Removes its object unless this is the content update.
class DeleteIfNotContentUpdate : public Component {
  public:
    std::string TypeName() const override { return "DeleteIfNotContentUpdate"; }

  protected:
    void Start() override;
};

// Switches details off below a graphics quality: the listed components, or the whole object
// when none is listed.
class DisableIfQualityIsLowerThan : public Component {
  public:
    int disableIf = 0;
    std::vector<Handle<Component>> behaviours;
    std::string TypeName() const override { return "DisableIfQualityIsLowerThan"; }

  protected:
    void Awake() override;
};

// Removes its object while a saved flag of the progress is off. The flag is found by its exact
// name among the saved progress's own fields, and only there.
class RemoveIfFalse : public Component {
  public:
    std::string availableVariable;
    const FieldInfo* availableInfo = nullptr;
    std::string TypeName() const override { return "RemoveIfFalse"; }

  protected:
    void Awake() override;
};

// Switches its object off on its first frame.
class DeactivateOnStart : public Component {
  public:
    std::string TypeName() const override { return "DeactivateOnStart"; }

  protected:
    void Start() override;
};

// Restarts its object when the app comes back from the background, so its enable hooks run anew.
class ReloadWhenReturn : public Component {
  public:
    std::string TypeName() const override { return "ReloadWhenReturn"; }

  protected:
    void OnApplicationPause(bool paused) override;
};

// Mirrored for the reversed-screen glitch each time it is enabled.
class FlipOnEnable : public Component {
  public:
    std::string TypeName() const override { return "FlipOnEnable"; }

  protected:
    void OnEnable() override;
};
