// Every expected pixel here is worked out by hand.

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "support/offscreen_device.h"

namespace maravel {
namespace {

// Colours are written as alpha, red, green and blue, from the highest byte down.
constexpr Color kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr int kSize = 32;

// Lets the colour be off by a distance of 1, which leaves room for rounding, and reports the
// colour seen in hexadecimal.
testing::AssertionResult PixelIs(Point at, Color expected) {
  const Color seen = ReadPixel(at.x, at.y);
  if (ColorDistance(seen, expected) <= 1) return testing::AssertionSuccess();
  return testing::AssertionFailure() << (testing::Message() << "the pixel is " << std::hex << seen);
}

testing::AssertionResult MiddleIs(Color expected) { return PixelIs({kSize / 2, kSize / 2}, expected); }

// Moves the edges out by half a pixel, because whole coordinates are the centres of pixels. An
// area at x = 2 of width 4 runs from 1.5 to 5.5 and covers the pixels 2 to 5. The corners go round
// from the top left, as a fan needs them, and the texture spans the area once.
std::array<TexturedScreenVertex, 4> Corners(Rect area, Color color) {
  const float left = area.x - 0.5f, top = area.y - 0.5f, right = left + area.width,
              bottom = top + area.height;
  return {{{{left, top}, color, {0, 0}},
           {{right, top}, color, {1, 0}},
           {{right, bottom}, color, {1, 1}},
           {{left, bottom}, color, {0, 1}}}};
}

// Draws with whatever texture, blending and stencil state is set, so tests use it to make those
// states visible.
void Fill(Color color, Rect area = {0, 0, kSize, kSize}) {
  Device->Draw(Primitive::TriangleFan, Corners(area, color));
}

// A clockwise square across the view, every corner like `model`.
template <Vertex V>
void DrawWall(V model, float z = 0.5f, float radius = 1) {
  // Under the identity matrices of the fixture, a radius of 1 fills the view and z is the depth
  // itself.
  std::array<V, 4> corners{model, model, model, model};
  corners[0].position = {-radius, radius, z};
  corners[1].position = {radius, radius, z};
  corners[2].position = {radius, -radius, z};
  corners[3].position = {-radius, -radius, z};
  Device->Draw(Primitive::TriangleFan, corners);
}

// Rows run from the top: red and green above, blue and white below.
Image FourColors() {
  Image image(2, 2);
  image.pixels = {kRed, kGreen, kBlue, kWhite};
  return image;
}

class GraphicsDeviceTest : public testing::Test {
 protected:
  // The member device_ is built before this body runs, so Device is ready for use here although
  // the member is declared further down.
  GraphicsDeviceTest() {
    Device->SetView(IdentityMatrix);
    Device->SetProjection(IdentityMatrix);
    Device->Change({.lighting = false});
  }

  OffscreenDevice device_{{kSize, kSize}};
};

TEST_F(GraphicsDeviceTest, PixelCentresLieOnIntegers) {
  Fill(kRed, {2, 3, 4, 5});
  // Edges through pixel centres: the left and top ones belong to the shape.
  const ScreenVertex square[] = {
      {{10, 10}, kGreen}, {{12, 10}, kGreen}, {{10, 12}, kGreen}, {{12, 12}, kGreen}};
  // The corners lie on the centres 10 and 12. With the left and top edges in and the right and
  // bottom ones out, the pixels 10 and 11 remain each way, a square of 2 by 2.
  Device->Draw(Primitive::TriangleStrip, square);
  const ScreenVertex line[] = {{{4, 20}, kBlue}, {{9, 20}, kBlue}, {{9, 23}, kBlue}};
  // A segment leaves out its last pixel: the first covers x from 4 to 8, the second starts at the
  // joint (9,20) and stops at y = 22.
  Device->Draw(Primitive::LineStrip, line);
  Device->Draw(Primitive::Points, std::array{ScreenVertex{{30, 1}}});

  Image expected(kSize, kSize, kBlack);
  for (const auto& [area, color] : {std::pair{Rect{2, 3, 4, 5}, kRed},
                                    {{10, 10, 2, 2}, kGreen},
                                    {{4, 20, 5, 1}, kBlue},
                                    {{9, 20, 1, 3}, kBlue},
                                    {{30, 1, 1, 1}, kWhite}}) {
    for (int y = area.y; y < area.Bottom(); ++y) std::fill_n(&expected.At(area.x, y), area.width, color);
  }
  SaveFrame("pixel_rules");
  // Compares the whole frame without tolerance, so a stray pixel anywhere fails the test as well.
  EXPECT_TRUE(ReadFrame() == expected);
}

TEST_F(GraphicsDeviceTest, ALineOmitsItsLastPixelInEveryDirection) {
  for (int direction = 0; direction < 9; ++direction) {
    // Gives each of the nine pairs of -5, 0 and 5; number 4 is (0,0), a line without length, and
    // is skipped.
    const Point by{direction % 3 * 5 - 5, direction / 3 * 5 - 5};
    if (by == Point{}) continue;
    Device->Clear(kBlack);
    Device->Draw(Primitive::Lines,
                 std::array{ScreenVertex{{16, 16}}, ScreenVertex{{16.0f + by.x, 16.0f + by.y}}});
    EXPECT_TRUE(MiddleIs(kWhite)) << direction;
    EXPECT_TRUE(PixelIs(Point{16, 16} + by, kBlack)) << direction;
    // A slanting line also has five pixels, one for each step along its longer side.
    EXPECT_EQ(CountPixels(ReadFrame(), kWhite), 5) << direction;
  }
}

TEST_F(GraphicsDeviceTest, LightsEachVertex) {
  // 0x33 is 51 of 255, so the ambient light is 0.2, and the material's ambient red of 0.5 turns it
  // into 0.1.
  Device->Change({.lighting = true, .ambient = 0xFF333333});
  Device->SetLight({.direction = {0, -0.8f, 0.6f}, .color = {1, 0.5f, 1}, .enabled = true});
  Device->SetMaterial({.diffuse = {1, 1, 0, 1}, .ambient = {0.5f, 0, 0}, .emissive = {0, 0, 0.2f}});

  // The light falls in at a cosine of 0.6, whatever the length of the normal.
  DrawWall(MeshVertex{.normal = {0, 0, -7}});
  // The diffuse part is the material (1,1,0) times the light (1,0.5,1) times 0.6, or (0.6,0.3,0).
  // The ambient 0.1 and the emissive 0.2 are added to it.
  EXPECT_TRUE(MiddleIs(ToColor({0.1f + 0.6f, 0.3f, 0.2f})));
  DrawWall(MeshVertex{.normal = {}});
  // A normal of length zero gets no light from the direction, and only the ambient and emissive
  // parts remain.
  EXPECT_TRUE(MiddleIs(ToColor({0.1f, 0, 0.2f})));

  const LitVertex blue{.normal = -kAxisZ, .color = kBlue};
  DrawWall(blue);
  // A vertex with a colour uses it as its diffuse colour unless told otherwise, so the light adds
  // 0.6 of blue and the material's yellow has no effect.
  EXPECT_TRUE(MiddleIs(ToColor({0.1f, 0, 0.2f + 0.6f})));
  Device->Change({.diffuseSource = ColorSource::Material, .ambientSource = ColorSource::Vertex});
  DrawWall(blue);
  // The sources are swapped: the material gives the diffuse part (0.6,0.3,0) and the blue vertex
  // takes up the ambient 0.2.
  EXPECT_TRUE(MiddleIs(ToColor({0.6f, 0.3f, 0.2f + 0.2f})));

  // Stretched to twice its height, a surface with the normal (0, 6, -4) faces (0, 0.6, -0.8).
  Device->SetWorld(Matrix4::Scaling({1, 2, 1}));
  DrawWall(MeshVertex{.normal = {0, 6, -4}});
  // The cosine is 0.6 x 0.8 + 0.8 x 0.6 = 0.96. With the ambient 0.1, red passes 1 and is cut off
  // there, and green is half of 0.96.
  EXPECT_TRUE(MiddleIs(ToColor({1, 0.48f, 0.2f})));
}

TEST_F(GraphicsDeviceTest, AddsTheHighlightAfterTexturing) {
  // Black wipes out the lit colour that it is multiplied with, so what is still seen was added
  // after texturing.
  const Texture black(Image(1, 1, kBlack));
  Device->SetTexture(&black);
  // Brings the depth 5000 down to 0.5. From so far away the eye lies in nearly the same direction
  // from each corner, so the highlight is even across the wall.
  Device->SetProjection(Matrix4::Scaling({1, 1, 1e-4f}));
  Device->Change({.lighting = true});
  Device->SetLight({.direction = {0, -0.8f, 0.6f}, .color = {1, 1, 1}, .enabled = true});
  Device->SetMaterial({.diffuse = {1, 1, 1, 1}, .specular = {1, 0.5f, 0}, .power = 4});

  // The halfway vector is (0, 1, -2) / sqrt 5, so the cosine to the fourth is 0.64.
  DrawWall(MeshVertex{.normal = -kAxisZ}, 5000);
  EXPECT_TRUE(MiddleIs(ToColor({0.64f, 0.32f, 0})));
  Device->Change({.specular = false});
  DrawWall(MeshVertex{.normal = -kAxisZ}, 5000);
  EXPECT_TRUE(MiddleIs(kBlack));
}

TEST_F(GraphicsDeviceTest, SamplesTextures) {
  const Texture texture(FourColors()), mipped(FourColors(), Texture::kFullMipChain);
  Device->SetTexture(&texture);
  Fill(0xFF808080);
  // Each texel covers 16 pixels, so the colours change between pixels 15 and 16. The grey of the
  // vertices halves them.
  EXPECT_TRUE(PixelIs({15, 15}, 0xFF800000));
  EXPECT_TRUE(PixelIs({16, 15}, 0xFF008000));
  EXPECT_TRUE(PixelIs({15, 16}, 0xFF000080));

  Device->Change({.depthTest = false, .filter = Filter::Linear});
  DrawWall(TexturedWorldVertex{.uv = {3.5f, 0.25f}});
  // Only the fraction 0.5 of u counts, as the texture repeats. It lies midway between the centres
  // of red and green, while v = 0.25 is the centre of the top row.
  EXPECT_TRUE(MiddleIs(0xFF808000));

  Device->Change({.filter = Filter::Point});
  Device->SetTexture(&mipped);
  Fill(kWhite, {0, 0, 1, 1});
  // A single pixel takes in the whole texture and so reads the smallest level, the average of the
  // four texels: each channel is full in two of them, which gives half.
  EXPECT_TRUE(PixelIs({0, 0}, 0xFF808080));
}

TEST_F(GraphicsDeviceTest, TransformsCoordinatesAndCombinesStages) {
  const Texture texture(FourColors()), clearGrey(Image(1, 1, 0x00808080));
  Matrix4 shift;
  // For coordinates in two dimensions the third row holds the shift. It moves u from 0.25 to 0.75,
  // from the red texel to the green.
  shift.SetRow(2, {0.5f, 0, 0});
  Device->SetStage(0, {.texture = &texture, .transform = shift});
  Device->SetStage(1, {.texture = &clearGrey});
  const TwoLayerWorldVertex vertex{.uv = {0.25f, 0.25f}, .secondUv = {0.25f, 0.75f}};
  DrawWall(vertex);
  // The grey of the second stage halves the green. Its alpha of 0 must not make the wall vanish.
  EXPECT_TRUE(MiddleIs(0xFF008000));

  Device->SetStage(0, {});
  Device->SetStage(1, {.texture = &texture, .coordinates = TextureCoordinates::SecondLayer});
  DrawWall(vertex);
  // The second coordinates point at blue; had the stage used the first ones, the wall would be
  // red.
  EXPECT_TRUE(MiddleIs(kBlue));

  // Maps the range -1 to 1 onto 0 to 1 with y upside down. The normal (1,1,-1) is about 0.58 along
  // x and y at unit length, so it lands near (0.79,0.21), in the green texel.
  const Matrix4 sphere = Matrix4::Scaling({0.5f, -0.5f, 0}) * Matrix4::Translation({0.5f, 0.5f, 0});
  Device->SetStage(1, {&texture, TextureCoordinates::CameraSpaceNormal, sphere});
  DrawWall(MeshVertex{.normal = {1, 1, -1}});
  EXPECT_TRUE(MiddleIs(kGreen));
}

// The source has an alpha of 0x33, or 0.2. Alpha gives a red of 0.2 x 255 + 0.8 x 100 = 131, or
// 0x83; Add keeps the background whole and gives 51 + 100 = 151, or 0x97. NoColor has to stay
// last, because the clear after the loop relies on it still being set.
TEST_F(GraphicsDeviceTest, Blends) {
  for (const auto& [blend, expected] : {std::pair<Blend, Color>{Blend::Off, 0xFFFF0064},
                                        {Blend::Alpha, 0xFF835064},
                                        {Blend::Add, 0xFF976478},
                                        {Blend::NoColor, 0xFF646464}}) {
    Device->Clear(0xFF646464);
    Device->Change({.blend = blend});
    Fill(0x33FF0064);
    EXPECT_TRUE(MiddleIs(expected)) << static_cast<int>(blend);
  }
  Device->Clear(kGreen);
  EXPECT_TRUE(MiddleIs(kGreen)) << "a clear ignores the write mask";
}

TEST_F(GraphicsDeviceTest, TestsDepthAndAlpha) {
  Device->Change({.alphaTest = true});
  // Alpha 0 fails the alpha test. Had this wall still written its depth of 0.1, it would hide the
  // red one behind it.
  DrawWall(WorldVertex{.color = 0x00FFFFFF}, 0.1f);
  DrawWall(WorldVertex{.color = kRed}, 0.5f);
  DrawWall(WorldVertex{.color = kBlue}, 0.6f);
  // Lies before the near plane at depth 0 and is clipped.
  DrawWall(WorldVertex{.color = kBlue}, -0.1f);
  EXPECT_TRUE(MiddleIs(kRed));

  Device->Change({.depthWrite = false});
  DrawWall(WorldVertex{.color = kBlue}, 0.2f);
  // Passes at the same depth as the red wall, so equal depths count as visible, and the blue wall
  // at 0.2 has left no depth behind.
  DrawWall(WorldVertex{.color = kGreen}, 0.5f);
  EXPECT_TRUE(MiddleIs(kGreen));
  // Without a colour it clears the depth but keeps the picture, even while depth writes are off.
  // The wall at 0.9 can then be seen, blended half and half with the green.
  Device->Clear(std::nullopt);
  DrawWall(WorldVertex{.color = 0x80FF0000}, 0.9f);
  EXPECT_TRUE(MiddleIs(0xFF807F00));
}

TEST_F(GraphicsDeviceTest, FrontFacesAreClockwise) {
  for (const Cull cull : {Cull::Back, Cull::Front, Cull::None}) {
    for (const float mirror : {1.0f, -1.0f}) {
      Device->Clear(kBlack);
      Device->Change({.cull = cull});
      Device->SetWorld(Matrix4::Scaling({mirror, 1, 1}));
      DrawWall(BareVertex{});
      // Mirroring reverses the order of the corners, so the wall shows its back and is removed by
      // Cull::Back instead of Cull::Front.
      EXPECT_TRUE(MiddleIs(cull == (mirror > 0 ? Cull::Front : Cull::Back) ? kBlack : kWhite));
    }
  }
}

TEST_F(GraphicsDeviceTest, StencilCountsWrap) {
  Device->Change({.blend = Blend::NoColor, .cull = Cull::None, .stencil = Stencil::Count});
  Fill(kWhite, {8, 0, -8, 1});  // Drawn from right to left, it shows its back.
  Fill(kWhite, {4, 0, 8, 1});
  Device->Change({.blend = Blend::Off, .stencil = Stencil::WhereSet});
  Fill(kRed);
  // One side counts up and the other down. Pixels 4 to 7 are covered by both and return to zero,
  // while 0 to 3 and 8 to 11 stay set, one group above zero and the other wrapped below it.
  EXPECT_EQ(CountPixels(ReadFrame(), kRed), 8);
  // If counts stopped at zero instead of wrapping, the pixels 4 to 11 could end up set, which is
  // eight as well; this pixel tells the two apart.
  EXPECT_TRUE(PixelIs({5, 0}, kBlack));
}

TEST(GraphicsDevice, AShadowVolumeMayReachAlmostWithoutEnd) {
  const OffscreenDevice device({320, 240});
  const WorldVertex ground[] = {{{-50, 0, -50}}, {{-50, 0, 50}}, {{50, 0, 50}}, {{50, 0, -50}}};
  const Vector3 plate[] = {{-1, 2, -1}, {-1, 2, 1}, {1, 2, 1}, {1, 2, -1}};

  // The shadow of a plate, from all around: once with a volume that ends just under the ground.
  const auto shadow = [&](Vector3 light, float reach) {
    std::vector<BareVertex> sides;
    // Goes round the plate and back to its first corner, which closes the strip. The volume has
    // sides only, no lid and no floor.
    for (int i = 0; i <= 4; ++i) sides.insert(sides.end(), {{plate[i % 4]}, {plate[i % 4] + light * reach}});
    BeginFrame(kBlue);
    const ScopedState unlit(*Device, {.lighting = false});
    // The ground comes first, because its depth decides which sides of the volume are hidden and
    // so not counted.
    Device->Draw(Primitive::TriangleFan, ground);
    Device->Change(
        {.blend = Blend::NoColor, .depthWrite = false, .cull = Cull::None, .stencil = Stencil::Count});
    Device->Draw(Primitive::TriangleStrip, sides);
    Device->Change({.blend = Blend::Off, .stencil = Stencil::WhereSet});
    Fill(kRed, {0, 0, 320, 240});
    return ReadFrame();
  };
  for (int step = 0; step < 24; ++step) {
    const float angle = step * kTwoPi / 24;
    // The eye goes round in steps of 15 degrees and changes between the heights 3, 8 and 13.
    ViewMatrix =
        Matrix4::LookAt({12 * std::sin(angle), 3.0f + step % 3 * 5, 12 * std::cos(angle)}, {}, kAxisY);
    const Vector3 light = Normalize(Vector3{1, -1, 0.5f});
    // The light drops by 2/3 for each unit of length, so a reach of 4 takes the volume from the
    // height 2 to about -0.67.
    const Image expected = shadow(light, 4), seen = shadow(light, 1e10f);
    int wrong = 0;
    for (std::size_t i = 0; i < seen.pixels.size(); ++i) wrong += seen.pixels[i] != expected.pixels[i];
    // Makes sure that there is a shadow to compare; two frames without any would agree as well.
    // The few pixels allowed below are for its edges.
    EXPECT_GT(CountPixels(expected, kRed), 300) << step;
    EXPECT_LE(wrong, 10) << step;
  }
}

TEST_F(GraphicsDeviceTest, AViewportMovesTheWorldButOnlyClipsTheScreen) {
  Device->SetViewport({16, 8, 16, 8});
  Device->Clear(kBlue);
  DrawWall(WorldVertex{.color = kGreen}, 0.5f, 0.5f);
  Fill(kRed, {0, 0, 18, 9});
  const Image frame = ReadFrame();
  // A clear stays inside the viewport, so all the rest keeps the black it started with.
  EXPECT_EQ(CountPixels(frame, kBlack), kSize * kSize - 16 * 8);
  // Half the radius covers half of the 16 by 8 pixels each way, starting at (20,10).
  EXPECT_EQ(CountPixels(frame, kGreen), 8 * 4);
  EXPECT_EQ(frame.At(20, 10), kGreen);
  // Screen coordinates still count from the corner of the frame: of the 18 by 9 pixels only x = 16
  // and 17 in row 8 lie inside.
  EXPECT_EQ(CountPixels(frame, kRed), 2);
  EXPECT_EQ(frame.At(17, 8), kRed);
}

TEST_F(GraphicsDeviceTest, DrawsIntoTargets) {
  EXPECT_FALSE(Device->CreateRenderTarget({0, 4}));
  // A size that cannot be had gives no target, so callers have to check the result.
  EXPECT_FALSE(Device->CreateRenderTarget({1 << 20, 4}));
  Fill(kBlue);
  auto target = Device->CreateRenderTarget({64, 2});
  Device->SetRenderTarget(target.get());
  // Reaches from x = 40 to 63, beyond the 32 pixels of the screen, so the drawing area must have
  // taken on the size of the target.
  Fill(kRed, {40, 1, 24, 1});
  const Image picture = Device->ReadPixels(target.get());
  EXPECT_EQ(CountPixels(picture, kRed), 24);
  EXPECT_EQ(picture.At(40, 1), kRed);

  // Dropping the target while it is set sends drawing back to the screen: row 31 does not exist in
  // a target two rows high.
  target.reset();
  Fill(kGreen, {0, 31, 1, 1});
  Device->WarmUp();
  Device->Present();
  // The blue from before the target was set must survive it, as well as WarmUp and Present, except
  // for the one green pixel.
  EXPECT_EQ(CountPixels(ReadFrame(), kBlue), kSize * kSize - 1);
}

// Only indexed geometry is sifted, so the same triangles without indices show what must be left.
TEST_F(GraphicsDeviceTest, SiftingTrianglesChangesNoPixel) {
  // A fixed seed gives the same triangles in each run, so a failure can be repeated.
  std::mt19937 random(1);
  const auto within = [&](float reach) {
    std::uniform_real_distribution<float> any(-reach, reach);
    return Vector3{any(random), any(random), any(random)};
  };
  // Around the eye: a few large ones, then many of about a pixel.
  std::vector<WorldVertex> vertices;
  for (int i = 0; i < 20'000; ++i) {
    const Vector3 middle = within(4);
    const Color color = static_cast<Color>(random()) | kBlack;
    for (int corner = 0; corner < 3; ++corner)
      vertices.push_back({middle + within(i < 50 ? 6 : 0.1f), color});
  }
  std::vector<std::uint32_t> indices(vertices.size());
  // Index n is n, so both geometries hold the same triangles in the same order.
  std::iota(indices.begin(), indices.end(), 0);
  const Geometry plain{std::span<const WorldVertex>(vertices)};
  const Geometry indexed{std::span<const WorldVertex>(vertices), indices};

  Matrix4 perspective = Matrix4::Translation({0, 0, -0.1f});
  // Makes w equal to z, so that x and y are divided by the distance. With the shift above, the
  // depth is (z - 0.1) / z: 0 at a distance of 0.1 and near 1 far away. Triangles around the eye
  // cross that near plane or lie behind it.
  perspective.m[2][3] = 1;
  perspective.m[3][3] = 0;
  Device->SetProjection(perspective);
  Device->SetViewport({3, 2, 27, 20});
  const auto picture = [](const Geometry& geometry) {
    Device->Clear(kBlack);
    // Starts at the second triangle, so the sifting has to respect a range that does not begin at
    // zero.
    Device->Draw(Primitive::Triangles, geometry, 3, geometry.Count());
    return ReadFrame();
  };
  for (const Cull cull : {Cull::Back, Cull::Front, Cull::None}) {
    // Without a depth test the last triangle drawn wins, so a change of order would show as well
    // as a missing triangle.
    Device->Change({.depthTest = false, .cull = cull});
    const Image expected = picture(plain);
    // More than 300 pixels must be coloured, or the comparison would prove little.
    EXPECT_LT(CountPixels(expected, kBlack), kSize * kSize - 300);
    EXPECT_EQ(picture(indexed).pixels, expected.pixels);
  }
}

TEST_F(GraphicsDeviceTest, GathersSmallDrawsInOrder) {
  const std::size_t before = Device->DrawCallCount();
  for (int i = 0; i < 1000; ++i) {
    // Changes the state and puts it back around each draw; a change that is undone must not split
    // the batch.
    const ScopedState flat(*Device, {.depthTest = false});
    Fill(MakeColor(255, i / 4, 0, 0));
  }
  // The last of the fills wins, with a red of 999 / 4 = 249, or 0xF9. Reading the pixel also makes
  // the gathered draws go out before they are counted.
  EXPECT_TRUE(MiddleIs(0xFFF90000));
  EXPECT_EQ(Device->DrawCallCount() - before, 1u);

  // More than the stream holds at once, in many draws and then in one.
  std::vector<ScreenVertex> points(500'000, {{1, 1}, kRed});
  for (int i = 0; i < 2000; ++i) Device->Draw(Primitive::Points, std::span(points).first(250));
  // All the points fall on one pixel, so it turns green only if the very last one is drawn, and
  // drawn last.
  points.back().color = kGreen;
  Device->Draw(Primitive::Points, points);
  EXPECT_TRUE(PixelIs({1, 1}, kGreen));
}

TEST_F(GraphicsDeviceTest, ADrawKeepsTheTexelsThatItWasGiven) {
  {
    Texture texture(FourColors());
    Device->SetTexture(&texture);
    Fill(kWhite, {0, 0, 2, 2});
    // The rectangle names what will change, while At still counts from the corner of the whole
    // texture.
    texture.Edit({1, 1, 1, 1}).At(1, 1) = kRed;
    texture.Edit({0, 1, 1, 1}).At(0, 1) = kGreen;
    Fill(kWhite, {2, 0, 2, 2});
  }
  // The texture is gone by now though it was never unset, and the fill must come out in plain
  // blue.
  Fill(kBlue, {4, 0, 2, 2});
  const Image frame = ReadFrame();
  // Row 1 shows the lower texels: blue and white from before the edits, green and red from after
  // them, then the untextured blue.
  EXPECT_EQ(std::vector(&frame.pixels[kSize], &frame.pixels[kSize + 5]),
            (std::vector{kBlue, kWhite, kGreen, kRed, kBlue}));
}

TEST(GraphicsDevice, ResourcesComeBeforeADeviceAndOutliveIt) {
  const Texture texture(FourColors());
  const auto corners = Corners({0, 0, kSize, kSize}, kWhite);
  const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
  const Geometry geometry(std::span<const TexturedScreenVertex>(corners), indices);
  // The texture and the geometry are made while there is no device, and the second round uses them
  // after the first device has gone.
  for (int life = 0; life < 2; ++life) {
    const OffscreenDevice device({kSize, kSize});
    Device->SetTexture(&texture);
    // Starting at index 3 leaves the triangle 0, 2, 3, the lower left half. The count of 99 goes
    // beyond the six indices and is cut to what there is.
    Device->Draw(Primitive::Triangles, geometry, 3, 99);
    EXPECT_TRUE(PixelIs({4, 28}, kBlue));
    EXPECT_TRUE(PixelIs({28, 4}, kBlack));
  }
}

TEST_F(GraphicsDeviceTest, KnowsWhatLiesOutOfView) {
  // With a field of view of 90 degrees, a point is inside while x and y are no greater than z,
  // between the distances 1 and 100.
  Device->SetProjection(Matrix4::Perspective(kPi / 2, 1, 1, 100));
  for (const auto& [center, visible] : {std::pair{Vector3{0, 0, 10}, true},
                                        {{11.5f, 0, 10}, true},
                                        {{13, 0, 10}, false},
                                        {{0, -13, 10}, false},
                                        {{0, 0, -0.5f}, false},
                                        {{0, 0, 100.5f}, true},
                                        {{0, 0, 102}, false}}) {
    Device->SetWorld(Matrix4::Translation(center));
    // The box goes through the world matrix first. Around x = 11.5 it starts at 10.5 and reaches
    // back to z = 11, so a corner is still inside; around 13 it starts at 12 and is out. Along z,
    // 100.5 straddles the far plane, while at 102 the box begins at 101, behind it.
    EXPECT_EQ(Device->MayBeVisible({{-1, -1, -1}, {1, 1, 1}}), visible) << center.x << ' ' << center.z;
  }
}

}  // namespace
}  // namespace maravel
