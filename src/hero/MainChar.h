#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

class NotificationStar;
class Transform;

// The hero's component. So far it holds what the play session reads and writes of the hero:
// the live instance, which character is playing, and the few calls the run makes into it.
class MainChar : public Component {
  public:
    // The hero in play; none between play sessions.
    static inline Handle<MainChar> instance;

    // The hero in play is the character Reviz.
    bool isReviz = false;
    // Inside a cake door.
    bool inDoorMode = false;
    // The stomp gauge.
    float stompPoints = 0;
    // Came in through a hero swap rather than a launch.
    bool calledIn = false;
    // Told by the backdrop change that the next door leads into the rift.
    bool supposedToBeInRift = false;
    // The run's level reads and sets these.
    bool isDead = false;
    // Height of the cotton-candy sky; the filler's air bands scale with it.
    float skyPosY = 3800;
    // The camera's resting zoom.
    float regularZoom = 1;
    // A chili bomb has rescued the hero at the story's end.
    bool savedByChiliAtEnd = false;

    std::string TypeName() const override { return "MainChar"; }

    // The time scale of the hero's timeline; 1 without one.
    float timeScale() const;

    // The hero's begin-of-run step: the late-pass speed update, and the run's "BeginBeginGame"
    // unless the hero was swapped in.
    void BeginBeginGame();
    // A hero swapped in mid-run begins without raising "BeginBeginGame" again.
    void NewCharCalled();
    // Slow motion: the global clock at `scale` at once, back to normal after `sustain` fixed
    // ticks, easing back over `fade` seconds.
    void SlowMoInstant(float scale, int sustain, float fade);
    // Pays the hero cash coming from the source.
    void receiveGolds(float amount, Transform* source, bool spreadWide, bool fromPowerUp);
    // A notification star popping up over the hero for the named notification.
    NotificationStar* GetStar(std::string_view nature, int waitFor = 0);
    void isNowSupposedToBeInRift();
    // Into the rift: the hero's render layer and door state for it, and the mission report.
    void SwitchRift();
    // The story's end: the camera settles for the allies' entrance.
    void SpawnMyAllies();
    // The story's end: a chili bomb in the field may rescue the hero once; otherwise the end
    // cut-scene goes on.
    void tryChili();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
