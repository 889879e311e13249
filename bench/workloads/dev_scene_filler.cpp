/*
 * Fills a scene with generated content when its component awakes: winding tracks of boxes with a
 * few other shapes, then a canvas with a text panel and a grid of buttons. The registered fields
 * set the amounts and the seed, and must hold their values before Awake, which reads them once.
 * Everything hangs below this object's transform. Positions follow from each item's index, and
 * only the length of deck pieces is random, so equal fields give an equal scene.
 */
#include "workloads/dev_scene_filler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/rounded_corners.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace eng {
namespace {

// A small local generator: the filler must not disturb the game's seeded random source.
struct Lcg {
  uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    // Keeps the upper 24 bits and divides by 2^24. A float holds 24 bits exactly, so the result is
    // at least 0 and stays below 1.
    return (s >> 8) / 16777216.0f;
  }
};

const Color kPalette[] = {{0.85f, 0.33f, 0.20f, 1}, {0.95f, 0.75f, 0.20f, 1}, {0.25f, 0.55f, 0.85f, 1},
                          {0.35f, 0.70f, 0.35f, 1}, {0.80f, 0.80f, 0.82f, 1}, {0.55f, 0.40f, 0.70f, 1}};

// Anchor and pivot are the same point, so pos is the offset between matching corners of parent and
// child, and size is the full size because the anchors coincide.
RectTransform* Rect(GameObject* o, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

}  // namespace

void DevSceneFiller::Awake() {
  BuildTrack();
  BuildUi();
}

void DevSceneFiller::BuildTrack() {
  Lcg rng{static_cast<uint32_t>(seed)};
  Transform* root = &GameObject::Create("Track", &transform())->transform();
  GameObject* ground = GameObject::Create("Ground", root);
  auto* g = ground->AddComponent<MeshRenderer>();
  g->mesh = MeshKind::Plane;
  g->size = {1200, 1, 1200};
  g->material.color = {0.33f, 0.45f, 0.30f, 1};
  // Boxes laid as winding elevated tracks: each track a chain of deck pieces on pillars.
  int perTrack = 100;
  for (int i = 0; i < boxCount; ++i) {
    // Box 250 is piece 50 of track 2.
    int track = i / perTrack, k = i % perTrack;
    // Each piece advances 0.09 radians, so 100 pieces wind about 1.4 times round the centre. Later
    // tracks start at another angle, further out and higher.
    float a = k * 0.09f + track * 1.3f;
    float radius = 30.0f + track * 9.0f;
    glm::vec3 p(std::cos(a) * radius, 3.0f + 2.5f * std::sin(k * 0.21f + track) + track * 0.4f,
                std::sin(a) * radius + 40.0f);
    GameObject* box = GameObject::Create("Box", root);
    box->transform().SetPosition(p);
    // Turning by -a points the box's x axis away from the centre and its z axis along the track.
    box->transform().SetLocalEulerAngles({0, -glm::degrees(a), 0});
    auto* r = box->AddComponent<MeshRenderer>();
    bool pillar = k % 5 == 0;
    // A pillar is as tall as the track's height at that point, which is at least 0.5. Only deck
    // pieces draw a random number, so changing which pieces are pillars shifts the lengths of
    // later ones.
    r->size = pillar ? glm::vec3(0.8f, p.y, 0.8f) : glm::vec3(4.0f, 0.5f, 3.0f + rng.Next());
    // Centred at half its height, a pillar with p.y = 4 reaches from 0 to 4.
    if (pillar) box->transform().SetPosition({p.x, p.y * 0.5f, p.z});
    r->material.color = kPalette[(track + (pillar ? 3 : 0)) % 6];
  }
  GameObject* car = GameObject::Create("Car", root);
  car->transform().SetPosition({0, 6.5f, 12});
  auto* body = car->AddComponent<MeshRenderer>();
  body->size = {1.8f, 0.8f, 4.0f};
  body->material.color = {0.9f, 0.1f, 0.1f, 1};
  car->AddComponent<BlobShadow>()->radius = 2.4f;
  GameObject* deck = GameObject::Create("CarDeck", root);
  deck->transform().SetPosition({0, 3.5f, 12});
  auto* d = deck->AddComponent<MeshRenderer>();
  d->mesh = MeshKind::Wedge;
  d->size = {6, 2, 12};
  d->material.color = {0.6f, 0.6f, 0.62f, 1};
  d->material.emissive = {0.05f, 0.05f, 0.05f, 1};
  GameObject* ball = GameObject::Create("Ball", root);
  ball->transform().SetPosition({-6, 4.5f, 14});
  auto* b = ball->AddComponent<MeshRenderer>();
  b->mesh = MeshKind::Sphere;
  b->size = glm::vec3(3);
  b->material.color = {0.95f, 0.95f, 0.3f, 1};
  GameObject* drum = GameObject::Create("Drum", root);
  drum->transform().SetPosition({6, 4.5f, 14});
  auto* c = drum->AddComponent<MeshRenderer>();
  c->mesh = MeshKind::Cylinder;
  c->size = {2.5f, 3, 2.5f};
  c->material.color = {0.2f, 0.8f, 0.9f, 1};
}

void DevSceneFiller::BuildUi() {
  GameObject* canvasObject = GameObject::Create("Canvas", &transform());
  canvasObject->AddComponent<Canvas>();
  // Along the bottom, leaving the sky and the track in view above.
  GameObject* panel = GameObject::Create("TextPanel", &canvasObject->transform());
  Rect(panel, {0, 0}, {20, 20}, {1140, 420});
  panel->AddComponent<Image>()->color = {0, 0, 0, 0.45f};
  panel->AddComponent<RoundedCorners>()->radius = 14;
  // Eight columns of lines; each line its own Text, as a long credits page would be.
  int perColumn = std::max(1, (textLines + 7) / 8);
  for (int i = 0; i < textLines; ++i) {
    GameObject* line = GameObject::Create("Line", &panel->transform());
    // Fills one column before the next. With 200 lines there are 25 to a column, so i = 30 is
    // column 1, row 5, at x 151 and y -90.
    Rect(line, {0, 1}, {10 + (i / perColumn) * 141.0f, -10 - (i % perColumn) * 16.0f}, {138, 16});
    auto* t = line->AddComponent<Text>();
    t->text = Str("Line ", i + 1, " ", (i * 37) % 1000, " m");
    t->fontSize = 13;
    t->color = {1, 1, 1, 1};
    t->horizontalOverflow = HorizontalOverflow::Overflow;
    t->raycastTarget = false;
  }
  GameObject* grid = GameObject::Create("Buttons", &canvasObject->transform());
  Rect(grid, {1, 0}, {-20, 20}, {700, 420});
  for (int i = 0; i < uiControls; ++i) {
    GameObject* o = GameObject::Create(Str("Button", i + 1), &grid->transform());
    // Ten to a row: i = 13 is column 3, row 1, at x 210 and y -84.
    Rect(o, {0, 1}, {(i % 10) * 70.0f, -(i / 10) * 84.0f}, {64, 76});
    o->AddComponent<Image>()->color = kPalette[i % 6];
    auto* button = o->AddComponent<Button>();
    // Buttons 7, 14, 21 and so on are disabled, so that state is drawn too.
    button->interactable = i % 7 != 6;
    // The index is captured by value because the loop moves on, while clicks_ is one count shared
    // by the whole grid.
    button->AddListener([this, i] { Log::Info(Str("dev scene: button ", i + 1, " pressed (", ++clicks_, ")")); }, this);
    GameObject* label = GameObject::Create("Label", &o->transform());
    auto* lr = label->AddComponent<RectTransform>();
    // Anchors on opposite corners with a zero sizeDelta stretch the label over its whole button.
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->sizeDelta = {0, 0};
    auto* t = label->AddComponent<Text>();
    t->text = Str(i + 1);
    t->fontSize = 22;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = {0.05f, 0.05f, 0.1f, 1};
    t->raycastTarget = false;
  }
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::DevSceneFiller, "DevSceneFiller", [](eng::ClassBuilder<eng::DevSceneFiller>& c) {
  c.Field("boxCount", &eng::DevSceneFiller::boxCount)
      .Field("uiControls", &eng::DevSceneFiller::uiControls)
      .Field("textLines", &eng::DevSceneFiller::textLines)
      .Field("seed", &eng::DevSceneFiller::seed);
})
