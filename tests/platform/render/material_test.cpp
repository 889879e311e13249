/*
 * Checks how materials are read from scene JSON, how bad ones are refused and how two are
 * compared. Tests write material files and a scene into the fixture's temporary assets folder,
 * load the scene and inspect the components or the loader's error text. A material can be an
 * inline object or a path relative to that folder, so a referenced file must be written before the
 * load.
 */
#include "platform/render/material.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/render/mesh_renderer.h"
#include "scene_fixture.h"

namespace {

// Holds sky materials the way a level script does.
class SkyList : public eng::Component {
 public:
  std::vector<eng::SkyMaterial> skies;
};

}  // namespace

// Makes the component known by name to the scene loader and binds the JSON key to the vector,
// which the tests below rely on.
ENG_REGISTER_COMPONENT(SkyList, [](eng::ClassBuilder<SkyList>& c) { c.Field("skies", &SkyList::skies); })

namespace {

class MaterialTest : public SceneTest {};

TEST_F(MaterialTest, MeshRendererTakesAnInlineMaterial) {
  ASSERT_TRUE(Load(R"({"objects": [{"name": "Ramp", "components": [{"type": "MeshRenderer",
    "mesh": "ramp", "size": [4, 1, 8],
    "material": {"color": "#ff8000", "emissive": [0.1, 0, 0], "texture": "images/stripes.png"}}]}]})"))
      << error_;
  auto* r = eng::GameObject::Find("Ramp")->GetComponent<eng::MeshRenderer>();
  EXPECT_EQ(r->mesh, eng::MeshKind::Wedge);
  EXPECT_EQ(r->size, glm::vec3(4, 1, 8));
  // The green byte 0x80 is 128, which is scaled by 255 to about 0.502.
  EXPECT_FLOAT_EQ(r->material.color.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(r->material.emissive.r, 0.1f);
  EXPECT_EQ(r->material.texturePath, "images/stripes.png");
}

TEST_F(MaterialTest, SkyListMixesFilesAndInlineObjects) {
  Write("materials/dusk.json", R"({"name": "dusk", "zenith": "#203060", "horizon": "#ff9040",
                                   "sunDirection": [0, 0.1, 1], "clouds": 0.4})");
  ASSERT_TRUE(Load(R"({"objects": [{"name": "L", "components": [{"type": "SkyList",
    "skies": ["materials/dusk.json", {"name": "noon", "horizon": [0.8, 0.9, 1]}]}]}]})"))
      << error_;
  auto* list = eng::GameObject::Find("L")->GetComponent<SkyList>();
  ASSERT_EQ(list->skies.size(), 2u);
  EXPECT_EQ(list->skies[0].name, "dusk");
  EXPECT_FLOAT_EQ(list->skies[0].clouds, 0.4f);
  // The file gives (0, 0.1, 1), whose length is about 1.005, so the loader must have normalised
  // it.
  EXPECT_NEAR(glm::length(list->skies[0].sunDirection), 1.0f, 1e-5);
  EXPECT_EQ(list->skies[1].name, "noon");
  EXPECT_FLOAT_EQ(list->skies[1].horizon.b, 1.0f);
}

TEST_F(MaterialTest, BadMaterialsFailTheLoadWithAReason) {
  // This file has to exist, so that its case fails on parsing and not on reading like the missing
  // one.
  Write("materials/broken.json", "{not json");
  // The field is raw JSON pasted in after the material key, so a row can be an object, a quoted
  // path or a bare number.
  struct Case {
    const char* field;
    const char* reason;
  } cases[] = {
      {R"({"colour": "#ffffff"})", "unknown material key 'colour'"},
      {R"("materials/missing.json")", "cannot read material file"},
      {R"("materials/broken.json")", "is not a JSON object"},
      {R"("../outside.json")", "below the assets folder"},
      {R"({"texture": "../../etc/passwd"})", "below the assets folder"},
      {R"(42)", "expected a material object"},
  };
  for (auto& c : cases) {
    std::string scene = std::string(R"({"objects": [{"name": "B", "components": [{"type": "MeshRenderer", "material": )") +
                        c.field + "}]}]}";
    EXPECT_FALSE(Load(scene)) << c.field;
    // Load clears error_ on each call, so a reason left from the previous row cannot satisfy this
    // one. Only part of the message is matched, which leaves room for details around it.
    EXPECT_NE(error_.find(c.reason), std::string::npos) << c.field << " -> " << error_;
  }
  // The value 2 is outside what clouds accepts, and the error has to name the offending key.
  EXPECT_FALSE(Load(R"({"objects": [{"name": "S", "components": [{"type": "SkyList", "skies": [{"clouds": 2}]}]}]})"));
  EXPECT_NE(error_.find("clouds"), std::string::npos);
  EXPECT_FALSE(Load(R"({"objects": [{"name": "M", "components": [{"type": "MeshRenderer", "mesh": "torus"}]}]})"));
  EXPECT_NE(error_.find("expected one of box"), std::string::npos);
}

TEST(MaterialLook, SameLookComparesEverythingThatDraws) {
  eng::Material a, b;
  EXPECT_TRUE(a.SameLook(b));
  b.name = "other name";
  EXPECT_TRUE(a.SameLook(b));
  b.color.r = 0.5f;
  EXPECT_FALSE(a.SameLook(b));
  // Copying resets the colour difference, so the texture path is the only thing left to tell them
  // apart.
  b = a;
  b.texturePath = "images/x.png";
  EXPECT_FALSE(a.SameLook(b));
}

}  // namespace
