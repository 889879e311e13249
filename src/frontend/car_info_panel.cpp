/*
 * Fills the car card by polling: LateUpdate compares the showroom's car index with the number last
 * drawn and calls Show only when they differ. Show takes the texts from the CarInfos table and the
 * bar lengths from Shares, which measures a car against the best value of each stat in that table.
 * The showroom is only read, never changed.
 */
#include "frontend/car_info_panel.h"

#include <algorithm>

#include "frontend/camera_handler.h"
#include "frontend/content_info.h"
#include "platform/engine/registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

bool CarInfoPanel::Shares(int carNumber, float& speed, float& grip, float& weight) {
  const auto& cars = CarInfos();
  // On false the three outputs are left untouched, so Show's preset of 0.1 stays in the bars.
  if (carNumber < 1 || carNumber > static_cast<int>(cars.size())) return false;
  float topSpeed = 0, topGrip = 0, topMass = 0;
  for (const CarInfo& c : cars) {
    topSpeed = std::max(topSpeed, c.maxSpeedMps);
    topGrip = std::max(topGrip, c.grip);
    topMass = std::max(topMass, c.massKg);
  }
  // Bars start at a tenth so the weakest car still shows one; the spread of the line-up is
  // narrow (33..44 m/s), so speed and grip are shown against a floor of half the best.
  auto share = [](float v, float top, float floor) {
    // A stat that is zero for every car would otherwise divide by zero.
    if (top <= 0) return 0.1f;
    // With a best of 44 and a floor of 0.5 the scale starts at 22, so 33 gives 0.1 + 0.9 * 11 / 22
    // = 0.55 and 44 gives 1. The clamp holds anything below the floor at 0.1.
    return std::clamp(0.1f + 0.9f * (v - floor * top) / (top - floor * top), 0.1f, 1.0f);
  };
  const CarInfo& c = cars[static_cast<size_t>(carNumber - 1)];
  speed = share(c.maxSpeedMps, topSpeed, 0.5f);
  grip = share(c.grip, topGrip, 0.5f);
  weight = share(c.massKg, topMass, 0.0f);
  return true;
}

void CarInfoPanel::Start() { LateUpdate(); }

void CarInfoPanel::LateUpdate() {
  CameraHandler* showroom = CameraHandler::_instance.Get();
  // Without a showroom the card shows car 1. As shown_ starts at 0, which is no car's number, the
  // first call draws.
  int car = showroom ? showroom->carIndex : 1;
  if (car != shown_) Show(car);
}

void CarInfoPanel::Show(int carNumber) {
  shown_ = carNumber;
  const auto& cars = CarInfos();
  const bool known = carNumber >= 1 && carNumber <= static_cast<int>(cars.size());
  // A number outside the table still gets a title, such as CAR 9, with an empty character line.
  if (eng::Text* t = nameText.Get()) t->text = known ? cars[size_t(carNumber - 1)].name : "CAR " + std::to_string(carNumber);
  if (eng::Text* t = characterText.Get()) t->text = known ? cars[size_t(carNumber - 1)].character : "";
  float speed = 0.1f, grip = 0.1f, weight = 0.1f;
  Shares(carNumber, speed, grip, weight);
  const std::pair<eng::RectTransform*, float> bars[] = {{speedBar.Get(), speed}, {gripBar.Get(), grip}, {weightBar.Get(), weight}};
  for (auto [bar, share] : bars)
    if (bar) bar->anchorMax.x = share;
}

ENG_REGISTER_COMPONENT(CarInfoPanel, [](eng::ClassBuilder<CarInfoPanel>& c) {
  c.Field("nameText", &CarInfoPanel::nameText)
      .Field("characterText", &CarInfoPanel::characterText)
      .Field("speedBar", &CarInfoPanel::speedBar)
      .Field("gripBar", &CarInfoPanel::gripBar)
      .Field("weightBar", &CarInfoPanel::weightBar);
})
