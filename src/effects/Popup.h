#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "entities/Base.h"

class MovieClip;
class Puppet;
class TextMesh;

// The money figure a cash bag shows as it pays: it pops, then slides off to the left.
class Popup : public Component {
  public:
    Handle<TextMesh> tM;
    Handle<Puppet> pup;

    void text(const std::string& value);

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "Popup"; }

  protected:
    void Awake() override;

  private:
    void Phase2();
};

// Returns an animated effect to its pool when its clip raises "critFinished", and plays the
// clip again from its start each time the effect is taken out.
class PoolOnceFinished : public Component {
  public:
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "PoolOnceFinished"; }

  protected:
    void Start() override;
};

// The key that flies into the shop's chest symbol.
class KeyForChest : public Base {
  public:
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "KeyForChest"; }

  private:
    void OnInstantiate();
    void Arrived();
};
