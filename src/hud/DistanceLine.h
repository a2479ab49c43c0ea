#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/ComponentTypes.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "framework/Caller.h"

class FacebookEntry;
class Transform;

// One peg on the distance line: the run distance it stands for and its object on the line.
struct DistancePeg {
    float myDistance = 0;
    Handle<GameObject> trans;  // gone once the line is rebuilt; the peg is then only a number

    DistancePeg(float distance, Handle<GameObject> object) : myDistance(distance), trans(object) {}
};

// The run's distance gauge at the top of the screen: the stretch up to the next cake door, with
// pegs for the doors already broken, the level events before the next door, the best distances
// and the hero sliding along as it flies. In time attack the line stands for the best
// time-attack distance and grows with the hero once the hero passes it.
class DistanceLine : public Component {
  public:
    // Local x of the children "leftPeg" and "rightPeg": where distance 0 and `totalDistance` sit.
    Vector2 borders;
    std::vector<DistancePeg> pegs;
    float totalDistance = 0;
    // Index of the hero's peg in `pegs`; the hero's peg is the last one a run adds.
    int charPeg = -1;
    bool isTimeAttack = false;
    // How far the hero's peg stands, in world units of the run.
    float heroDistance = 0;

    // Rebuilds the line for a run (launch, start of the flight, entering a rift).
    void InitializeSession();
    // A cake door was broken at the run distance `dist`.
    void OnDoorSmashed(float dist);
    // A friend's best distance.
    void PlaceFBPeg(const std::shared_ptr<FacebookEntry>& entry);

    // Makes a peg of a nature ("door", "distance", "character" or a level event's type) at a
    // distance, already placed. Returns its index in `pegs`.
    int AddPeg(float doorDist, const std::string& nature);
    void PlacePeg(const DistancePeg& peg);
    void placePercent(Transform& item, float percent);
    void UpdateAllPegs();
    void UpdateLength(float myDistance);
    float GetPercent(const DistancePeg& peg) const;
    void UpdateChar();
    void GetNextDoorWithBestDist();
    void GetTotalLengthWithHiScores();
    void AddPegsBetweenDists(float first, float far);
    void OnPegReached(Handle<GameObject> pg, std::string_view nature);

    std::string TypeName() const override { return "DistanceLine"; }

  protected:
    void Awake() override;

  private:
    // A peg object the line made. Rebuilding the line parks its pegs (hidden, still children
    // of the line) and the next peg of the same template takes one back instead of building
    // a new one: a broken door's peg in the middle of a flight builds nothing.
    struct PegObject {
        std::string path;  // its template
        Handle<GameObject> object;
        Vector3 made;        // the local position its template gave it
        Connection reached;  // an event peg's wait for its pickup, while on the line
        bool onLine = false;
    };
    static constexpr size_t kPegRoom = 32;
    std::vector<PegObject> pegObjects_;
    std::string pathScratch_;     // "Peg" and an event's type
    std::string reachedNature_;  // the type of the event whose peg was reached

    // The index in `pegObjects_` of a peg of that template on the line, or -1 without one.
    int TakePeg(std::string_view path, float localZ);
    // A new one, on the line.
    int MakePeg(std::string_view path, float localZ);
    GameObject* MakePegObject(std::string_view path, float localZ);
    void ParkPegs();
    void PrewarmPegs();
    void PegReached(size_t slot);
};

inline const bool kDistanceLineComponentType = ComponentTypes::Register<DistanceLine>("DistanceLine");
