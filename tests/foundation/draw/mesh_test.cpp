/*
 * Checks mesh drawing, the texture and mesh caches and shadow volumes by rendering into an
 * offscreen device and reading pixels back. The cache tests write small files to a temporary
 * directory, load them through the caches and compare handles, pixels and the text of the log.
 * MeshPasses loads one square or several on top of each other, runs a single drawing pass per
 * frame and reads a pixel of the left half. The shadow tests count triangles, or compare pictures
 * with and without a shadow. Drawing reads shared globals such as Device, EnvironmentTexture and
 * OverrideMaterial, so the tests change most of them through ScopedValue, which puts the old value
 * back.
 */
#include <gmock/gmock.h>

#include <functional>

#include "foundation/draw/debug_text.h"
#include "foundation/draw/frame.h"
#include "foundation/draw/shadow_volume.h"
#include "foundation/draw/text_cache.h"
#include "foundation/draw/view.h"
#include "platform/formats/image_file.h"
#include "platform/system/code_page.h"
#include "support/files.h"
#include "support/observers.h"
#include "support/offscreen_device.h"

namespace maravel {
namespace {

constexpr Color kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Allows a distance of 2 for rounding in blending and lighting, and prints the actual colour in
// hex when a match fails.
MATCHER_P(LooksLike, color, "") {
  *result_listener << Format("%08X", arg);
  return ColorDistance(arg, color) <= 2;
}

// A square that faces -z, as a mesh of a .x file.
std::string Square(std::string_view rgba, std::string_view texture = "") {
  // The rgba text fills the first %s as "r;g;b;a", without a closing semicolon, because the format
  // supplies it. Texture u runs from 0 at x = -1 to 1 at x = 1, so the left texel of a two-texel
  // picture covers the left half.
  return Format(
      "Mesh { 4; -1;1;0;, 1;1;0;, 1;-1;0;, -1;-1;0;; 1; 4;0,1,2,3;; MeshTextureCoords { 4; 0;0;, 1;0;, 1;1;, "
      "0;1;; }"
      "MeshMaterialList { 1; 1; 0;; Material { %s;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"%s\"; } } } }\n",
      rgba, texture);
}

std::string XFile(const std::string& meshes) { return "xof 0303txt 0032\n" + meshes; }

Image Stripes(Color left, Color right) {
  Image image(2, 1, left);
  image.At(1, 0) = right;
  return image;
}

// Hands only the first subset to the callback, so a mesh drawn with it needs at least one subset.
struct Attributes final : MeshAttributes {
  explicit Attributes(std::function<void(MeshSubset&)> onFirst) : change(std::move(onFirst)) {}
  void ApplyAttributes(CMesh& mesh) override { change(mesh.Subsets()[0]); }

  std::function<void(MeshSubset&)> change;
};

TEST(TextureCache, ReadsColourKeysFromNames) {
  // A key is W, B or exactly eight hex digits after a # in the file name itself; seven digits,
  // other letters or a # in a directory name give 0. In code page 932 the second byte of 表 is
  // 0x5C, the same as a backslash, so these two names check that it does no harm in either place.
  const std::pair<std::string, Color> cases[] = {{"road#W.png", kWhite},  {"road#w", kWhite},
                                                 {"a.b#B.bmp", kBlack},   {"road#FF00FF00.png", kGreen},
                                                 {"road#FF00FF0.png", 0}, {"dir#B\\road.png", 0},
                                                 {"road#x.png", 0},       {"road#zzzzzzzz.png", 0},
                                                 {"#B.表.png"_cp932, 0},  {"表#B.png"_cp932, kBlack}};
  for (const auto& [name, key] : cases) EXPECT_EQ(ParseColorKey(name), key) << name;
}

TEST(TextureCache, LoadsEachFileAndOptionsOnce) {
  const TemporaryProgramDirectory directory;
  const std::string path =
      PathText(directory.Write("Resource/Fence#W.png", EncodePng(Stripes(kWhite, kRed))));
  const LogCapture log;
  {
    // The white stripe reads back as 0 because the #w in the name makes white the transparent
    // colour.
    const TextureHandle first = CTextureCache::Get(directory.Root(), "resource\\FENCE#w.png");
    EXPECT_EQ(first->Pixels(), Stripes(0, kRed));
    // Another root, a detour through "..", other letter case and a key spelled out all lead to the
    // same file and options, hence to the same texture.
    EXPECT_EQ(CTextureCache::Get(directory / "Resource", "..\\Resource\\Fence#W.png", kWhite), first);
    EXPECT_EQ(CTextureCache::GetResource("Fence#W"), first);
  }
  // One load line stands for all three requests. The release line is written once the last handle
  // has gone at the end of the block, so the cache alone does not keep a texture alive.
  EXPECT_EQ(log.Text(), "load(" + path + ") ... ok.\nrelease(" + path + ")\n");

  const TextureHandle first = CTextureCache::GetResource("Fence#W");
  // A key passed in wins over the one in the name: red turns transparent and white stays.
  EXPECT_EQ(CTextureCache::GetResource("Fence#W", kRed)->Pixels(), Stripes(kWhite, 0));
  EXPECT_NE(CTextureCache::GetResource("Fence#W", 0, MipLevels(true)), first);
  EXPECT_EQ(CTextureCache::GetResource("none"), nullptr);
  EXPECT_THAT(log.Text(), testing::EndsWith("load(none) ... failed.\n"));
}

TEST(TextureCache, TriesABrokenFileOnceAndRefusesAHugeOneUnread) {
  const TemporaryDirectory directory;
  // The two names differ only in case, so they count as one file and must leave a single failure
  // in the log.
  directory.Write("model/a.x", XFile(Square("1;1;1;1", "broken.png") + Square("1;1;1;1", "BROKEN.png")));
  // The first 40 bytes hold the 8-byte signature and the 25-byte IHDR chunk and end inside the
  // chunk after them, so the header is readable but the pixels are not.
  directory.Write("model/broken.png", EncodePng(Stripes(kRed, kBlue)).substr(0, 40));
  std::filesystem::resize_file(directory.Write("huge.png", "\x89PNG"),
                               2ull << 30);  // Sparse: it costs no disk.
  std::filesystem::resize_file(directory.Write("huge.x", "xof 0303txt 0032"), 1ull << 30);
  const LogCapture log;
  const MeshHandle mesh = CMeshCache::Get(directory.Root(), "model\\a.x");
  ASSERT_TRUE(mesh);
  EXPECT_FALSE(mesh->Subsets()[0].texture || mesh->Subsets()[1].texture);
  // The key and mip levels differ from those the mesh asked for, yet the file must not be read
  // again: a failure is remembered for the file, not for its options.
  EXPECT_FALSE(CTextureCache::Get(directory / "model", "broken.png", kRed, MipLevels(true)));
  // The counter is also passed as the last option, so the second round asks for the same file in a
  // different way.
  for (int again = 0; again < 2; ++again) {
    EXPECT_FALSE(CTextureCache::Get(directory.Root(), "huge.png", 0, again));
    EXPECT_FALSE(CMeshCache::Get(directory.Root(), "huge.x", 0, again));
  }
  const auto count = [&](const std::string& line) {
    std::size_t found = 0;
    // Moves on by the length of the line after each hit, so that a hit is not counted twice.
    for (std::size_t at = 0; (at = log.Text().find(line, at)) != std::string::npos; at += line.size())
      ++found;
    return found;
  };
  EXPECT_EQ(count("broken.png) ... failed.\n\tthe picture is corrupt or cut short\n"), 1);
  EXPECT_EQ(count("huge.png) ... failed.\n\tthe file is too large\n"), 1);
  EXPECT_EQ(count("huge.x) ... failed.\n\tthe file is too large\n"), 1);
}

TEST(MeshCache, SharesMeshesAndFindsTexturesBesideThem) {
  const TemporaryDirectory directory;
  directory.Write("model/a.x", XFile(Square("1;1;1;1", "PAINT.png") + Square("1;1;1;1", "missing.png")));
  directory.Write("model/paint.png", EncodePng(Stripes(kRed, kBlue)));
  // Declares four vertices but ends after the first number.
  directory.Write("cut.x", XFile("Mesh { 4; 1;"));

  const LogCapture log;
  const MeshHandle mesh = CMeshCache::Get(directory.Root(), "Model\\A.x");
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(mesh->Subsets()[0].texture && !mesh->Subsets()[1].texture);
  const std::string model = PathText(directory / "model/a.x"),
                    paint = PathText(directory / "model/paint.png");
  // The log names the files as they are spelled on disk, although the mesh was asked for as
  // "Model\\A.x" and its texture as "PAINT.png". A missing texture is logged but does not make the
  // mesh fail.
  EXPECT_EQ(log.Text(), "load(" + model + ") ... ok.\nload(" + paint + ") ... ok.\nload(" +
                            PathText(directory / "model/missing.png") + ") ... failed.\n");
  // The corners lie at (±1, ±1, 0), so the farthest point is sqrt(1 + 1) from the origin.
  EXPECT_FLOAT_EQ(mesh->Radius(), std::sqrt(2.0f));
  EXPECT_EQ(CMeshCache::Get(directory / "model", "a.x"), mesh);
  // A key given for the mesh reaches its textures: with red as the key, the left stripe becomes
  // transparent.
  EXPECT_EQ(CMeshCache::Get(directory / "model", "a.x", kRed)->Subsets()[0].texture->Pixels(),
            Stripes(0, kBlue));
  for (const char* name : {"", "none.x", "cut.x"})
    EXPECT_FALSE(CMeshCache::Get(directory.Root(), name)) << name;
}

// Under white ambient light alone, so that a pixel shows its material's colour.
class MeshPasses : public testing::Test {
 protected:
  // The members are built before this body runs, so Device is already the offscreen one. The
  // camera stands on the -z side, which the squares face.
  MeshPasses() {
    LookAt({0, 0, -3}, {}, kAxisY);
    EnableSunLight(false);
    Device->Change({.ambient = kWhite});
    directory_.Write("stripes#B.png", EncodePng(Stripes(kRed, kBlack)));
  }

  void Load(const std::string& meshes) { ASSERT_TRUE(mesh_.Load(directory_.Write("a.x", XFile(meshes)))); }

  // The colour of the square's left half.
  template <class Pass, class... Arguments>
  Color Show(Pass pass, Arguments... arguments) {
    // Each call starts from a black frame, so a pass that draws nothing reads as black.
    BeginFrame(kBlack);
    (mesh_.*pass)(IdentityMatrix, arguments...);
    return ReadPixel(10, 16);
  }

  Color ShowWith(std::function<void(MeshSubset&)> change) {
    Attributes attributes(std::move(change));
    // Flags stay on the mesh after a draw, so those set by an earlier call are cleared first.
    mesh_.SetSubsetFlags(0);
    return Show(&CMesh::Draw, &attributes);
  }

  // Declared first so that it is destroyed last, after the mesh that was loaded while it was
  // current.
  OffscreenDevice device_{{32, 32}};
  TemporaryDirectory directory_;
  CMesh mesh_;
};

TEST_F(MeshPasses, TransparentSubsetsComeLast) {
  // All three squares lie in the same plane. Green, drawn after red, covers it; blue is second in
  // the file but must be blended last: 0.75 * 255 = 191 (BF) of green and 0.25 * 255 = 64 (40) of
  // blue.
  Load(Square("1;0;0;1") + Square("0;0;1;0.25") + Square("0;1;0;1"));
  EXPECT_THAT(Show(&CMesh::DrawPlain), LooksLike(0xFF00BF40));
}

TEST_F(MeshPasses, TexturesBeyondTheDeviceAreScaledToFit) {
  const int limit = Device->Capabilities().maxTextureSize;
  Image wide(limit + 3616, 2, kRed);  // 20,000 wide on a driver that holds 16,384.
  // Paints the right half of both rows blue, so that after scaling each half must still show its
  // own colour.
  for (int y = 0; y < 2; ++y) std::fill_n(&wide.At(wide.width / 2, y), wide.width / 2, kBlue);
  directory_.Write("wide.png", EncodePng(wide));
  const LogCapture log;
  Load(Square("1;1;1;1", "wide.png"));
  EXPECT_THAT(log.Text(), testing::HasSubstr(Format("scaled from %d x 2 to %d x 2", wide.width, limit)));
  EXPECT_THAT(Show(&CMesh::DrawPlain), LooksLike(kRed));
  SaveFrame("wide_texture");
  EXPECT_THAT(ReadPixel(22, 16), LooksLike(kBlue));
}

TEST_F(MeshPasses, AlphaZeroAndOneHalfAreMarkers) {
  Load(Square("0;1;0;0"));
  // A subset with alpha 0 is left out altogether. ShowTransparentSubsets brings it back as opaque,
  // but only in DrawPlain, not in Draw.
  EXPECT_EQ(Show(&CMesh::DrawPlain), kBlack);
  const ScopedValue show(ShowTransparentSubsets, true);
  EXPECT_EQ(Show(&CMesh::Draw, nullptr), kBlack);
  EXPECT_EQ(Show(&CMesh::DrawPlain), kGreen);
  Load(Square("0;1;0;0.5"));
  // While transparent subsets are shown, alpha 0.5 gives a grey of 0.7 * 255 = 179 (B3) in place
  // of the material. Ordinary blending over black would have given 0xFF008000.
  EXPECT_THAT(Show(&CMesh::DrawPlain), LooksLike(0xFFB3B3B3));
}

TEST_F(MeshPasses, EachPassAppliesItsOwnMaterial) {
  Load(Square("1;1;0;0.5"));
  const Texture green(Image(1, 1, kGreen));
  const Material blue{.diffuse = {0, 0, 1, 1}, .ambient = {0, 0, 1, 1}};
  EXPECT_THAT(Show(&CMesh::DrawFlatAmbient, 3.0f), LooksLike(0xFFFFFF00));
  // The alpha of one half still applies, so green over black comes to 128 (80).
  EXPECT_THAT(Show(&CMesh::DrawWithTexture, &green), LooksLike(0xFF008000));
  EXPECT_THAT(Show(&CMesh::DrawWithMaterial, blue), LooksLike(kBlue));

  const ScopedValue fading(FadeEnabled, true);
  const ScopedValue factor(FadeFactor, 0.5f);
  // The fade multiplies the material's alpha: 0.5 * 0.5 = 0.25, or 64 (40) over black. DrawFaded
  // below multiplies by its own 0.5 as well, which leaves 0.125, or 32 (20).
  EXPECT_THAT(Show(&CMesh::Draw, nullptr), LooksLike(0xFF404000));
  EXPECT_THAT(Show(&CMesh::DrawFaded, 0.5f), LooksLike(0xFF202000));

  // OverrideMaterial holds a plain pointer, so blue has to outlive this scope. The fade is still
  // on, yet the replacing material shows at full strength.
  const ScopedValue replaced(OverrideMaterial, &blue);
  EXPECT_EQ(Show(&CMesh::Draw, nullptr), kBlue);
  EXPECT_EQ(Show(&CMesh::DrawPlain), kBlue);

  SetSunLight(kAxisZ, {1, 1, 1, 1});
  Device->Change({.ambient = 0xFF800000});
  // Red is 0x80 of ambient times the alpha of 0.5, which is 0x40. Sunlight would add green, the
  // blue override would remove the red and the fade would halve it again, so this pass takes none
  // of them.
  EXPECT_THAT(Show(&CMesh::DrawAmbientOnly), LooksLike(0xFF400000));
}

TEST_F(MeshPasses, AttributesLastForOneDraw) {
  Load(Square("1;1;1;1", "stripes#B.png"));
  // A uniform grey of 0x80 makes the effect of environment mapping a plain halving: red 0xFF
  // becomes 0x80.
  const ScopedValue environment(EnvironmentTexture, std::make_shared<Texture>(Image(1, 1, 0xFF808080)));
  EXPECT_EQ(ShowWith([](MeshSubset& subset) { subset.workingTexture = nullptr; }), kWhite);
  EXPECT_EQ(ShowWith([](MeshSubset& subset) { subset.workingMaterial.diffuse.a = 0; }), kBlack);
  EXPECT_EQ(ShowWith([](MeshSubset& subset) { subset.flags = SubsetHidden; }), kBlack);
  // SubsetShown wins over SubsetHidden. Red also proves that the texture and alpha changed by the
  // calls above are back.
  EXPECT_EQ(ShowWith([](MeshSubset& subset) { subset.flags = SubsetHidden | SubsetShown; }), kRed);
  EXPECT_THAT(ShowWith([](MeshSubset& subset) { subset.flags = SubsetEnvMap; }), LooksLike(0xFF800000));

  // Shifted by half, the keyed stripe lies on the left; tested away, it hides nothing drawn later.
  ShowWith([](MeshSubset& subset) {
    subset.flags = SubsetTexTransform | SubsetAlphaTest;
    // Adds 0.5 to u: the left half now samples the black stripe, and the right half wraps round to
    // the red one.
    subset.textureTransform = {1, 0, 0.5f, 0, 1, 0};
  });
  // This square lies 0.1 behind the first. It shows on the left, where the alpha test kept the
  // keyed pixels from writing depth, and is hidden on the right by the red stripe.
  mesh_.DrawWithTexture(Matrix4::Translation({0, 0, 0.1f}), nullptr);
  EXPECT_EQ(ReadPixel(10, 16), kWhite);
  EXPECT_EQ(ReadPixel(22, 16), kRed);
  EXPECT_EQ(Device->State().filter, Filter::Linear);
  Device->Change({.filter = Filter::Point});
  EXPECT_EQ(ShowWith([](MeshSubset&) {}), kRed);
}

TEST_F(MeshPasses, AMeshOutOfViewStillGetsItsAttributes) {
  Load(Square("1;1;1;1"));
  // The camera now looks away from the square. The attributes must be applied even so, because the
  // flags, such as SubsetNoShadow, are read outside the drawing too.
  LookAt({0, 0, -3}, {0, 0, -4}, kAxisY);
  ShowWith([](MeshSubset& subset) { subset.flags = SubsetNoShadow; });
  EXPECT_EQ(mesh_.Subsets()[0].flags, SubsetNoShadow);
}

TEST(ShadowVolume, HasATriangleForEachEdgeOfTheOutline) {
  CMesh box;
  box.LoadBox(1, 1, 1, {});
  CFrame frame;
  const auto triangles = [&](Vector3 light, SubsetFlags flags) {
    CShadowVolume volume;
    frame.SetMesh(&box).SetSubsetFlags(flags);
    volume.Build(frame, light);
    return volume.TriangleCount();
  };
  // Seen straight from above, the outline of a box is a square with 4 edges. From a slanting
  // direction it is a hexagon with 6, and a hidden subset still casts its shadow.
  EXPECT_EQ(triangles(-kAxisY, 0), 4);
  EXPECT_EQ(triangles({1, -2, 3}, SubsetHidden), 6);
  // The flags belong to the frame: building the volume leaves those of the shared mesh as they
  // were.
  EXPECT_EQ(box.Subsets()[0].flags, 0u);
  // SubsetNoShadow alone decides that nothing is cast.
  EXPECT_EQ(triangles({1, -2, 3}, SubsetNoShadow | SubsetHidden), 0);
}

TEST(ShadowVolume, CutOffUnderTheGroundItGivesTheSamePicture) {
  const OffscreenDevice device;
  CMesh slab, box;
  slab.LoadBox(40, 0.1f, 80, {0.5f, 0.8f, 0.4f, 1});
  box.LoadBox(2, 2, 2, {1, 1, 1, 1});
  // Two terraces, the eastern one 6 m lower. A shadow that falls on the rim of the upper goes on to the
  // lower.
  std::array<CFrame, 2> ground;
  ground[0].SetMesh(&slab, {-20, 0, 0});
  ground[1].SetMesh(&slab, {19, -6, 0});
  LookAt({6, 14, -22}, {0, -2, 0}, kAxisY);

  CShadowVolume volume;
  // Reset comes first because all pictures share one volume, and the ground must be set before
  // Build, which cuts the sides off. RenderStencil marks the shadowed pixels and the overlay
  // paints them red, so the area of the shadow can be counted.
  const auto picture = [&](Vector3 place, Vector3 light, bool cut) {
    CFrame caster;
    caster.SetMesh(&box, place);
    BeginFrame(0xFF90B8E0);
    for (const CFrame& terrace : ground) terrace.DrawPlain();
    volume.Reset();
    if (cut) volume.SetGround(ground);
    volume.Build(caster, Normalize(light));
    volume.RenderStencil();
    DrawShadowOverlay(kRed);
    return ReadFrame();
  };
  const std::pair<Vector3, Vector3> cases[] = {{{-9, 3, 0}, {0.2f, -1, 0.3f}},
                                               {{-6, 3, 0}, {1, -1, 0.2f}},      // On both terraces.
                                               {{-8, 40, -30}, {0, -1, 0.8f}},   // From out of view.
                                               {{-6, 3, 0}, {0.1f, -0.2f, 1}}};  // On, past the rim of both.
  for (const auto& [place, light] : cases) {
    const int whole = CountPixels(picture(place, light, false), kRed);
    // Makes sure that there is a shadow to compare; two empty pictures would agree as well.
    EXPECT_GT(whole, 500) << light.x;
    EXPECT_NEAR(CountPixels(picture(place, light, true), kRed), whole, 10) << light.x;
  }
  // The shadow falls on the upper terrace near (-29, 0, -34), far to the side of what the camera
  // sees, so with the ground known no triangle is needed.
  picture({-30, 3, -35}, {0.2f, -1, 0.3f}, true);
  EXPECT_EQ(volume.TriangleCount(), 0);
}

TEST(Scene, ShowsALitModelItsShadowAndText) {
  const OffscreenDevice device;
  const TemporaryDirectory directory;
  Image checks(8, 8);
  // Adding the row number i / 8 shifts every other row by one, which turns stripes into a
  // checkerboard.
  for (int i = 0; i < 64; ++i) checks.pixels[i] = (i + i / 8) % 2 ? 0xFFE0E0E0 : 0xFF4080C0;
  directory.Write("checks.png", EncodePng(checks));
  directory.Write("sign.x", XFile(Square("1;1;1;1", "checks.png")));
  const MeshHandle signMesh = CMeshCache::Get(directory.Root(), "sign.x");
  const ScopedValue environment(EnvironmentTexture, signMesh->Subsets()[0].texture);
  // The frames below keep plain pointers to these meshes, so the meshes are declared first and
  // outlive them.
  CMesh groundMesh, ballMesh;
  groundMesh.LoadBox(30, 2, 30, {0.5f, 0.8f, 0.4f, 1});
  ballMesh.LoadSphere(1, 32, 16, {1, 0.9f, 0.6f, 1});

  // The ball's parent is turned so that its local axes say nothing of where the light comes from.
  CFrame ground, sign, arm, ball;
  ground.SetMesh(&groundMesh, {0, -1, 0});
  sign.SetMesh(signMesh.get(), {-3, 1, 1});
  // The arm has no mesh and serves only as a transform. It puts the ball's centre at (0, 2, 0).
  arm.SetMesh(nullptr, {0, 2, 0}).RotateZ(kPi / 2);
  ball.SetMesh(&ballMesh).SetParent(&arm);
  Attributes shiny([](MeshSubset& subset) { subset.flags = SubsetEnvMap; });

  LookAt({0, 6, -8}, {0, 1, 0}, kAxisY);
  SetSunLight({1, -1, 0.5f}, {0.7f, 0.7f, 0.7f, 1});
  ASSERT_TRUE(BeginFrame(0xFF90B8E0));
  ground.DrawPlain();
  sign.DrawPlain();
  ball.Draw(&shiny);
  // Taken before the shadows, so that brightness() can divide by it and light and material colours
  // cancel out.
  const Image unshadowed = ReadFrame();

  const ScopedValue collecting(ShadowPassActive, true);
  SceneShadowVolume.Reset();
  // The ball is added twice on purpose: its shadow must not become darker than the sign's.
  for (const CFrame* caster : {&sign, &ball, &ball}) AddShadowCaster(*caster);
  SceneShadowVolume.RenderStencil();
  // Black with alpha 0x80 leaves about half of the colour wherever the stencil marks a shadow.
  DrawShadowOverlay(0x80000000);

  const auto brightness = [&](Vector3 point) {
    const ScreenPosition at = WorldToScreen(point);
    const int x = RoundToInt(at.x), y = RoundToInt(at.y);
    return static_cast<double>(GreenOf(ReadPixel(x, y))) / GreenOf(unshadowed.At(x, y));
  };
  // The light falls along (1, -1, 0.5), so the ball's centre at height 2 is cast on (2, 0, 1). The
  // last point lies in the shadow of the sign: going back along the light by 1 leads to (-2.6, 1,
  // 1), inside the square.
  for (const Vector3 point : {Vector3{2, 0, 1}, {3, 0, 1.5f}, {1.2f, 0, 0.5f}, {-1.6f, 0, 1.5f}}) {
    EXPECT_NEAR(brightness(point), 0.5, 0.02) << point.x;
  }
  // These points lie just outside the ball's shadow or away from both, where the overlay must not
  // change the pixel at all.
  for (const Vector3 point : {Vector3{2, 0, -0.3f}, {3.6f, 0, 1.8f}, {-3, 0, -1}})
    EXPECT_EQ(brightness(point), 1);

  // The box and the texts are drawn in their own colours, without light, and blend over the
  // finished picture.
  Device->Change({.lighting = false, .blend = Blend::Alpha});
  Device->SetTexture(nullptr);
  DrawWireBox3D(ball.GetWorldBox(), kRed);
  TextCache()
      .Get("中央駅 Central"_cp932, kBlack)
      .DrawBillboardUp({-3, 2.4f, 1}, kAxisX, kAxisY, kWhite, 0.04f);
  TextCache().Get("The quick brown fox, 0123456789 線路を敷く ｶﾀｶﾅ ①～"_cp932, kBlack).Draw(8, 8, kWhite);
  CTextCache named;
  named.SetFont(Font(12, "VL PGothic"));
  named.Get("The quick brown fox, gjpqy 線路を敷く"_cp932).Draw(8, 24, kBlack);
  DrawDebugText(8, 40, kBlack, "名前\tC:\\Layout"_cp932);
  SaveFrame("scene");
}

}  // namespace
}  // namespace maravel
