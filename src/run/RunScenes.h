#pragma once

// Our own stand-in scenes of a play session, registered with the scene registry:
// "Gameplay", the level scene (the level container "LevelMover" with the ring and its placed
// opponent under "Ring/stand", the hero's position marker, the camera container "CamContainer"
// with its shaker and, last, the level camera whose creation initialises the session), and
// "Dummy", the empty scene a session ends in.
namespace RunScenes {
void Register();
}  // namespace RunScenes
