#pragma once
// The level and car numbers that the front end chose, kept in storage that outlives the
// front-end scenes: the level scene and the outcome screens read them after those scenes
// closed, and a run started straight into the level never had them set at all.

class SharedSelection {
 public:
  /// The level being played: what the level selection recorded (its lvlNumber), else
  /// GameEnums::iselectedLevel when no level selection ran in this process.
  static int LevelNumber();
  /// Recorded by the level selection together with GameEnums::iselectedLevel.
  static void SetLevelNumber(int level);
  /// The car last shown in the showroom (its carIndex), else GameEnums::iselectedCar.
  static int CarIndex();
  /// Recorded by the showroom whenever it shows a car.
  static void SetCarIndex(int car);
  static bool HasLevelNumber();
  static bool HasCarIndex();
  /// Forgets both recordings (a fresh process; tests).
  static void Reset();
};
