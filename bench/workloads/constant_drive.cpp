/*
 * Hands the fixed throttle and steer to the CarController on the same object at each FixedUpdate,
 * and does nothing if the object has none.
 */
#include "workloads/constant_drive.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/vehicle/car_controller.h"

namespace eng {

void ConstantDrive::FixedUpdate() {
  if (auto* car = gameObject().GetComponent<CarController>()) car->SetDriveOverride(throttle, steer);
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::ConstantDrive, "ConstantDrive", [](eng::ClassBuilder<eng::ConstantDrive>& c) {
  c.Field("throttle", &eng::ConstantDrive::throttle).Field("steer", &eng::ConstantDrive::steer);
})
