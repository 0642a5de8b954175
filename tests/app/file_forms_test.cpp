// Every key of every definition file and settings file, written in the form that its format gives, with
// every optional key present. A block ends only where its reader expects it, so a statement that is read
// in the wrong form, or passed over, makes the whole file fail.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "editor/browser/plugin_set.h"
#include "editor/train/train_template.h"
#include "foundation/core/format.h"
#include "foundation/core/settings.h"
#include "plugintypes/environment/env_plugin.h"
#include "plugintypes/model/station_plugin.h"
#include "plugintypes/model/struct_plugin.h"
#include "plugintypes/model/surface_plugin.h"
#include "plugintypes/skin_plugin.h"
#include "plugintypes/track/layer_plugins.h"
#include "plugintypes/track/line_plugin.h"
#include "plugintypes/track/pier_plugin.h"
#include "plugintypes/track/pole_plugin.h"
#include "plugintypes/track/rail_plugin.h"
#include "shell/config_file.h"
#include "support/definition_rig.h"
#include "support/program.h"

namespace maravel {
namespace {

// Gives the header block that stands at the head of a definition file. The type name has to be the
// one of the plugin class that opens the text, so Definition() takes it from Plugin::kType, while
// the train form further down, which opens its files itself, passes "Train". Description stands
// twice, as a key that may be repeated.
std::string PluginHeader(std::string_view type) {
  // Only this text goes through Format(). The bodies are appended to the result afterwards, so a
  // percent sign in them, as in the "n%02d.png" of kDefinitions, reaches the reader as it is
  // written.
  return Format(R"(PluginHeader{
	MaravelVersion = 2.13; PluginType = %s; PluginName = "All"; PluginAuthor = "Me";
	IconTexture = "Icon.png"; IconRect = 0, 0.5, 0.5, 0.5; Description = "One"; Description = "Two";
}
)",
                type);
}

// The content that every track part may hold after its own blocks.
constexpr std::string_view kProfiles = R"(
Profile{
	Material{ UseTexture = yes; TexFileName = "Rail.png"; TexVPerMeter = 0.5; }
	Face{
		Vertex{ IgnoreCant = yes; Coord = (-1, 0); Normal = (0, 1); Diffuse = #FF808080; TexU = 0; }
		Vertex{ Coord = (1, 0); TexU = 1; }
	}
}
Profile{ Material{ UseTexture = no; } Face{ Vertex{ Coord = (0, 0); } Vertex{ Coord = (0, -1); } } }
Wireframe{
	MinInterval = 1; MaxInterval = 100;
	Line{ Vertex{ IgnoreCant = yes; Coord = (0, 0, 0); Diffuse = #FF000000; } Vertex{ Coord = (0, 0, 1); } }
}
Interval{ IgnoreCant = yes; ModelFileName = "Box.x"; ModelScale = 0.5; Interval = 5; Offset = 1; }
)";

// Every statement of a model plugin: definitions, attributes, movers and effects.
constexpr std::string_view kDefinitions = R"(
DefineSwitch "Colour"{ GroupCommon = "Paint"; Entry = "Red"; Entry = "Blue"; }
DefineAnimation "Lamp"{
	Frame = "a.png", 2; ShiftTexture = 0.5, 0;
	Frame = "b.png", 2; ScaleTexture = 2, 2, 0, 0.5;
	Frame = "c.png", 2; RotateTexture = 45, 0.5, 0.5;
	Frame = "d.png", 2; TransformTexture = 1, 0, 0, 0, 1, 0;
	NumberedFrame = "n%02d.png", 1, 3, 1;
	SlideUVFrame = "s.png", 0, 0, 0.1, 0, 4, 1;
	TiledUVFrame = "t.png", 0.5, 0.5, 0.5, 0.5, 4, 1;
	RotationUVFrame = "r.png", 0, 90, 0.5, 0.5, 4, 1;
}
)";

// Two objects that lean on names from elsewhere: "Colour" and "Lamp" come from kDefinitions, so a
// body that holds this text has to hold that one before it. "Door" is joined to "Base". kEffects
// attaches to both objects and the first platform of kStation names "Door" as its parent, so
// renaming either object breaks those texts too. The switch and If expressions are there for their
// operators and brackets, and ChangeAlpha comes three times for its two named values and a plain
// number.
constexpr std::string_view kObjects = R"(
	Object3D "Base"{
		ModelFileName = "Box.x"; ModelScale = 2; Turn = no; CastShadow = yes;
		ChangeModel = "Model.x", 1; NoCastShadow = 0; NoReceiveShadow = 0; NoShadow = 0, 1; Transparent = 1;
		EnvMap = 0, 1; AlphaZeroTest = 0; ChangeTexture = 0, "a.png";
		ShiftTexture = 0, 0.5, 0; ScaleTexture = 0, 2, 2, 0, 0; RotateTexture = 0, 45, 0.5, 0.5;
		TransformTexture = 0, 1, 0, 0, 0, 1, 0; SetAnimation = 1, "Lamp"; ChangeAlpha = 0, NightAlpha;
		ChangeAlpha = 1, DayAlpha; ChangeAlpha = 0, 0.5;
		ChangeMaterial{ MaterialID = 0, 1; Diffuse = 1, 1, 1, 1; Ambient = 1, 1, 1; Specular = 1, 1, 1;
			Emissive = 1, 1, 1; Power = 5; }
		ApplySwitch ("Colour" + "_HOUR" * 2) % 3 - 8 / "_DAY"{
			Case 0, 1:
				StaticRotation{ RotationAxis = (0, 1, 0); RotationAngle = 90; PreAnimationDelay = 0.1;
					AnimationTime = 1; PostAnimationDelay = 0.1; PreReverseDelay = 0.1; ReverseTime = 1;
					PostReverseDelay = 0.1; }
			Default:
				DynamicRotation{ RotationAxis = (1, 0, 0); RotationSpeed = -2; Acceleration = 1; Deceleration = 1; }
		}
		Joint3D "_LOCAL"{ AttachCoord = (0, 1, 0); }
	}
	Object3D "Door"{
		ModelFileName = "Box.x";
		If !"Colour" || "_NIGHT" >= 1 && "_DOOR1" != 2{ StaticMove{ Displacement = (0, 0, 1);
			PreAnimationDelay = 0.1; AnimationTime = 1; PostAnimationDelay = 0.1; PreReverseDelay = 0.1; ReverseTime = 1;
			PostReverseDelay = 0.1; } }
		Else{ TrackWind{ TrackSpeed = 0.5; FixAxis = (0, 1, 0); } }
		Windmill{ Directional = no; RotationAxis = (0, 0, 1); RotationSpeed = 1; Symmetric = 3; }
		AnalogClock = Minute;
		Joint3D "Base"{ AttachCoord = (0, 1, 0); LocalCoord = (1, 0, 0); DirLink = "_CAMERA"; AttachDir = (1, 0, 0);
			UpLink = "_WORLD"; AttachUp = (0, 1, 0); }
	}
)";

// Needs the switch "Colour" and objects called "Base" and "Door" in the same assembly. Models get
// the objects from kObjects, while kTrain declares two of its own under the same names. Some
// particle keys are given one value and others a pair, such as InitialRadius = 1 beside
// FinalRadius = 2, 3, so both lengths are read.
constexpr std::string_view kEffects = R"(
	If "Colour"{
		Particle{
			TextureFileName = "Smoke.png"; AttachObject = "Door"; SourceCoord = (0, 1, 0); MinQty = 40; MaxQty = 90;
			VelocityRel = 1; AccelerationRel = 1; DecelerationRel = 1; Lifetime = 0.1, 1;
			Direction = (0, 1, 0), (1, 2, 0); InitialRadius = 1; FinalRadius = 2, 3; Color = #FFFFFFFF, #00FFFFFF;
			BlendMode = Add; AirResistance = 0.5; Gravity = 1; Turbulence = 1;
		}
	}
	SoundEffect{ WaveFileName = "Bell.wav"; AttachObject = "Base"; SourceCoord = (0, 0, 0); Volume = -100; Loop = no; }
	Headlight{
		AttachObject = "Base"; SourceCoord = (0, 0, 0); Direction = (0, 0, 1); MaxDistance = 9;
		LensFlare{
			StartAngle = 30; Twinkle = 0.1; Inclination = 0.2;
			Circle{ Distance = 0; Radius = 1; InnerColor = #FFFFFFFF; OuterColor = #00FFFFFF; }
			Hexagon{ Distance = 0.5; Radius = 0.2; InnerColor = #80FFFFFF; OuterColor = #00FFFFFF; }
			Texture{ Distance = 1; Radius = 0.3; TexFileName = "Flare.png"; Color = #FFFFFFFF; }
		}
	}
)";

// One row of the table that the first test walks through. A row only stores text and functions, so
// building the table opens no file; the work is done when load is called.
struct Form {
  const char* what;
  // The name differs from row to row ("Form0", "Form1" and so on). Setting() makes its file name
  // from it, and the other rows leave it unused. A failed ASSERT inside load leaves only that
  // function, so the rows after it still run.
  std::function<void(DefinitionRig&, const std::string& name)> load;
};

// Loads a whole definition file, and checks what it holds.
template <class Plugin>
Form Definition(const char* what, std::string body, std::function<void(Plugin&)> check = {}) {
  // The header and body are joined here, once, and the lambda keeps its own copies of the text and
  // of the check, because the Form lives on long after the arguments of this call are gone.
  return {what,
          [body = PluginHeader(Plugin::kType.name) + body, check](DefinitionRig& rig, const std::string&) {
            // A null plugin ends this row at the ASSERT, before the check could use it. The check
            // itself is optional: for many rows it is enough that the whole text reads.
            Plugin* const plugin = rig.Open<Plugin>(body, Edition::Second);
            ASSERT_TRUE(plugin);
            if (check) check(*plugin);
          }};
}

// The counterpart of Definition() for settings files, which carry a DatafileHeader in their own
// text, so nothing is put before it. The file object is made with the bare name and then opened
// from the path of the text that the rig has written under that name with ".txt" added.
template <class File>
Form Setting(const char* what, std::string text, std::function<void(File&)> check = {}) {
  return {what, [text, check](DefinitionRig& rig, const std::string& name) {
            File file(name);
            // Two separate conditions: the text has to read to its end, and what was read has to
            // count as usable. The check runs only when both hold.
            ASSERT_TRUE(file.Open(rig.Write(name + ".txt", text)));
            ASSERT_TRUE(file.IsUsable());
            if (check) check(file);
          }};
}

// The text with some of its statements written otherwise.
std::string Rewritten(std::string text, std::initializer_list<std::pair<const char*, const char*>> lists) {
  // Takes the pairs in order, each on the result of the one before, and replaces only the first
  // place where a text occurs. A text that does not occur makes find() give npos, at which
  // replace() throws std::out_of_range, so a pair that no longer matches its source shows up
  // instead of leaving the text unchanged. The text is a copy, so constants such as kTrain stay as
  // they are.
  for (const auto& [plain, bracketed] : lists)
    text.replace(text.find(plain), std::string_view(plain).size(), bracketed);
  return text;
}

// Has to stand above kForms, as do kStation and kSkin: these strings are built at start-up in the
// order of the file, and the table copies them. The part names are used again in PartPoints(), and
// the spelling of several coordinates is searched for by the bracketed train form, so a change
// here has to be carried over to both. Lists of two numbers give z first and then y: axle "A1" at
// 5, 0.565 lies 5 along the car and 0.565 up.
const std::string kTrain = R"(
TrainInfo{ FrontLimit = 9; TailLimit = -9; MaxVelocity = 120; MaxAcceleration = 3; MaxDeceleration = 4;
	TiltSpeed = 0.5; DoorClosingTime = 2; }
)" + std::string(kDefinitions) +
                           R"(
PrimaryAssembly{
	Axle "A1"{ ModelFileName = "Wheel.x"; ModelScale = 1; Turn = no; CastShadow = yes; Diameter = 1.13;
		Symmetric = 8; Coord = 5, 0.565; WheelSound = no; }
	Axle "A2"{ ModelFileName = "Wheel.x"; Diameter = 1.13; Symmetric = 0; Coord = -5, 0.565; }
	Body "Car"{ ModelFileName = "Box.x";
		JointZY "A1"{ AttachCoord = 0, 0; LocalCoord = 5, 0.565; }
		JointZY "A2"{ AttachCoord = 0, 0; LocalCoord = -5, 0.565; }
		Tilt{ TiltRatio = 2; MaxAngle = 5; BaseAlt = 1; }
	}
	ObjectZY "Coupling"{ ModelFileName = "Rod.x"; FixPosition = 0.4; FixRight = 0.6;
		JointZYX "A1"{ AttachX = 0.8; AttachCoord = 0.3, 0; LocalCoord = 0, 0; }
		JointZYX "A2"{ AttachX = 0.8; AttachCoord = 0.3, 0; LocalCoord = 10, 0; }
	}
	TriangleZY{
		Link "Lower"{ ModelFileName = "Rod.x"; JointZYX "Car"{ AttachCoord = 2, 2; LocalCoord = 0, 0; } LinkCoord = 1.5, 0; }
		Link "Upper"{ ModelFileName = "Rod.x"; JointZYX "Car"{ AttachX = -0.1; AttachCoord = 0, 2; LocalCoord = 0, 0; }
			LinkCoord = 1.5, 0; }
	}
	CrankZY{
		Link "Rod"{ ModelFileName = "Rod.x"; JointZYX "A1"{ AttachCoord = 0.3, 0; LocalCoord = 0, 0; } LinkCoord = 2, 0; }
		Slide "Crosshead"{ ModelFileName = "Box.x"; JointZYX "Car"{ AttachCoord = 7, 0.565; LocalCoord = 0, 0; }
			Direction = 1, 0; }
	}
	PistonZY{
		Link "Cylinder"{ ModelFileName = "Rod.x"; JointZYX "Car"{ AttachCoord = -6, 1; LocalCoord = 0, 0; } LinkCoord = 1, 0; }
		Link "Piston"{ ModelFileName = "Rod.x"; JointZYX "A2"{ AttachCoord = 0.3, 0; LocalCoord = 0, 0; } LinkCoord = 1, 0; }
	}
	Object3D "Base"{ ModelFileName = "Box.x"; Joint3D "Car"{ AttachCoord = (0, 1, 0); } }
	Object3D "Door"{ ModelFileName = "Box.x"; Joint3D "Car"{ AttachCoord = (1, 1, 0); } }
)" + std::string(kEffects) +
                           R"(
	FrontCabin{ Joint3D "Car"{ AttachCoord = (0, 2, 8); } }
	TailCabin{ Joint3D "Car"{ AttachCoord = (0, 2, -8); AttachDir = (0, 0, -1); } }
}
)";

// The first platform is written with its optional keys and two coordinates, the second with
// nothing but three coordinates, so both the full and the shortest form are read. The rail
// statements stand between the objects and the effects, inside the same assembly. The check in
// kForms relies on the order of the platforms and on these numbers.
const std::string kStation = R"(
StationInfo{}
Platform{
	TrackNum = 2; TrackInterval = 4; Stoppable = no; OpenDoor = yes, no;
	RailPlugin = ""; TiePlugin = ""; GirderPlugin = ""; PierPlugin = ""; LinePlugin = ""; PolePlugin = "";
	LiftRailSurface = no; EnableCant = no; ParentObject = "Door"; Coord = 0, 0, -9; Coord = 1, 0.5, 9;
}
Platform{ Coord = -4, 0, -40; Coord = -4, 0, 0; Coord = -8.5, 0, 40; }
)" + std::string(kDefinitions) +
                             "PrimaryAssembly{" + std::string(kObjects) +
                             "ConnectRail = 0, 3; BranchRail = 1, 2; DisconnectRail = 0;" +
                             std::string(kEffects) + "}\n";

// Colour keys take lists of different lengths: one colour for EditFontColor, two for
// EditBaseColor, three for DefaultBaseColorEven and four for the SelectedBaseColor of EditCtrl.
// The Background block has two forms, chosen by UseWallpaper. The one with a plain colour is
// written here, and the wallpaper row swaps its two statements for the other form, searching for
// them letter by letter.
const std::string kSkin = R"(
NormalCursor{ TexFileName = "Cursor.png"; ImageSize = 64, 32; Cursor2DSize = 32, 32; Cursor2DHotSpot = 2, 2;
	Cursor2DAnimNumber = 2; Cursor2DAnimFrame = 10, 20; }
ResizeCursor1{ TexFileName = "a.png"; ImageSize = 32, 32; Cursor2DHotSpot = 15, 15; Cursor2DAnimFrame = 5; }
ResizeCursor2{ TexFileName = "a.png"; ImageSize = 32, 32; Cursor2DHotSpot = 15, 15; }
ResizeCursor3{ TexFileName = "a.png"; ImageSize = 32, 32; Cursor2DHotSpot = 15, 15; }
ResizeCursor4{ TexFileName = "a.png"; ImageSize = 32, 32; Cursor2DHotSpot = 15, 15; }
Interface{ TexFileName = "Interface.png"; FontName = ""; TitleBarFontColor = #FFFFFFFF; ButtonFontColor = #FF000000;
	StaticFontColor = #FF000000; FocusFrameColor = #FF0000FF; }
Background{ UseWallpaper = no; BackgroundColor = #FF204060; }
Frame{ FrameTexFileName = "Frame.png"; IconTexFileName = "1.png", "2.png", "3.png", "4.png", "5.png", "6.png";
	LabelFontColor = #FFFFFFFF; InfoFontColor = #FFFFFFFF; FloatFontColor = #FFFFFFFF; }
EditCtrl{ DefaultFontColor = #FF000000; EditBaseColor = #FFFFFFFF, #FFEEEEEE; EditFontColor = #FF000000;
	ConvertFontColor = #FF0000FF; ConvertClauseColor = #FF8080FF, #FF0000FF;
	SelectedBaseColor = #FF000080, #FF000080, #FF0000FF, #FF0000FF; }
ListView{ DefaultBaseColorOdd = #FFFFFFFF; DefaultBaseColorEven = #FFF0F0F0, #FFE0E0E0, #FFD0D0D0;
	DefaultFontColor = #FF000000; SelectedBaseColor = #FF0000FF; SelectedFontColor = #FFFFFFFF;
	FocusFrameColor = #FF000080; }
PluginTree{ DefaultBaseColor = #80000000; DefaultFontColor = #FFFFFFFF; SelectedBaseColor = #FF0000FF;
	SelectedFontColor = #FFFFFFFF; FocusFrameColor = #FFFFFFFF; }
PopupMenu{ DefaultFontColor = #FF000000; DisabledFontColor = #FF808080; DisabledShadowColor = #00000000;
	SelectedBaseColor = #FF0000FF; SelectedFontColor = #FFFFFFFF; }
Model{ ArrowModelFileName = "Box.x"; ArrowModelScale = 1; LinkModelFileName = "Box.x"; LinkModelScale = 1;
	SegmentModelFileName = "Box.x"; SegmentModelScale = 1; CompassModelFileName = "Box.x", "Model.x";
	CompassModelScale = 0.9, 0.8; WindDirModelFileName = "Box.x"; WindDirModelScale = 1; }
Sound{ MouseDownWaveFileName = ""; MouseUpWaveFileName = ""; ErrorWaveFileName = ""; ScreenShotWaveFileName = "";
	VideoStartWaveFileName = ""; VideoStopWaveFileName = ""; }
)";

// Where each part of a car lies after a step on straight track.
std::vector<Vector3> PartPoints(CTrainPlugin& train) {
  // The step has to come before the points are read, since it is what puts the linked parts in
  // their places. The result is 20 points for the ten parts, in the order of the list, so two
  // trains can be compared index by index.
  TestCar car(train);
  car.Step();
  // Each part gives its origin and the point one unit along its own z axis. The origin alone would
  // not show a link that lies in the right place but points the wrong way.
  std::vector<Vector3> points;
  for (const char* part :
       {"A1", "A2", "Car", "Coupling", "Lower", "Upper", "Rod", "Crosshead", "Cylinder", "Piston"})
    for (const float z : {0.f, 1.f}) points.push_back(train.FindObject(part)->PointToWorld(kAxisZ * z));
  return points;
}

// Most rows come from Definition() or Setting(). Two are written out by hand: the bracketed train,
// which has to load two files and compare them, and Config.txt, which is read from the program's
// directory and not through a file object. The position of a row gives it its name, so rows may be
// added or moved freely.
const std::vector<Form> kForms = {
    Definition<CRailPlugin>("Rail", R"(
RailInfo{ Gauge = 1.067; Height = 0.2; SurfaceAlt = 0.3; CantRatio = 0.1; MaxCant = 10; FlattenCant = yes; }
SoundInfo{ WheelSoundFile = ""; JointInterval = 25; }
)" + std::string(kProfiles),
                            [](CRailPlugin& rail) { EXPECT_FLOAT_EQ(rail.Gauge(), 1.067f); }),
    Definition<CTiePlugin>("Tie", "TieInfo{ Height = 0.2; FlattenCant = yes; }" + std::string(kProfiles)),
    Definition<CGirderPlugin>(
        "Girder", "GirderInfo{ Height = 1; TrackNum = 2; TrackInterval = 4; FlattenCant = yes; }" +
                      std::string(kProfiles)),
    Definition<CLinePlugin>(
        "Line", "LineInfo{ TrolleyAlt = 5; Height = 1; MaxInterval = 50; Offset = 1; MaxDeflection = 0.2; }" +
                    std::string(kProfiles)),
    Definition<CPierPlugin>("Pier", R"(
PierInfo{ TrackNum = 2; TrackInterval = 4; Direction = Up; Interval = 20; Offset = 5; BuildMinAlt = 3;
	TaperX = 0.1; TaperY = 0.1; TaperZ = 0.1; }
Joint{ ModelFileName = "Box.x"; ModelScale = 1; JointToHeadLocal = (0, -1, 0); }
Head{ ModelFileName = "Box.x"; ModelScale = 1; HeadToPierLocal = (0, -1, 0); }
Base{ ModelFileName = "Box.x"; ModelScale = 1; BaseToPierLocal = (0, 1, 0); }
)" + std::string(kProfiles)),
    Definition<CPolePlugin>(
        "Pole",
        R"(PoleInfo{ TrackNum = 2; TrackInterval = 4; } Model{ ModelFileName = "Box.x"; ModelScale = 1; })"),
    Definition<CEnvPlugin>("Env", R"(
EnvInfo{ Latitude = 35; EnvMapTexFileName = "Sky.png"; }
Landscape{ ModelFileName = "Box.x"; ModelScale = 100; }
Sun{
	ModelFileName = "Box.x"; ModelScale = 2; AxialInclination = 23.4;
	LensFlare{ StartAngle = 30; Twinkle = 0.1; Inclination = 0.2;
		Circle{ Distance = 0; Radius = 1; InnerColor = #FFFFFFFF; OuterColor = #00FFFFFF; } }
	Whiteout{ StartAngle = 20; Color = #80FFFFFF; }
	Lighting{
		NightThreshold = -0.1; ShadowColor = #80000000;
		Set{ SunAlt = 0.5; Directional = #FFFFFFFF; Ambient = #FF808080; SkyColor = #FF80C0FF; }
		Set{ SunAlt = -0.5; Directional = #FF000000; Ambient = #FF101010; SkyColor = #FF000020; }
	}
}
Moon{ ModelFileName = "Box.x"; ModelScale = 1; AxialInclination = 5; RevolutionPeriod = 29.5; InitialPhase = 3; }
)"),
    Definition<CSkinPlugin>("Skin", kSkin),
    Definition<CSkinPlugin>(
        "Skin with a wallpaper",
        Rewritten(kSkin, {{"UseWallpaper = no; BackgroundColor = #FF204060;",
                           "UseWallpaper = yes; TexFileName = \"Wall.png\"; ImageSize = 64, 64;"}})),
    Definition<CStructPlugin>("Struct, and every model statement",
                              "StructInfo{}" + std::string(kDefinitions) + "PrimaryAssembly{" +
                                  std::string(kObjects) + std::string(kEffects) + "}"),
    Definition<CSurfacePlugin>("Surface",
                               "SurfaceInfo{ SizeX = 500; SizeZ = 300; }" + std::string(kDefinitions) +
                                   "PrimaryAssembly{" + std::string(kObjects) + "}",
                               [](CSurfacePlugin& surface) { EXPECT_FLOAT_EQ(surface.SizeZ(), 300); }),
    Definition<CStationPlugin>(
        "Station", kStation,
        [](CStationPlugin& station) {
          const auto& platforms = station.Platforms();
          // Has to be an ASSERT, because the lines below index both platforms.
          ASSERT_EQ(platforms.size(), 2u);
          // Each Coord statement adds one point, in the order of the file, so the key is read as a
          // repeated one and a later statement does not replace an earlier one.
          EXPECT_THAT(platforms[0].coords, testing::ElementsAre(Vector3{0, 0, -9}, Vector3{1, 0.5f, 9}));
          EXPECT_EQ(platforms[1].coords.size(), 3u);
          EXPECT_EQ(platforms[1].coords[2], (Vector3{-8.5f, 0, 40}));
        }),
    Definition<CTrainPlugin>("Train, with every link part", kTrain,
                             [](CTrainPlugin& train) {
                               // The length runs from TailLimit to FrontLimit: 9 - (-9) = 18.
                               EXPECT_FLOAT_EQ(train.Info().EntireLength(), 18);
                               ASSERT_EQ(train.Axles().size(), 2u);
                               // Does not assume that the axles are kept in the order of the file:
                               // if "A1" is not the first of the two, it has to be the second.
                               const VectorZY front = train.FindObject("A1") == train.Axles()[0].get()
                                                          ? train.Axles()[0]->Coord()
                                                          : train.Axles()[1]->Coord();
                               EXPECT_FLOAT_EQ(front.z, 5);
                               EXPECT_FLOAT_EQ(front.y, 0.565f);
                             }),
    {"Train, its lists of numbers the same in brackets",
     [](DefinitionRig& rig, const std::string&) {
       // Both trains are opened in the same rig and read only after the second has been opened, so
       // the rig has to keep the first one alive. The references are made without a check, and
       // this text has already been read on its own by the row above.
       CTrainPlugin& plain = *rig.Open<CTrainPlugin>(PluginHeader("Train") + kTrain, Edition::Second);
       // One pair for each kind of place where a list can stand: an axle, a body joint, the joint
       // of an object, a link with its end, and a slide. "Coord = 5, 0.565;" is also the tail of
       // the LocalCoord statement, but the axle comes first in the text and so is the one
       // replaced; the second pair then finds the joint.
       CTrainPlugin& bracketed = *rig.Open<CTrainPlugin>(
           PluginHeader("Train") +
               Rewritten(kTrain, {{"Coord = 5, 0.565;", "Coord = (5, 0.565);"},
                                  {"LocalCoord = 5, 0.565;", "LocalCoord = (5, 0.565);"},
                                  {"AttachCoord = 0.3, 0; LocalCoord = 10, 0;",
                                   "AttachCoord = (0.3, 0); LocalCoord = (10, 0);"},
                                  {"AttachCoord = 2, 2; LocalCoord = 0, 0; } LinkCoord = 1.5, 0;",
                                   "AttachCoord = (2, 2); LocalCoord = (0, 0); } LinkCoord = (1.5, 0);"},
                                  {"Direction = 1, 0;", "Direction = (1, 0);"}}),
           Edition::Second);
       const std::vector<Vector3> expected = PartPoints(plain), actual = PartPoints(bracketed);
       // The sizes are compared first, since the loop uses the same index for both lists.
       ASSERT_EQ(actual.size(), expected.size());
       for (std::size_t i = 0; i < expected.size(); ++i)
         EXPECT_LT(Distance(actual[i], expected[i]), 1e-5f) << i;
     }},
    Setting<CRailwayPluginSet>("Railway plugin set",
                               R"(DatafileHeader{ MaravelVersion = 2.13; DatafileType = RailwayPluginSet; }
RailwayPluginSet{
	SettingName = "Viaduct";
	RailPlugin = "Basic_Narrow"; RailCheck = yes; TiePlugin = ""; TieCheck = no;
	GirderPlugin = "Basic_NG_SingleConcrete"; GirderCheck = no; PierPlugin = "Basic_DoubleConcrete"; PierCheck = yes;
	LinePlugin = "Basic_PlainCatenary"; LineCheck = yes; PolePlugin = "Basic_NG_Single"; PoleCheck = yes;
	EnableCant = yes; LiftRailSurface = no; MultiTrack = yes; TrackNum = 3; TrackInterval = 3.460000;
}
)"),
    Setting<CTrainGroupTemplate>(
        "Train group template", R"(DatafileHeader{ MaravelVersion = 2.13; DatafileType = TrainGroupTemplate; }
TrainGroupTemplate{
	TrainTemplate{ TrainPlugin = "Kestrel01"; Reverse = no; SwitchNum = 2; SwitchOption = 1, 0; }
	TrainTemplate{ TrainPlugin = "Linnet01"; Reverse = yes; SwitchNum = 0; }
}
)"),
    {"Config.txt",
     [](DefinitionRig& rig, const std::string&) {
       // Has to live until ReadConfig() has run, because that function is given no path and finds
       // Config.txt in the program's directory.
       const TemporaryProgramDirectory directory;
       directory.Write("Config.txt", R"(DatafileHeader{ MaravelVersion = 2.13; DatafileType = Config; }
ConfigMode{
	Interface{ HideTopPanel = yes; HideRightPanel = yes; WindowShadow = no; }
	Device{ FullScreen = no; Resolution = 1152, 864; RailMipMap = no; TrainMipMap = yes; StructMipMap = yes;
		SurfaceMipMap = no; }
	Accessory{ Compass = no; WindMeter = no; ShowMap = yes; }
	Effect{ Shadow = yes; LinearFilter = no; EnvMap = no; SpecularLight = no; SunLensFlare = no; SunWhiteout = no;
		MiscLensFlare = no; MiscParticle = no; Wind = no; }
	Sound{ InterfaceSound = no; RailSound = no; TrainSound = no; StructSound = no; SurfaceSound = no; }
	Misc{ UseUndo = no; }
	Stereoscopy{ Enabled = yes; Method = 1; Interval = 2.5; }
	SelectedPlugin{ Rail = "R"; Tie = "T"; Girder = "G"; Pier = "P"; Line = "L"; Pole = "O"; Train = "Tr";
		Station = "St"; Struct = "S"; Surface = "Su"; Env = "E"; Skin = "Sk"; }
}
)");
       (void)rig;
       // Gives no result of its own: what was read is found in the global CurrentSettings. The
       // values checked below differ from those of a stock file as the next test lists them, such
       // as 1152 x 864 against 1024 x 768, or an interval of 2.5 against 1.00.
       ReadConfig();
       const Settings& settings = CurrentSettings;
       EXPECT_EQ(settings.screenWidth, 1152);
       EXPECT_EQ(settings.screenHeight, 864);
       EXPECT_FALSE(settings.useUndo);
       EXPECT_TRUE(settings.stereoscopy);
       EXPECT_FLOAT_EQ(settings.stereoInterval, 2.5f);
     }},
};

// All rows share one rig, and a fatal message from one of them is caught and compared with the
// empty string, so one broken form does not hide the state of the others.
TEST(FileForms, EveryKeyReadsInTheFormOfItsFormat) {
  DefinitionRig rig;
  for (std::size_t i = 0; i < kForms.size(); ++i) {
    // Puts the title of the row into the message of any check that fails inside load, which could
    // not otherwise be told from the same check in another row.
    SCOPED_TRACE(kForms[i].what);
    EXPECT_EQ(FatalMessageOf([&] { kForms[i].load(rig, Format("Form%d", int(i))); }), "");
  }
}

// The blocks that the modes keep in Config.txt, with keys changed from their stock values, as they are read
// and written back.
TEST(FileForms, EveryBlockOfConfigTxtReadsBack) {
  // The installed sample brings its own Config.txt, which is read below before the program has
  // been started.
  ProgramRig program(ProgramRig::Sample::Installed);
  // Resolution is one of the changed keys, so the rig's own screen size is cleared and the one in
  // the file is left to count.
  program.screenSize.reset();
  // The right-hand texts are searched for in the file that the program writes, so they have to be
  // spelled as it writes them: 2.50 with two decimals for the stereo interval, but 3.460000 with
  // six for the track interval, and tabs and line breaks in the plugin tree just as they come out.
  const std::vector<std::pair<const char*, const char*>> changes = {
      {"HideTopPanel = no;", "HideTopPanel = yes;"},
      {"WindowShadow = yes;", "WindowShadow = no;"},
      {"Resolution = 1024, 768;", "Resolution = 800, 600;"},
      {"TrainMipMap = no;", "TrainMipMap = yes;"},
      {"ShowMap = no;", "ShowMap = yes;"},
      {"SunWhiteout = yes;", "SunWhiteout = no;"},
      {"StructSound = yes;", "StructSound = no;"},
      {"UseUndo = yes;", "UseUndo = no;"},
      {"Method = 0;", "Method = 1;"},
      {"Interval = 1.00;", "Interval = 2.50;"},
      {"Pole = \"Basic_NG_Single\";", "Pole = \"Basic_NG_Double\";"},
      {"RailPluginTree{\n\tExpand = yes;\n}",
       "RailPluginTree{\n\tExpand = no;\n\tDirectory \"Mine\"{\n\t\tExpand = no;\n"
       "\t\tFile = Rail, \"Basic_Narrow\";\n\t}\n}"},
      {"GirderCheck = no;", "GirderCheck = yes;"},
      {"MultiTrack = no;", "MultiTrack = yes;"},
      {"TrackNum = 2;", "TrackNum = 3;"},
      {"TrackInterval = 4.000000;", "TrackInterval = 3.460000;"},
      {"LastJoinedHostIP = 0, 0, 0, 0;", "LastJoinedHostIP = 192, 168, 0, 7;"},
      {"LastJoinedLocalPort = 0;", "LastJoinedLocalPort = 52000;"},
      {"LastScreenName = \"\";", "LastScreenName = \"Me\";"},
      {"PictureQuality = 2;", "PictureQuality = 3;"},
      {"ExceptPause = yes;", "ExceptPause = no;"},
  };
  std::string text = program.directory.Read("Config.txt");
  for (const auto& [stock, changed] : changes) {
    // Checked before Rewritten() is called, which would throw on a missing text without saying
    // which one it was.
    ASSERT_NE(text.find(stock), std::string::npos) << stock;
    text = Rewritten(text, {{stock, changed}});
  }
  program.directory.Write("Config.txt", text);
  // The file has to be in place before the start, which reads it, and it is read again only after
  // the program has quit. A key that was passed over at the start would come back with its stock
  // value and be missed in the loop below.
  EXPECT_EQ(FatalMessageOf([&] {
              program.Start();
              program.Quit();
            }),
            "");
  const std::string written = program.directory.Read("Config.txt");
  for (const auto& [stock, changed] : changes) EXPECT_THAT(written, testing::HasSubstr(changed));
}

// A stock train and station as the viewer shows them, and again with their lists of numbers in brackets.
TEST(FileForms, TheViewerShowsPlainAndBracketedListsAlike) {
  namespace fs = std::filesystem;
  // Matches two or three plain numbers after one of the five keys, so "Coord = 5, 0.565;" becomes
  // "Coord = (5, 0.565);". A single number does not match, nor does a list that is already in
  // brackets, because the value has to begin with a digit, a point or a minus. The word boundary
  // keeps "Coord" from matching at the end of a longer key that is not in the list, such as
  // SourceCoord.
  const std::regex list(
      R"(\b((?:Coord|AttachCoord|LocalCoord|LinkCoord|Direction) = )(-?[0-9.]+(?:, -?[0-9.]+){1,2});)");
  for (const char* plugin : {"Train/Dipper01/Train2.txt", "Station/QP02/Station2.txt"}) {
    SCOPED_TRACE(plugin);
    const fs::path source = DataDirectory() / plugin;
    const std::string name = source.parent_path().filename().string();
    const TemporaryDirectory copy;  // The viewer shows where the plugin is.
    // The plugin's neighbours in its folder come along, so that the files it names are found
    // beside the copy. Without options, fs::copy takes the files of the folder but does not go
    // down into subfolders.
    fs::copy(source.parent_path(), copy.Root());
    const std::string plain = ReadFile(source).value();
    const std::string bracketed = std::regex_replace(plain, list, "$1($2);");
    // If the pattern matched nothing, the two texts would be the same and the comparison of the
    // pictures would prove nothing.
    ASSERT_NE(bracketed, plain);

    std::vector<Image> pictures;
    for (const std::string* text : {&plain, &bracketed}) {
      // Both texts are written in turn to the same path, so that the place shown in the picture is
      // the same for both.
      copy.Write(source.filename().string(), *text);
      // A new program for each text, so nothing of the first run is left in the second. Both then
      // run for the same ten frames, which brings anything that moves to the same point.
      ProgramRig program;
      program.Start({copy / source.filename()});
      for (int frame = 0; frame < 10; ++frame) program.Frame();
      pictures.push_back(
          program.Picture(Format("viewer_%s_%s", name, text == &plain ? "plain" : "bracketed")));
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
    // Two empty pictures would be equal as well. The first pixel is taken as the background, and
    // more than 10000 others have to differ from it for the plugin to count as shown.
    const Color background = pictures[0].pixels.front();
    EXPECT_GT(std::ranges::count_if(pictures[0].pixels, [&](Color c) { return c != background; }), 10000);
  }
}

}  // namespace
}  // namespace maravel
