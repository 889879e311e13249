/*
 * Checks clip playback from the clip's data to the moved object. Clips are built in code or read
 * from scene JSON, an Animator plays them while an Engine is stepped, and the tests read back
 * transforms and the event calls a spy component recorded. Events reach the spy by method name, so
 * it has to be registered before a clip can call it. Playback moves in fixed steps, so most
 * positions and times are compared with a tolerance of about one step or a little more.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/animator_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_loader.h"

namespace eng {

// Records the animation events it receives, with the clip time they arrived at.
class EventSpy : public Component {
 public:
  // The argument becomes part of the name, so "Dust3" shows that both the method and its argument
  // arrived.
  std::vector<std::pair<std::string, double>> calls;
  void Hit() { calls.emplace_back("Hit", Anim()); }
  void Dust(int n) { calls.emplace_back("Dust" + std::to_string(n), Anim()); }

 private:
  // Needs an Animator on the same object. Its elapsed time does not wrap: in the second pass of a
  // 1 s loop an event at 0.25 is recorded near 1.25.
  double Anim() const { return gameObject().GetComponent<Animator>()->Elapsed(); }
};

}  // namespace eng

// Clip events find Hit and Dust by these strings, and scene files create the component under the
// name "AnimEventSpy".
ENG_REGISTER_COMPONENT_AS(eng::EventSpy, "AnimEventSpy", [](eng::ClassBuilder<eng::EventSpy>& c) {
  c.Method("Hit", &eng::EventSpy::Hit).Method("Dust", &eng::EventSpy::Dust);
})

namespace eng {
namespace {

AnimationClip Slide(WrapMode wrap, float length = 1.0f) {
  AnimationClip c;
  c.name = "Slide";
  c.wrap = wrap;
  AnimationTrack t;
  t.property = AnimationTrack::Property::Position;
  t.keys = {{0, {0, 0, 0}}, {length, {10, 0, 0}}};
  c.tracks.push_back(t);
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The object stays inactive until the clip and the default clip are set, because playback starts
  // when the Animator is enabled. Without playNow there is no default clip and the Animator waits
  // for a trigger. spy and anim point to the object made last; a further call replaces them.
  GameObject* Animated(AnimationClip clip, bool playNow = true) {
    GameObject* o = GameObject::Create("Mover");
    o->SetActive(false);
    spy = o->AddComponent<EventSpy>();
    anim = o->AddComponent<Animator>();
    anim->AddClip(std::move(clip));
    if (playNow) anim->defaultClip = "Slide";
    o->SetActive(true);
    return o;
  }
  Engine engine;
  EventSpy* spy = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, PlaysFromEnableAndWrapsByMode) {
  // Once holds the last key, so 3 s still gives 10. Loop at 1.5 s is halfway through its second
  // pass. PingPong at 1.8 s is 0.8 into the way back, at clip time 0.2, so x is 2.
  struct Case {
    WrapMode wrap;
    double seconds;
    float x;
  } cases[] = {{WrapMode::Once, 0.5, 5}, {WrapMode::Once, 3, 10}, {WrapMode::Loop, 1.5, 5},
               {WrapMode::PingPong, 1.5, 5}, {WrapMode::PingPong, 1.8, 2}};
  for (const Case& c : cases) {
    // Only this inner engine is stepped, so the object must be created after it. Each case thereby
    // starts without the movers of the one before.
    Engine e;
    GameObject* o = Animated(Slide(c.wrap));
    e.StepSeconds(c.seconds);
    EXPECT_NEAR(o->transform().LocalPosition().x, c.x, 0.25f) << int(c.wrap) << " " << c.seconds;
  }
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTimes) {
  AnimationClip clip = Slide(WrapMode::Loop);
  clip.events = {{0.25f, "Hit", ""}, {0.75f, "Dust", "3"}};
  Animated(clip);
  engine.StepSeconds(2.6);  // 2.6 passes of 1 s: Hit at .25, 1.25, 2.25; Dust at .75, 1.75
  std::vector<std::string> names;
  for (auto& [n, t] : spy->calls) names.push_back(n);
  EXPECT_EQ(names, (std::vector<std::string>{"Hit", "Dust3", "Hit", "Dust3", "Hit"}));
  const double expected[] = {0.25, 0.75, 1.25, 1.75, 2.25};
  for (size_t i = 0; i < spy->calls.size(); ++i)
    EXPECT_NEAR(spy->calls[i].second, expected[i], 0.021) << i;  // within one fixed step
}

TEST_F(AnimatorTest, PingPongFiresOnTheWayOutAndBack) {
  AnimationClip clip = Slide(WrapMode::PingPong);
  clip.events = {{0.5f, "Hit", ""}};
  Animated(clip);
  engine.StepSeconds(2.2);  // out (0.5), back (1.5), out again (2.5 not yet)
  EXPECT_EQ(spy->calls.size(), 2u);
}

TEST_F(AnimatorTest, OnceClipFiresItsEndEventAndStops) {
  AnimationClip clip = Slide(WrapMode::Once);
  // The event sits exactly on the clip's end, so it must fire although a Once clip never plays
  // past that time. The two further seconds show that it does not fire again while the clip is
  // held there.
  clip.events = {{1.0f, "Hit", ""}};
  Animated(clip);
  engine.StepSeconds(3);
  EXPECT_EQ(spy->calls.size(), 1u);
  EXPECT_FALSE(anim->IsPlaying());
}

// A kept segment finds the values a fresh search does, whichever way time moves, keys that
// share a time included.
TEST(AnimationTrackTest, AKeptSegmentGivesTheSearchedValue) {
  AnimationTrack t;
  // Two keys share time 1, so the value jumps from 4 to 8 there, and a kept segment must settle on
  // the same side as a search.
  t.keys = {{0, {0, 0, 0}, Ease::InOutSine}, {1, {4, 0, 0}}, {1, {8, 0, 0}}, {2.5f, {2, 6, 0}, Ease::OutBack},
            {3, {0, 0, 1}}};
  size_t segment = 0;
  // The times go forward, jump back from 3.0 to 0.5, and leave the keys at both ends with -1 and
  // 7. The segment is carried from one to the next, so each call starts from wherever the last one
  // ended.
  for (float time : {0.0f, 0.3f, 0.99f, 1.0f, 1.2f, 2.6f, 3.0f, 0.5f, 2.9f, -1.0f, 2.0f, 1.0f, 7.0f}) {
    glm::vec3 kept = t.Evaluate(time, segment), searched = t.Evaluate(time);
    EXPECT_EQ(kept, searched) << "at " << time;
  }
}

// A track's target destroyed while the clip plays is left alone; the other tracks go on.
TEST_F(AnimatorTest, ATrackWhoseTargetIsDestroyedStopsQuietly) {
  AnimationClip clip = Slide(WrapMode::Loop, 2);
  AnimationTrack arm = clip.tracks[0];
  arm.path = "Arm";
  clip.tracks.push_back(arm);
  GameObject* o = GameObject::Create("Mover");
  o->SetActive(false);
  // The child is made before the object wakes, so the track's path "Arm" has a target when the
  // clip starts.
  GameObject* child = GameObject::Create("Arm", &o->transform());
  anim = o->AddComponent<Animator>();
  anim->AddClip(clip);
  anim->defaultClip = "Slide";
  o->SetActive(true);
  engine.StepSeconds(0.5);
  EXPECT_NEAR(child->transform().LocalPosition().x, 2.5f, 0.3f);
  GameObject::Destroy(child);
  engine.StepSeconds(0.5);
  EXPECT_NEAR(o->transform().LocalPosition().x, 5, 0.3f);
  EXPECT_EQ(o->transform().ChildCount(), 0u);
}

// Animators switched off and on in any order are stepped exactly while they are on.
TEST_F(AnimatorTest, ManyAnimatorsSwitchedOffAndOnStepOnlyWhileOn) {
  std::vector<GameObject*> movers;
  // A 10 s clip moves one unit a second, so x equals the seconds each animator was on.
  for (int i = 0; i < 4; ++i) movers.push_back(Animated(Slide(WrapMode::Once, 10)));
  auto x = [&](int i) { return movers[i]->transform().LocalPosition().x; };
  auto& system = AnimatorSystem::Get();
  EXPECT_EQ(system.Count(), 4u);
  movers[1]->GetComponent<Animator>()->SetEnabled(false);
  movers[2]->GetComponent<Animator>()->SetEnabled(false);
  // Switched back on after its neighbour went off, so the order of the running animators is no
  // longer the order they were made in.
  movers[1]->GetComponent<Animator>()->SetEnabled(true);
  EXPECT_EQ(system.Count(), 3u);
  engine.StepSeconds(1);
  movers[0]->GetComponent<Animator>()->SetEnabled(false);
  GameObject::Destroy(movers[3]);
  engine.StepSeconds(1);
  // Only mover 1 is left: 0 and 2 are off and 3 is destroyed. Mover 0 ran for one second, mover 1
  // for both and mover 2 for none.
  EXPECT_EQ(system.Count(), 1u);
  EXPECT_NEAR(x(0), 1, 0.05f);
  EXPECT_NEAR(x(1), 2, 0.05f);
  EXPECT_EQ(x(2), 0);
}

TEST_F(AnimatorTest, TriggerStartsItsClipAndDisablingPausesWhereItStood) {
  AnimationClip clip = Slide(WrapMode::Once, 2);
  clip.trigger = "Platform1";
  GameObject* o = Animated(clip, false);
  engine.StepSeconds(0.5);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 0);
  anim->SetEnabled(false);
  anim->SetTrigger("Platform1");  // kept while switched off
  engine.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, 0);
  anim->SetEnabled(true);
  engine.StepSeconds(1);
  float x = o->transform().LocalPosition().x;
  EXPECT_NEAR(x, 5, 0.3f);
  anim->SetEnabled(false);
  engine.StepSeconds(5);
  EXPECT_FLOAT_EQ(o->transform().LocalPosition().x, x);
  anim->SetEnabled(true);
  engine.StepSeconds(0.5);
  // Half a second more adds 2.5 to where it stood, about 7.5. A clip started over would be at 2.5
  // instead.
  EXPECT_NEAR(o->transform().LocalPosition().x, x + 2.5f, 0.3f);
}

TEST_F(AnimatorTest, UnknownEventMethodIsReportedOnce) {
  LogCapture log;
  AnimationClip clip = Slide(WrapMode::Loop);
  // The loop passes this event three times in 3 s, at 0.5, 1.5 and 2.5, yet only one log entry may
  // name the method.
  clip.events = {{0.5f, "NoSuchMethod", ""}};
  Animated(clip);
  engine.StepSeconds(3);
  int count = 0;
  for (auto& e : log.Entries()) count += e.text.find("NoSuchMethod") != std::string::npos;
  EXPECT_EQ(count, 1);
}

TEST_F(AnimatorTest, ClipsComeFromSceneFilesWithTracksBelowTheObject) {
  auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Hammer", "components": [
      {"type": "AnimEventSpy"},
      {"type": "Animator", "defaultClip": "Swing", "clips": [
        {"name": "Swing", "wrap": "loop", "length": 1,
         "tracks": [{"path": "Head", "property": "rotation", "ease": "easeInOutSine",
                     "keys": [[0, [0, 0, -60]], [0.5, [0, 0, 60]], [1, [0, 0, -60]]]}],
         "events": [{"time": 0.5, "method": "Dust", "argument": 2}]}]}],
      "children": [{"name": "Head"}]}]})");
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<bool> persistent;
  std::string error;
  ASSERT_TRUE(SceneLoader::LoadJson(doc, "test.json", roots, persistent, error, nullptr)) << error;
  // Loading only builds the objects; the clip starts to play once the root is handed over to the
  // scene.
  GameObject* hammer = engine.Scenes().ActiveOrEmpty().AddRoot(std::move(roots[0]));
  engine.StepSeconds(0.25);
  Transform* head = hammer->transform().Find("Head");
  // At 0.24 s the swing from -60 to 60 is 0.48 through its time, which the sine ease turns into
  // about 0.47, so z is near -4 and within the 6 degrees allowed.
  EXPECT_NEAR(head->LocalEulerAngles().z, 0, 6);  // 0.24 s of fixed steps: just short of the middle
  engine.StepSeconds(0.3);
  EXPECT_EQ(hammer->GetComponent<EventSpy>()->calls.size(), 1u);
  EXPECT_EQ(hammer->GetComponent<EventSpy>()->calls[0].first, "Dust2");
}

TEST_F(AnimatorTest, BadClipsFailTheLoadWithTheirReason) {
  // One fault each: an unknown wrap mode, an unknown track property, a clip without a name and an
  // event without a method.
  const char* bad[] = {
      R"({"type": "Animator", "clips": [{"name": "A", "wrap": "bounce"}]})",
      R"({"type": "Animator", "clips": [{"name": "A", "tracks": [{"property": "colour", "keys": [[0, 1]]}]}]})",
      R"({"type": "Animator", "clips": [{"tracks": []}]})",
      R"({"type": "Animator", "clips": [{"name": "A", "events": [{"time": 1}]}]})",
  };
  for (const char* comp : bad) {
    // The text around the component is valid JSON, so the refusal has to come from the loader and
    // not from the parser.
    auto doc = nlohmann::json::parse(std::string(R"({"objects": [{"name": "X", "components": [)") + comp + "]}]}");
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<bool> persistent;
    std::string error;
    EXPECT_FALSE(SceneLoader::LoadJson(doc, "bad.json", roots, persistent, error, nullptr)) << comp;
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace eng
