#pragma once
// A raycast car: four suspension rays push the chassis body, each wheel's contact gives
// grip across its rolling direction and drive or brake along it. Tuned for arcade stunt
// driving: quick throttle, steering that narrows with speed, downforce at speed, and in
// the air a righting torque so that the car lands on its wheels. It reads the driving
// axes of eng::Input (keys, gamepad, on-screen controls) unless a driver (the autopilot)
// overrides them. Every parameter is a scene-file field, so cars can feel different.

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {

class GameObject;
class Rigidbody;

class CarController : public Component {
 public:
  // Body
  float mass = 1200.0f;                    ///< kg
  glm::vec3 centerOfMass{0.0f, -0.25f, 0.0f};  ///< local, below the chassis centre
  glm::vec3 chassisSize{1.8f, 0.6f, 4.0f};     ///< box added when the car has no collider
  // Drive
  float engineForce = 9000.0f;   ///< N at full throttle, spread over the four wheels
  float reverseForce = 5000.0f;  ///< N
  float brakeForce = 20000.0f;   ///< N
  float maxSpeed = 38.0f;        ///< m/s forward
  float maxReverseSpeed = 10.0f; ///< m/s
  float rollingResistance = 0.6f;  ///< share of speed lost per second with no throttle
  // Steering
  float steerAngle = 32.0f;         ///< degrees of the front wheels at low speed
  float steerAngleAtSpeed = 9.0f;   ///< degrees at maxSpeed
  float steerSpeed = 6.0f;          ///< how fast the wheels turn, full locks per second
  // Grip
  float grip = 1.2f;           ///< friction coefficient of the tyres
  float lateralStiffness = 0.5f;  ///< share of sideways slip removed each step, 0..1
  float handbrakeGrip = 0.3f;  ///< rear grip share with the handbrake on
  // Suspension
  float suspensionRest = 0.45f;       ///< m of travel from the mount down to the wheel centre
  float suspensionStiffness = 38000;  ///< N/m per wheel
  float suspensionDamping = 4200;     ///< N s/m per wheel
  float wheelRadius = 0.36f;          ///< m
  float wheelBase = 2.6f;             ///< m between front and rear axles
  float trackWidth = 1.6f;            ///< m between left and right wheels
  float mountHeight = 0.0f;           ///< local y of the suspension mounts
  float antiRoll = 9000.0f;           ///< N per m of compression difference on an axle
  // Stability
  float downforce = 3.0f;        ///< N per (m/s)^2 while on the ground
  float airRighting = 6.0f;      ///< righting strength in the air (1/s^2)
  float airDamping = 2.0f;       ///< angular damping in the air (1/s)
  /// Wheel visuals, front left, front right, rear left, rear right (optional).
  std::vector<Ref<GameObject>> wheels;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

  /// Drive from code (the autopilot); the input devices are ignored while it is set.
  void SetDriveOverride(float throttle, float steer, bool handbrake = false);
  void ClearDriveOverride() { override_ = false; }
  bool HasDriveOverride() const { return override_; }

  /// The throttle the car was last driven with, -1..1 (input devices or the override).
  float ThrottleInput() const { return throttleInput_; }
  /// Forward speed in m/s (negative while reversing).
  float ForwardSpeed() const;
  int WheelsOnGround() const;
  bool IsGrounded() const { return WheelsOnGround() > 0; }
  /// Current front wheel angle in degrees (positive to the right).
  float SteerDegrees() const { return steerDeg_; }
  /// Local position of a wheel's mount (0 front left, 1 front right, 2 rear left, 3 rear right).
  glm::vec3 WheelMount(int wheel) const;
  /// World position of a wheel's centre as the suspension holds it now.
  glm::vec3 WheelCenterWorld(int wheel) const;
  Rigidbody* Body() const { return body_.Get(); }

 private:
  struct WheelState {
    bool grounded = false;
    float compression = 0;  // metres
    float spinDeg = 0;
    glm::vec3 contact{0}, normal{0, 1, 0};
  };
  void ReadDriveInput(float& throttle, float& steer, bool& handbrake) const;
  void UpdateSteering(float steerInput, float dt);
  void SimulateWheel(int i, float throttle, bool handbrake, float dt, float& loadSum);
  void ApplyAntiRoll();
  void ApplyAirControl();
  void PlaceWheelVisuals(float dt);

  Ref<Rigidbody> body_;
  std::array<WheelState, 4> wheelState_{};
  float steerDeg_ = 0;
  float throttleInput_ = 0;
  bool override_ = false;
  float overrideThrottle_ = 0, overrideSteer_ = 0;
  bool overrideHandbrake_ = false;
};

}  // namespace eng
