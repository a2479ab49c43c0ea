#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"
#include "engine/RenderTexture.h"

class Collider2D;
class PlanarCamera;
class Renderer;

// A character seen through a render texture: the camera on this object draws into a texture
// sized after the picture's object, which that object's material shows. The main display gets
// full resolution as "_MainTex"; the others a fifth of it as "_CakeTex".
class CharDisplay : public Component {
  public:
    Handle<RenderTexture> myTexture;
    bool isMain = false;
    // The object whose renderer shows the picture.
    Handle<GameObject> tr;

    std::string TypeName() const override { return "CharDisplay"; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Swaps the shader of a renderer's material between a black and a white one; animation events
// call it.
class BlackToWhiteShaderManager : public Component {
  public:
    std::string blackShader;
    std::string whiteShader;
    Handle<Renderer> rend;

    void WhiteShader();
    void BlackShader();

    std::string TypeName() const override { return "BlackToWhiteShaderManager"; }

  private:
    void Give(const std::string& shader);
};

// A full-screen image effect on a camera: each picture the camera draws is copied to the screen
// through the material.
class CameraPostEffectShader : public Component {
  public:
    std::string material;
    bool IsBehaviour() const override { return false; }
    std::string TypeName() const override { return "CameraPostEffectShader"; }
};

// The image effects the active glitches bring: one material per glitch key.
class PotentialPostEffects : public Component {
  public:
    std::vector<std::string> allMaterials;
    std::vector<std::string> modKeys;  // in the same order as the materials

    std::string TypeName() const override { return "PotentialPostEffects"; }

  protected:
    void Awake() override;
};

// Tests the touches that begin each frame against its collider. Nothing comes of the test:
// the mail it was meant to open is sent from the support button instead.
class SendMail : public Component {
  public:
    Handle<PlanarCamera> myCamera;
    Handle<Collider2D> myCollider;

    std::string TypeName() const override { return "SendMail"; }

  protected:
    void Start() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

const StructFields& FieldsOf(const CharDisplay*);
inline const bool kCharDisplayComponentType =
    ComponentTypes::Register<CharDisplay>(FieldsOf(static_cast<const CharDisplay*>(nullptr)));
const StructFields& FieldsOf(const BlackToWhiteShaderManager*);
inline const bool kBlackToWhiteShaderManagerComponentType =
    ComponentTypes::Register<BlackToWhiteShaderManager>(
        FieldsOf(static_cast<const BlackToWhiteShaderManager*>(nullptr)));
const StructFields& FieldsOf(const PotentialPostEffects*);
inline const bool kPotentialPostEffectsComponentType = ComponentTypes::Register<PotentialPostEffects>(
    FieldsOf(static_cast<const PotentialPostEffects*>(nullptr)));
inline const bool kSendMailComponentType = ComponentTypes::Register<SendMail>("SendMail");
