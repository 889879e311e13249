/*
 * The constructor assembles the scene with the cars, the level and the manager switched off, which
 * leaves a derived fixture or a test free to add pieces or change fields first. StartLevel() then
 * stores the chosen numbers and switches the manager on, which picks the car and the level.
 * Enter() and Kinematic() both go through the manager's current car, so they may be used only
 * after StartLevel().
 */
#pragma once
// A small level scene built in code: two cars, one level with its start, finish, fall
// zone and two save points, the three UI objects and the manager. Trigger volumes are
// entered by calling the car's handler directly, so each check can be driven on its own.

#include <glm/gtc/quaternion.hpp>

#include "gameplay/car_handler.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_details.h"
#include "gameplay/save_point_handler.h"
#include "gameplay/ui_handler.h"
#include "gameplay_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

class LevelSceneTest : public GameplayTest {
 protected:
  LevelSceneTest() {
    UseEmptyBuild({"GameScene", "LevelComplete", "LevelFail", "LevelSelection", "MenuScene", "CarSelection"});
    // The UI stays off until its handler has all three references, so that the handler finds them
    // set when the UI is switched on below.
    ui = MakeInactive("UI");
    regenerating = Make("Regenerating", ui);
    preFailPage = Make("PreFailPage", ui);
    // Switched off on its own, so that turning the UI on does not show the page.
    preFailPage->SetActive(false);
    savepointTxt = Make("SavePointText", ui);
    auto* handler = ui->AddComponent<UIHandler>();
    handler->regeneratingObj = regenerating;
    handler->preLevelFailPage = preFailPage;
    handler->savepointTxt = savepointTxt;
    ui->SetActive(true);
    Make("Saves")->AddComponent<SavePointHandler>();

    for (int i = 0; i < 2; ++i) {
      eng::GameObject* car = MakeInactive("Car" + std::to_string(i + 1));
      car->SetTag("Player");
      car->AddComponent<eng::BoxCollider>();
      // Without gravity the car stays where a test puts it while time is stepped.
      car->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
      car->AddComponent<CarHandler>();
      cars.push_back(car);
    }
    level = MakeInactive("Level1");
    start = Make("Start", level);
    start->transform().SetPosition({1.0f, 2.0f, 3.0f});
    start->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    level->AddComponent<LevelDetails>()->startingPos = start;
    // The finish and the fall zone share the tag "Untagged" and differ by name, whereas the save
    // points share a tag. Changing either string changes what the car takes the volume for.
    finish = Trigger("LevelCompleteCollider", "Untagged");
    fall = Trigger("LevelFailCollider", "Untagged");
    save1 = Trigger("SavePointA", "SavePoint");
    save1->transform().SetPosition({10.0f, 3.0f, 20.0f});
    save1->transform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    // It gets no position here. A test that needs the two save points apart moves it.
    save2 = Trigger("SavePointB", "SavePoint");

    managerObject = MakeInactive("GameManager");
    manager = managerObject->AddComponent<GameManager>();
    for (auto* c : cars) manager->myCars.push_back(c);
    // With one level and two cars in the lists, the usable numbers are level 1 and cars 1 and 2.
    manager->myLevels.push_back(level);
    eng::SkyMaterial sky;
    sky.name = "dusk";
    manager->skyBoxMaterials.push_back(sky);
    manager->skyboxColor.push_back({255, 0, 51, 255});
  }

  /// Starts the level scene with the chosen numbers, as loading GameScene does.
  void StartLevel(int car, int levelNumber) {
    // Both numbers must be set before the manager is switched on, since it uses them to choose.
    GameEnums::iselectedCar = car;
    GameEnums::iselectedLevel = levelNumber;
    managerObject->SetActive(true);
    engine.StepFrames(1);
  }

  eng::GameObject* MakeInactive(const std::string& name, eng::GameObject* parent = nullptr) {
    eng::GameObject* o = Make(name, parent);
    o->SetActive(false);
    return o;
  }
  eng::GameObject* Trigger(const std::string& name, const std::string& tag) {
    // Volumes are children of the level, so they are inactive until the level is switched on.
    eng::GameObject* o = Make(name, level);
    o->SetTag(tag);
    o->AddComponent<eng::BoxCollider>()->isTrigger = true;
    return o;
  }
  void Enter(eng::GameObject* volume) { Player()->GetComponent<CarHandler>()->OnTriggerEnter(*volume); }
  eng::GameObject* Player() const { return manager->myPlayer.Get(); }
  bool Kinematic() const { return Player()->GetComponent<eng::Rigidbody>()->IsKinematic(); }

  eng::GameObject *ui, *regenerating, *preFailPage, *savepointTxt;
  std::vector<eng::GameObject*> cars;
  eng::GameObject *level, *start, *finish, *fall, *save1, *save2;
  eng::GameObject* managerObject;
  GameManager* manager;
};
