#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"

class FacebookEntry;
class TextMesh;

// The base of the small widgets that draw one aspect of the friend linked to the nearest
// FacebookEntryLink above them; a row asks each to redraw when it is given a friend.
class ShowFacebook : public Component {
  public:
    virtual void OnUpdate() {}

    std::string TypeName() const override { return "ShowFacebook"; }

  protected:
    // Each widget also draws itself once on its first frame.
    void Start() override { OnUpdate(); }
    // The friend of the nearest link above, or none.
    std::shared_ptr<FacebookEntry> Linked() const;
    TextMesh* Text() const;
};

// The friend's face on the object's sprite renderer.
class ShowFacebookFace : public ShowFacebook {
  public:
    void OnUpdate() override;
    std::string TypeName() const override { return "ShowFacebookFace"; }
};

// The friend's name, shrunk in steps until it fits the row; it is never cut.
class ShowNameLeaderboard : public ShowFacebook {
  public:
    static constexpr float kMaxHalfWidth = 244.0f;
    void OnUpdate() override;
    // Sets the text at the largest size of the row's steps that fits.
    static void Fit(TextMesh& text, const std::string& name);
    std::string TypeName() const override { return "ShowNameLeaderboard"; }
};

class ShowRankLeaderboard : public ShowFacebook {
  public:
    void OnUpdate() override;
    std::string TypeName() const override { return "ShowRankLeaderboard"; }
};

class ShowScoreLeaderboard : public ShowFacebook {
  public:
    void OnUpdate() override;
    std::string TypeName() const override { return "ShowScoreLeaderboard"; }
};

// The invite row: nothing of its own to draw.
class InviteEntry : public Component {
  public:
    std::string TypeName() const override { return "InviteEntry"; }
};
