/*
 * Checks the static render settings: setting and reading them, repairing bad fog distances, and
 * resetting them per scene and per engine. The setters take no engine argument, so they act on
 * whichever engine is current.
 */
#include "platform/render/render_settings.h"

#include "scene_fixture.h"

namespace {

class RenderSettingsTest : public SceneTest {};

TEST_F(RenderSettingsTest, LevelScriptStepsApply) {
  eng::SkyMaterial sky;
  sky.name = "level3";
  eng::RenderSettings::SetFog(true);
  eng::RenderSettings::SetSkybox(sky);
  eng::RenderSettings::SetAmbientSkyColor(eng::Color32{51, 102, 255, 255}.ToColor());
  EXPECT_TRUE(eng::RenderSettings::Fog());
  EXPECT_EQ(eng::RenderSettings::Skybox().name, "level3");
  // 102 / 255 = 0.4.
  EXPECT_FLOAT_EQ(eng::RenderSettings::AmbientSkyColor().g, 0.4f);
}

TEST_F(RenderSettingsTest, FogDistancesStayOrderedAndFinite) {
  // The end lies before the start, so the start is kept and the end is moved beyond it.
  eng::RenderSettings::SetFogDistances(100, 20);
  EXPECT_FLOAT_EQ(eng::RenderSettings::FogStartDistance(), 100);
  EXPECT_GT(eng::RenderSettings::FogEndDistance(), 100);
  eng::RenderSettings::SetFogDistances(-5, NAN);
  EXPECT_FLOAT_EQ(eng::RenderSettings::FogStartDistance(), 0);
  EXPECT_TRUE(std::isfinite(eng::RenderSettings::FogEndDistance()));
}

TEST_F(RenderSettingsTest, EachSceneStartsFromTheDefaultsOrItsEnvironment) {
  ASSERT_TRUE(Load(R"({"objects": []})"));
  // Changes the running scene only; the next load must drop it, as that scene has no environment
  // component.
  eng::RenderSettings::SetFog(true);
  ASSERT_TRUE(Load(R"({"objects": []})"));
  EXPECT_FALSE(eng::RenderSettings::Fog());
  ASSERT_TRUE(Load(R"({"objects": [{"name": "Env", "components": [{"type": "SceneEnvironment",
    "fog": true, "fogEndDistance": 250, "skybox": {"name": "menu"}, "ambientSkyColor": "#808080"}]}]})"))
      << error_;
  EXPECT_TRUE(eng::RenderSettings::Fog());
  EXPECT_FLOAT_EQ(eng::RenderSettings::FogEndDistance(), 250);
  EXPECT_EQ(eng::RenderSettings::Skybox().name, "menu");
}

TEST(RenderSettingsEngines, EachEngineHasItsOwn) {
  eng::Engine a;
  eng::RenderSettings::SetFog(true);
  {
    // Becomes the current engine while it lives. The inner scope destroys it before the last
    // check, which needs the first engine's settings back.
    eng::Engine b;
    EXPECT_FALSE(eng::RenderSettings::Fog());
  }
  EXPECT_TRUE(eng::RenderSettings::Fog());
}

}  // namespace
