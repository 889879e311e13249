/*
 * Drives a four-wheeled car by pushing its rigid body with forces; the wheels are rays cast down
 * from their mounts, not bodies. Each FixedUpdate reads the input or the override, turns the
 * steering and runs SimulateWheel for each wheel, which stores contact and compression in
 * wheelState_. The anti-roll, downforce and air control steps read that state, so they must follow
 * the wheels. Update places the visible wheels from the same state. Awake sets body_, without
 * which the physics step returns at once.
 */
#include "platform/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/engine_sound.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/autopilot.h"

namespace eng {

namespace {
constexpr glm::vec3 kWorldUp(0, 1, 0);
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

void CarController::Awake() {
  Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
  // The chassis volume may sit on a child (a "Body" object); only a car with none gets one.
  if (!gameObject().GetComponentInChildren<Collider>(true)) gameObject().AddComponent<BoxCollider>()->size = chassisSize;
  if (!rb) rb = gameObject().AddComponent<Rigidbody>();
  rb->SetMass(mass);
  rb->SetCenterOfMass(centerOfMass);
  rb->SetAngularDrag(0.05f);
  body_ = rb;
  // Every car can be driven by the runner's autopilot.
  if (!gameObject().GetComponent<Autopilot>()) gameObject().AddComponent<Autopilot>();
}

// Stays in force on later steps: zeros passed here mean no throttle and straight wheels, not a
// return to the player's input.
void CarController::SetDriveOverride(float throttle, float steer, bool handbrake) {
  override_ = true;
  overrideThrottle_ = std::clamp(throttle, -1.0f, 1.0f);
  overrideSteer_ = std::clamp(steer, -1.0f, 1.0f);
  overrideHandbrake_ = handbrake;
}

void CarController::ReadDriveInput(float& throttle, float& steer, bool& handbrake) const {
  if (override_) {
    throttle = overrideThrottle_;
    steer = overrideSteer_;
    handbrake = overrideHandbrake_;
    return;
  }
  throttle = std::clamp(Input::Throttle(), -1.0f, 1.0f);
  steer = std::clamp(Input::Steer(), -1.0f, 1.0f);
  handbrake = Input::Handbrake();
}

// Even wheels sit at negative x, and 0 and 1 in front: with trackWidth 1.6 and wheelBase 2.6,
// wheel 3 is at (0.8, mountHeight, -1.3). Steering, handbrake and axle pairs rely on this
// numbering.
glm::vec3 CarController::WheelMount(int wheel) const {
  float x = (wheel % 2 == 0 ? -0.5f : 0.5f) * trackWidth;
  float z = (wheel < 2 ? 0.5f : -0.5f) * wheelBase;
  return glm::vec3(x, mountHeight, z);
}

glm::vec3 CarController::WheelCenterWorld(int wheel) const {
  wheel = std::clamp(wheel, 0, 3);
  const WheelState& w = wheelState_[wheel];
  // A wheel in the air hangs at full suspensionRest. Compression can exceed that length, because
  // the ray also covers the wheel's radius, hence the floor at 0 below.
  float drop = w.grounded ? suspensionRest - w.compression : suspensionRest;
  return transform().TransformPoint(WheelMount(wheel) - glm::vec3(0, std::max(drop, 0.0f), 0));
}

float CarController::ForwardSpeed() const {
  Rigidbody* rb = body_.Get();
  return rb ? glm::dot(rb->Velocity(), transform().Forward()) : 0.0f;
}

int CarController::WheelsOnGround() const {
  int n = 0;
  for (auto& w : wheelState_) n += w.grounded ? 1 : 0;
  return n;
}

void CarController::UpdateSteering(float steerInput, float dt) {
  float speed = std::abs(ForwardSpeed());
  float share = std::clamp(speed / std::max(maxSpeed, 1.0f), 0.0f, 1.0f);
  // The limit moves evenly with speed: with 30 degrees at rest and 10 at maxSpeed, half of
  // maxSpeed allows 20.
  float maxAngle = steerAngle + (steerAngleAtSpeed - steerAngle) * share;
  float target = steerInput * maxAngle;
  // steerSpeed counts full steerAngle sweeps per second: at 4 and 30 degrees, a step of 0.02 s
  // turns at most 2.4 degrees.
  float step = steerSpeed * steerAngle * dt;
  steerDeg_ += std::clamp(target - steerDeg_, -step, step);
}

void CarController::FixedUpdate() {
  Rigidbody* rb = body_.Get();
  if (!rb || !rb->IsActiveAndEnabled()) return;
  const float dt = Time::FixedDeltaTime();
  float throttle, steer;
  bool handbrake;
  ReadDriveInput(throttle, steer, handbrake);
  throttleInput_ = throttle;
  if (auto* sound = gameObject().GetComponent<EngineSound>()) sound->throttle = std::max(throttle, 0.0f);
  UpdateSteering(steer, dt);
  if (rb->IsKinematic()) {
    // No wheel is simulated on a kinematic body, so old contacts are dropped; otherwise
    // WheelsOnGround would go on reporting them.
    for (auto& w : wheelState_) w.grounded = false;
    return;
  }
  float loadSum = 0;
  for (int i = 0; i < 4; ++i) SimulateWheel(i, throttle, handbrake, dt, loadSum);
  ApplyAntiRoll();
  const int grounded = WheelsOnGround();
  if (grounded > 0) {
    float v = ForwardSpeed();
    rb->AddForce(-transform().Up() * (downforce * v * v));
  }
  if (grounded < 4) ApplyAirControl();
}

void CarController::SimulateWheel(int i, float throttle, bool handbrake, float dt, float& loadSum) {
  Rigidbody& rb = *body_;
  WheelState& w = wheelState_[i];
  const glm::quat rot = transform().Rotation();
  const glm::vec3 up = rot * kWorldUp;
  const glm::vec3 mount = transform().Position() + rot * WheelMount(i);
  // Reaches the underside of a fully hanging wheel: with rest 0.4 and radius 0.3 it is 0.7, and a
  // hit at 0.6 means a compression of 0.1.
  const float rayLength = suspensionRest + wheelRadius;
  const float previous = w.compression;
  RaycastHit hit;
  if (!PhysicsWorld::Get().Raycast(mount, -up, rayLength, hit, &rb)) {
    w.grounded = false;
    w.compression = 0;
    return;
  }
  w.grounded = true;
  w.contact = hit.point;
  w.normal = hit.normal;
  w.compression = std::clamp(rayLength - hit.distance, 0.0f, rayLength);
  // From the body's motion, not from differencing ray lengths: that would turn
  // centimetre noise in the hit distance into large damper forces.
  (void)previous;
  const float compressionSpeed = -glm::dot(rb.PointVelocity(mount), up);
  // Spring plus damper. The floor at 0 keeps a fast-extending suspension from pulling the car
  // down.
  const float load = std::max(0.0f, suspensionStiffness * w.compression + suspensionDamping * compressionSpeed);
  loadSum += load;
  rb.AddForceAtPosition(up * load, mount);

  // Tyre frame on the contact plane.
  const bool front = i < 2, rear = !front;
  glm::vec3 heading = rot * glm::vec3(0, 0, 1);
  if (front) heading = glm::angleAxis(glm::radians(steerDeg_), up) * heading;
  glm::vec3 f = heading - w.normal * glm::dot(heading, w.normal);
  // A heading along the surface normal leaves no direction to normalise; the suspension force has
  // been applied by then.
  if (glm::dot(f, f) < 1e-6f) return;
  f = glm::normalize(f);
  const glm::vec3 side = glm::normalize(glm::cross(w.normal, f));
  // Tyre forces act at the height of the centre of mass: they steer and brake the car
  // without rolling or pitching it, which keeps an arcade car on its wheels.
  const glm::vec3 com = rb.WorldCenterOfMass();
  const glm::vec3 at = mount + up * glm::dot(com - mount, up);
  const glm::vec3 pv = rb.PointVelocity(at);
  const float vLong = glm::dot(pv, f);
  const float vLat = glm::dot(pv, side);
  const float share = rb.Mass() * 0.25f;

  float stiffness = lateralStiffness * (rear && handbrake ? handbrakeGrip : 1.0f);
  // The force that would stop a quarter of the car's sideways speed share in one step, scaled by
  // stiffness: 300 kg at 1 m/s, 0.02 s and stiffness 0.2 give 3000 N against the slide.
  float lateral = -vLat * share / dt * stiffness;

  const float speed = ForwardSpeed();
  float longitudinal = 0;
  if (throttle > 0.01f) {
    // Throttle against the motion brakes until the car is slower than 0.5 m/s; then the engine
    // takes over.
    if (speed < -0.5f) {
      longitudinal = brakeForce * 0.25f * throttle;
    } else if (speed < maxSpeed) {
      float r = std::max(speed, 0.0f) / maxSpeed;
      // Drive fades with the square of speed, down to 40 percent near maxSpeed: at half of it, 1 -
      // 0.6 * 0.25 = 0.85 remains.
      longitudinal = throttle * engineForce * 0.25f * (1 - 0.6f * r * r);
    }
  } else if (throttle < -0.01f) {
    if (speed > 0.5f) longitudinal = brakeForce * 0.25f * throttle;
    else if (speed > -maxReverseSpeed) longitudinal = throttle * reverseForce * 0.25f;
  } else {
    // Coasting; near standstill the wheels hold the car, also on slopes.
    float hold = std::abs(speed) < 1.0f ? 0.3f / dt : rollingResistance;
    longitudinal = -vLong * share * hold;
  }
  // Replaces the throttle's force on the rear wheels. The first term of the minimum is what stops
  // the wheel's share in one step, so the brake does not push it backwards.
  if (rear && handbrake)
    longitudinal = -Sign(vLong) * std::min(std::abs(vLong) * share / dt, brakeForce * 0.25f);

  // Friction circle: the tyre cannot give more than grip times its load.
  const float limit = grip * load;
  float total = std::sqrt(lateral * lateral + longitudinal * longitudinal);
  // Both parts shrink by one factor, which keeps the force's direction: 3000 across and 4000 along
  // make 5000, and a limit of 3000 leaves 1800 and 2400.
  if (total > limit && total > 0) {
    lateral *= limit / total;
    longitudinal *= limit / total;
  }
  rb.AddForceAtPosition(f * longitudinal + side * lateral, at);
}

void CarController::ApplyAntiRoll() {
  Rigidbody& rb = *body_;
  const glm::vec3 up = transform().Up();
  for (int axle = 0; axle < 2; ++axle) {
    int l = axle * 2, r = l + 1;
    const WheelState& a = wheelState_[l];
    const WheelState& b = wheelState_[r];
    if (!a.grounded && !b.grounded) continue;
    float force = (a.compression - b.compression) * antiRoll;
    glm::vec3 pl = transform().TransformPoint(WheelMount(l));
    glm::vec3 pr = transform().TransformPoint(WheelMount(r));
    if (a.grounded) rb.AddForceAtPosition(-up * force, pl);
    if (b.grounded) rb.AddForceAtPosition(up * force, pr);
  }
}

void CarController::ApplyAirControl() {
  Rigidbody& rb = *body_;
  const glm::quat rot = transform().Rotation();
  const glm::quat inv = glm::inverse(rot);
  const glm::vec3 up = rot * kWorldUp;
  // Turning about this axis brings the car's up towards the world's. Its length is the sine of the
  // tilt, so the righting fades as the car comes level.
  glm::vec3 axis = glm::cross(up, kWorldUp);
  // Upside down the cross product vanishes: roll over the car's own forward axis.
  if (glm::dot(up, kWorldUp) < -0.95f) axis = rot * glm::vec3(0, 0, 1);
  const glm::vec3 axisLocal = inv * axis;
  const glm::vec3 wLocal = inv * rb.AngularVelocity();
  float strength = WheelsOnGround() > 0 ? 0.5f : 1.0f;
  glm::vec3 alpha = (axisLocal * airRighting - wLocal * airDamping) * strength;
  // About its own up axis the car is not righted, just damped at half the rate.
  alpha.y = -wLocal.y * airDamping * 0.5f * strength;
  // Box inertia of the chassis.
  const glm::vec3 s = chassisSize;
  const float m = rb.Mass() / 12.0f;
  glm::vec3 inertia(m * (s.y * s.y + s.z * s.z), m * (s.x * s.x + s.z * s.z), m * (s.x * s.x + s.y * s.y));
  // Multiplying the wanted angular acceleration by the inertia makes the response depend little on
  // mass and size. The product is in the car's axes, so rot takes it to the world's.
  rb.AddTorque(rot * (inertia * alpha));
}

void CarController::Update() { PlaceWheelVisuals(Time::DeltaTime()); }

void CarController::PlaceWheelVisuals(float dt) {
  for (int i = 0; i < 4 && i < static_cast<int>(wheels.size()); ++i) {
    GameObject* wheel = wheels[i].Get();
    if (!wheel) continue;
    WheelState& w = wheelState_[i];
    float drop = w.grounded ? suspensionRest - w.compression : suspensionRest;
    float spinRate = ForwardSpeed() / std::max(wheelRadius, 0.05f);
    // Spin follows the car's speed, not the contact, so wheels in the air turn too. The remainder
    // keeps the angle small, where a float is still precise.
    w.spinDeg = std::fmod(w.spinDeg + glm::degrees(spinRate * dt), 360.0f);
    Transform& t = wheel->transform();
    // WheelMount is in the car's space, so just direct children are positioned; the rotation below
    // is set for other wheels too.
    if (t.Parent() == &transform()) t.SetLocalPosition(WheelMount(i) - glm::vec3(0, std::max(drop, 0.0f), 0));
    glm::quat yaw = glm::angleAxis(glm::radians(i < 2 ? steerDeg_ : 0.0f), kWorldUp);
    // Spin about the axle applies first and yaw after it, so the axle turns with the steering.
    t.SetLocalRotation(yaw * glm::angleAxis(glm::radians(w.spinDeg), glm::vec3(1, 0, 0)));
  }
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::CarController, "CarController", [](eng::ClassBuilder<eng::CarController>& c) {
  using C = eng::CarController;
  c.Field("mass", &C::mass)
      .Field("centerOfMass", &C::centerOfMass)
      .Field("chassisSize", &C::chassisSize)
      .Field("engineForce", &C::engineForce)
      .Field("reverseForce", &C::reverseForce)
      .Field("brakeForce", &C::brakeForce)
      .Field("maxSpeed", &C::maxSpeed)
      .Field("maxReverseSpeed", &C::maxReverseSpeed)
      .Field("rollingResistance", &C::rollingResistance)
      .Field("steerAngle", &C::steerAngle)
      .Field("steerAngleAtSpeed", &C::steerAngleAtSpeed)
      .Field("steerSpeed", &C::steerSpeed)
      .Field("grip", &C::grip)
      .Field("lateralStiffness", &C::lateralStiffness)
      .Field("handbrakeGrip", &C::handbrakeGrip)
      .Field("suspensionRest", &C::suspensionRest)
      .Field("suspensionStiffness", &C::suspensionStiffness)
      .Field("suspensionDamping", &C::suspensionDamping)
      .Field("wheelRadius", &C::wheelRadius)
      .Field("wheelBase", &C::wheelBase)
      .Field("trackWidth", &C::trackWidth)
      .Field("mountHeight", &C::mountHeight)
      .Field("antiRoll", &C::antiRoll)
      .Field("downforce", &C::downforce)
      .Field("airRighting", &C::airRighting)
      .Field("airDamping", &C::airDamping)
      .Field("wheels", &C::wheels);
})
