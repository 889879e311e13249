// Cost of the UI model on a canvas of N controls: hit testing a point, a full click
// dispatch, and the layout that builds the draw and hit lists.

#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

// A grid of buttons, each an image with a text label below it; panels of 50 group them.
void BuildCanvas(int controls) {
  eng::GameObject* root = eng::GameObject::Create("Canvas");
  root->AddComponent<eng::Canvas>();
  // Set on the first pass, since 0 % 50 is 0, so no button is created with a null panel.
  eng::Transform* panel = nullptr;
  for (int i = 0; i < controls; ++i) {
    if (i % 50 == 0) {
      eng::GameObject* p = eng::GameObject::Create("Panel", &root->transform());
      auto* rt = p->AddComponent<eng::RectTransform>();
      // All panels get the same anchors and zero size delta, so a button's offset can count rows
      // over the whole grid instead of from its own panel.
      rt->anchorMin = {0, 0};
      rt->anchorMax = {1, 1};
      rt->sizeDelta = {0, 0};
      panel = &p->transform();
    }
    eng::GameObject* b = eng::GameObject::Create("Btn", panel);
    auto* rt = b->AddComponent<eng::RectTransform>();
    // i / 50 is an integer division and gives the row. Control 0 lands at (-940, -520) and control
    // 1999, column 49 of row 39, at (922, 494). The 38 by 26 pitch leaves 4 units between buttons
    // of 34 by 22.
    rt->anchoredPosition = {float(i % 50) * 38 - 940, float(i / 50) * 26 - 520};
    rt->sizeDelta = {34, 22};
    b->AddComponent<eng::Image>();
    // An empty listener gives a click something to call while adding next to nothing to the
    // measured dispatch.
    b->AddComponent<eng::Button>()->AddListener([] {});
    eng::GameObject* label = eng::GameObject::Create("Label", &b->transform());
    label->AddComponent<eng::Text>()->text = "Level";
  }
}

void BM_UiHitTest(benchmark::State& state) {
  eng::Log::SetStderr(false);
  eng::Engine engine;
  engine.Scenes().ActiveOrEmpty();
  BuildCanvas(static_cast<int>(state.range(0)));
  eng::UiSystem& ui = eng::UiSystem::Get();
  // Must come before the loop: the layout builds the hit list that HitTest depends on, and here
  // its cost stays out of the timing.
  ui.Layout();
  // A fixed seed repeats the same sequence of points on every run, so results can be compared.
  eng::Random::Seed(1);
  int hits = 0;
  for (auto _ : state) {
    glm::vec2 p{eng::Random::Range(0.0f, 1920.0f), eng::Random::Range(0.0f, 1080.0f)};
    // The comparison binds tighter than +=, so this adds 1 for a hit and 0 for a miss; 300 hits in
    // 1000 iterations give a hit_share of 0.3.
    hits += ui.HitTest(p) != nullptr;
  }
  state.counters["hit_share"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_UiHitTest)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_UiClick(benchmark::State& state) {
  eng::Log::SetStderr(false);
  eng::Engine engine;
  engine.Scenes().ActiveOrEmpty();
  BuildCanvas(static_cast<int>(state.range(0)));
  eng::UiSystem& ui = eng::UiSystem::Get();
  ui.Layout();
  eng::Random::Seed(2);
  for (auto _ : state)
    ui.Click({eng::Random::Range(0.0f, 1920.0f), eng::Random::Range(0.0f, 1080.0f)});
}
BENCHMARK(BM_UiClick)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_UiLayout(benchmark::State& state) {
  eng::Log::SetStderr(false);
  eng::Engine engine;
  engine.Scenes().ActiveOrEmpty();
  BuildCanvas(static_cast<int>(state.range(0)));
  eng::UiSystem& ui = eng::UiSystem::Get();
  // Nothing on the canvas changes between passes, so this times repeated layouts of the same tree.
  for (auto _ : state) {
    ui.Layout();
    benchmark::DoNotOptimize(ui.DrawList().data());
  }
  state.counters["items"] = double(ui.DrawList().size());
}
BENCHMARK(BM_UiLayout)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
