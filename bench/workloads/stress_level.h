#pragma once
// The stress workload of the benchmarks: builds a flat track with moving platforms,
// swinging hammers, pulsing objects, trigger boxes and scheduled calls from its counts,
// and prints one report line when the run ends.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {

class StressLevel : public Component {
 public:
  int platforms = 50;
  int hammers = 200;
  int pulses = 500;
  int triggers = 100;
  int scheduledCalls = 1000;
  float trackLength = 200.0f;  ///< m along +z

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// Counts one scheduled call (the calls scheduled at start land here).
  void CountCall() { ++callsRun_; }
  uint64_t CallsRun() const { return callsRun_; }
  /// The report line: frames, fixed steps, scheduled calls run, trigger entries, car z.
  std::string Report() const;

 private:
  void BuildTrack();
  void BuildPlatforms();
  void BuildHammers();
  void BuildPulses();
  void BuildTriggers();
  uint64_t callsRun_ = 0;
  Ref<GameObject> car_;
  float lastCarZ_ = 0;
};

}  // namespace eng
