#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/types.h"
#include "engine/audio/clip.h"
#include "engine/core/json.h"
#include "engine/graphics/sprite.h"
#include "engine/render/image.h"
#include "engine/scene/reader.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/video/decoder.h"
#include "engine/video/video_player.h"
#include "kitchen/assembly/phase_two_info.h"
#include "kitchen/assembly/preparation_phase_two_controller.h"
#include "kitchen/assembly/toppings.h"
#include "kitchen/eating/pre_snapshot_controller.h"
#include "kitchen/game/game_data.h"
#include "kitchen/game/game_utils.h"
#include "kitchen/game/theme_sprite.h"
#include "kitchen/ingredients/ingredient_type.h"
#include "kitchen/ingredients/pot_items.h"
#include "kitchen/snapshot/play_next.h"
#include "kitchen/utensils/dough.h"
#include "kitchen/utensils/scene_chef.h"
#include "shell/settings/game_extra_settings.h"
#include "support/log_guard.h"

// Every picture, template and clip that a chef, a dough shape or a stage of the kitchen can ask for is in the
// baked tree, and no picture is blank and no clip silent. The names come from where the game makes them: the
// kitchen's path functions, the scenes' and templates' own fields, the animation clips' events and the sound
// table of the settings.
namespace test {
namespace {

using kitchen::CharacterKind;
using kitchen::GameData;
using kitchen::ShapeType;

// A clip whose loudest sample stays under this (about -30 dBFS) is silent to a child.
constexpr int kSilentPeak = 1000;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::vector<ShapeType> ShapesOf(int chef) {
    if (!kitchen::HasShapes(static_cast<CharacterKind>(chef))) return {ShapeType::Circle};
    return {ShapeType::Circle, ShapeType::Square, ShapeType::Flower};
}

// What the scene's chef and shape are while the kitchen builds its paths.
void Play(int chef, ShapeType shape) {
    GameData::SetCharacterIndex(chef);
    GameData::CurrentShapeType = shape;
}

class KitchenResources : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = ZELU_RESOURCES;
        ASSERT_TRUE(std::filesystem::is_directory(root_));
        engine::Resources::SetRoot(root_);
        app::RegisterTypes();
    }

    void ExpectPicture(const std::string& path) {
        SCOPED_TRACE(path);
        if (!checked_.insert("picture " + path).second) return;
        Unload();
        const auto sprite = engine::Resources::Load<engine::Sprite>(path);
        ASSERT_NE(sprite, nullptr) << "no picture " << path;
        const engine::render::Image& image = sprite->image();
        ASSERT_FALSE(image.Empty()) << path;
        bool seen = false;
        bool flat = true;
        const std::uint8_t* first = image.At(0, 0);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* pixel = image.At(x, y);
                seen = seen || pixel[3] > 0;
                flat = flat && std::equal(pixel, pixel + engine::render::Image::kChannels, first);
            }
        }
        EXPECT_TRUE(seen) << path << " is transparent all over";
        EXPECT_FALSE(flat) << path << " is one flat colour";
    }

    void ExpectTemplate(const std::string& path) {
        if (!checked_.insert("template " + path).second) return;
        EXPECT_NE(engine::Resources::Load<engine::Template>(path), nullptr) << "no template " << path;
    }

    void ExpectClip(const std::string& path) {
        SCOPED_TRACE(path);
        if (!checked_.insert("clip " + path).second) return;
        Unload();
        const auto clip = engine::Resources::Load<engine::audio::Clip>(path);
        ASSERT_NE(clip, nullptr) << "no clip " << path;
        int peak = 0;
        for (const std::int16_t sample : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(sample)));
        EXPECT_GT(peak, kSilentPeak) << path << " is silent";
    }

    // The sound table of the settings: clip name to resource path.
    std::map<std::string, std::string> SoundTable() {
        const auto settings = engine::Resources::Load<engine::Template>("ZeluCore/Settings/GameExtraSettings");
        std::map<std::string, std::string> table;
        if (!settings) {
            ADD_FAILURE() << "no settings template";
            return table;
        }
        const auto* extra = settings->root().Get<ZeluCore::GameExtraSettings>();
        if (!extra) {
            ADD_FAILURE() << "the settings template holds no extra settings";
            return table;
        }
        for (const auto& [name, path] : extra->audiolClipPaths.paths) table.emplace(name, path);
        return table;
    }

    void ExpectClipName(const std::map<std::string, std::string>& table, const std::string& name,
                        const std::string& where) {
        EXPECT_TRUE(table.contains(name)) << where << " plays \"" << name << "\", which the sound table lacks";
    }

    // Every baked scene, template and skeleton of the game, with its resource path; the framework's own (its windows'
    // veils are one flat colour on purpose) are left to the framework.
    std::vector<std::pair<std::string, engine::Json>> DataFiles() const {
        std::vector<std::pair<std::string, engine::Json>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
            const auto extension = entry.path().extension();
            if (extension != ".scene" && extension != ".template" && extension != ".skeleton") continue;
            const std::string path = std::filesystem::relative(entry.path(), root_).replace_extension().string();
            if (path.starts_with("ZeluCore/")) continue;
            files.emplace_back(path, engine::Json::parse(ReadText(entry.path())));
        }
        return files;
    }

    // Keeps one picture or clip in memory at a time: the tree holds far more than a test needs at once.
    static void Unload() { engine::Resources::Unload(); }

    std::filesystem::path root_;
    std::set<std::string> checked_;
    engine::World world_;
};

// Calls `visit(key, text)` for every text in the JSON tree; texts in a list get the list's key.
template <class Visit>
void EachText(const engine::Json& node, const std::string& key, Visit&& visit) {
    if (node.is_string()) {
        visit(key, node.get<std::string>());
    } else if (node.is_array()) {
        for (const auto& item : node) EachText(item, key, visit);
    } else if (node.is_object()) {
        for (const auto& [name, value] : node.items()) EachText(value, name, visit);
    }
}

TEST_F(KitchenResources, EveryClipOfTheSoundTableIsThereAndAudible) {
    const auto table = SoundTable();
    EXPECT_FALSE(table.empty());
    for (const auto& [name, path] : table) {
        SCOPED_TRACE(name);
        ExpectClip(path);
    }
}

// The clips that the kitchen's code and data ask for by name are all in the table.
TEST_F(KitchenResources, EveryClipNameTheKitchenPlaysIsInTheSoundTable) {
    const auto table = SoundTable();

    // Names written out where the code plays them (a name glued to a number is made below instead).
    const std::regex literal("\"([^\"]+)\"");
    const std::regex playing(R"(sound::Play(Delayed)?\(|Clip_? = )");
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(ZELU_SOURCES) / "kitchen")) {
        if (entry.path().extension() != ".cpp") continue;
        std::istringstream lines(ReadText(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            if (!std::regex_search(line, playing)) continue;
            for (auto at = std::sregex_iterator(line.begin(), line.end(), literal); at != std::sregex_iterator();
                 ++at) {
                const auto before = line.find_last_not_of(' ', static_cast<std::size_t>(at->position()) - 1);
                const auto after = line.find_first_not_of(' ', static_cast<std::size_t>(at->position() + at->length()));
                if ((before != std::string::npos && line[before] == '+') ||
                    (after != std::string::npos && line[after] == '+')) {
                    continue;
                }
                ExpectClipName(table, (*at)[1], entry.path().filename().string());
            }
        }
    }

    // Names that the scenes and templates give their sound fields; a pot ingredient's carries the drop's step.
    for (const auto& [file, json] : DataFiles()) {
        const auto& path = file;
        EachText(json, "", [&](const std::string& key, const std::string& text) {
            if (key.find("Sound") == std::string::npos && key.find("sound") == std::string::npos) return;
            if (text.find('/') != std::string::npos || text.empty()) return;  // a template, not a clip
            if (text.find("{0}") == std::string::npos) return ExpectClipName(table, text, path);
            for (int step = 0; step < 4; ++step) {
                ExpectClipName(table, kitchen::PotIngredient::WithStep(text, step), path);
            }
        });
    }

    // A character's animation events play the clips they are named after.
    int events = 0;
    for (const auto& [path, json] : DataFiles()) {
        if (!path.starts_with("Chefs/") || !json.contains("bones")) continue;
        const engine::Json named = json.value("events", engine::Json::object());
        for (const auto& [event, data] : named.items()) {
            ExpectClipName(table, event, path);
            ++events;
        }
    }
    EXPECT_GT(events, 0) << "the delivery character's box opening is silent";

    // Names made from a chef or a number, as the kitchen makes them.
    for (int chef = 0; chef < kitchen::kChefCount; ++chef) {
        ExpectClipName(table, "Ingr Bubble Chef " + std::to_string(chef), "the selection");
        ExpectClipName(table, "Session End " + std::to_string(Game::Utils::GetCharacterIndexForSound(chef)),
                       "the eating");
    }
    for (int voice = 0; voice < 5; ++voice) {
        for (int n = 1; n < Game::Utils::GetAddToppingsSoundsAmount(voice) - 1; ++n) {
            ExpectClipName(table, "Add Toppings Chef " + std::to_string(voice) + " " + std::to_string(n),
                           "the chef's comments");
        }
    }
    for (int bite = 1; bite <= kitchen::PreSnapshotController::kBiteClips; ++bite) {
        ExpectClipName(table, "Bite " + std::to_string(bite), "the eating");
    }
    for (int slice = 1; slice <= 10; ++slice) ExpectClipName(table, "Slice " + std::to_string(slice), "the knife");
    for (int bubble = 1; bubble <= 3; ++bubble) {
        ExpectClipName(table, "Ingr Bubble Opt " + std::to_string(bubble), "the selection");
    }
}

// Every picture that a scene, template or skeleton names, for every chef where it names a chef's.
TEST_F(KitchenResources, EveryPictureTheScenesAndTemplatesNameIsDrawn) {
    int pictures = 0;
    for (const auto& [path, json] : DataFiles()) {
        SCOPED_TRACE(path);
        EachText(json, "", [&](const std::string& key, const std::string& text) {
            if (key == "path" && text.find("{chef}") != std::string::npos) {
                for (int chef = 0; chef < kitchen::kChefCount; ++chef) {
                    ExpectPicture(kitchen::ThemeSprite::PathFor(text, chef));
                }
                ++pictures;
            } else if (key == "decorations") {
                for (int chef = 0; chef < kitchen::kChefCount; ++chef) {
                    ExpectTemplate(kitchen::ThemeSprite::PathFor(text, chef));
                }
            } else if (engine::Resources::Exists<engine::Sprite>(text)) {
                ExpectPicture(text);
                ++pictures;
            }
        });
    }
    EXPECT_GT(pictures, 100);
}

// Every video that a scene plays is a few seconds of pictures that change, starting from one that is not blank.
TEST_F(KitchenResources, EveryVideoTheScenesPlayIsShortAndMoves) {
    int videos = 0;
    for (const auto& [file, json] : DataFiles()) {
        const auto& path = file;
        EachText(json, "", [&](const std::string& key, const std::string& text) {
            if (key != "clip" || !engine::Resources::Exists<engine::video::VideoClip>(text)) return;
            SCOPED_TRACE(path + ": " + text);
            ++videos;
            const auto clip = engine::Resources::Load<engine::video::VideoClip>(text);
            ASSERT_NE(clip, nullptr);
            std::string error;
            const auto decoder = engine::video::Decoder::OpenBytes(clip->bytes, error);
            ASSERT_NE(decoder, nullptr) << error;
            EXPECT_GE(decoder->duration(), 3);
            EXPECT_LE(decoder->duration(), 15);
            auto first = decoder->NextFrame();
            ASSERT_TRUE(first.has_value());
            const engine::render::Image& picture = first->second;
            ASSERT_FALSE(picture.Empty());
            const std::uint8_t* corner = picture.At(0, 0);
            const std::uint8_t* middle = picture.At(picture.width / 2, picture.height / 2);
            EXPECT_FALSE(std::equal(corner, corner + engine::render::Image::kChannels, middle)) << "a flat picture";
            int changed = 0;
            for (auto frame = decoder->NextFrame(); frame; frame = decoder->NextFrame()) {
                changed += frame->second.pixels != picture.pixels ? 1 : 0;
            }
            EXPECT_GT(changed, 10) << "the video stands still";
        });
    }
    EXPECT_GT(videos, 0) << "the decorator's card has no preview";
}

// Every frame that the animation clips' events ask the pot and the ladle for, for every chef.
TEST_F(KitchenResources, EverySauceFrameOfThePotAndTheLadle) {
    std::set<int> pot{0};  // the full pot, before the first dip
    std::set<int> ladle;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
        if (entry.path().extension() != ".clip") continue;
        const auto clip = engine::Json::parse(ReadText(entry.path()));
        for (const auto& event : clip.value("events", engine::Json::array())) {
            const std::string method = event.value("method", "");
            if (method == "SetSouceFrame") pot.insert(event.value("argument", -1));
            if (method == "SetSuaceFrame") ladle.insert(event.value("argument", -1));
        }
    }
    EXPECT_GE(ladle.size(), 2U);
    for (int chef = 0; chef < kitchen::kChefCount; ++chef) {
        Play(chef, ShapeType::Circle);
        for (int frame : pot) ExpectPicture(kitchen::ThemePath("Prep 04/pot-suace-" + kitchen::TwoDigits(frame)));
        for (int frame : ladle) ExpectPicture(kitchen::ThemePath("Prep 04/ladle-suace-" + kitchen::TwoDigits(frame)));
    }
}

// For each chef and each of its shapes: the table, the pot's ingredients and mixture, the dough, sauce, cheese
// and the baked pizza, the toppings of both panels, and the play-next icon.
TEST_F(KitchenResources, EveryPictureAndTemplateOfEachChefAndShape) {
    const auto scene = engine::SceneReader::ReadSceneRoots("Scenes/PreparationPhaseTwo",
                                                           ReadText(root_ / "Scenes/PreparationPhaseTwo.scene"));
    const kitchen::PreparationPhaseTwoController* assembly = nullptr;
    const kitchen::Toppings* topping = nullptr;
    for (const auto& object : scene) {
        if (!assembly) assembly = object->GetInChildren<kitchen::PreparationPhaseTwoController>(true);
        if (!topping) topping = object->GetInChildren<kitchen::Toppings>(true);
    }
    ASSERT_NE(assembly, nullptr);
    ASSERT_NE(topping, nullptr);
    ASSERT_EQ(assembly->panelParams.size(), 2U);

    for (int chef = 0; chef < kitchen::kChefCount; ++chef) {
        SCOPED_TRACE(kitchen::NameOf(static_cast<CharacterKind>(chef)));
        Play(chef, ShapeType::Circle);
        for (int frame = 1; frame <= kitchen::PreparationPhaseTwoController::kMixtureFrames; ++frame) {
            ExpectPicture(kitchen::ThemePath("Prep 03/mix" + kitchen::TwoDigits(frame)));
        }
        for (const char* cheese : {"cheese-thumb", "cheese", "cheese-part"}) {
            ExpectPicture(kitchen::ThemePath(std::string("Prep 04/") + cheese));
        }

        const auto kind = static_cast<CharacterKind>(chef);
        for (const auto type : kitchen::PhaseTwoInfo::GetIngredients(kind)) {
            const std::string name = kitchen::LowerName(type);
            if (kitchen::PotIngredientTypeExtensions::HasInPotBlueprint(type)) {
                ExpectTemplate("PhaseTwo/IngredientsInPot/" + name + "-inPot" +
                               kitchen::PotIngredientTypeExtensions::GetBlueprintNameAddition(type, kind));
            }
            ExpectTemplate("PhaseTwo/IngredientsSilhouettes/" + name + "-silhouette");
            ExpectTemplate("PhaseTwo/IngredientsThumbs/" + name + "-thumb");
        }
        for (const auto type : kitchen::PhaseTwoInfo::GetSliceItemIngredientTypes(kind)) {
            ExpectTemplate("PhaseTwo/Cutting/" + kitchen::LowerName(type) + "-sliced");
        }

        for (const ShapeType shape : ShapesOf(chef)) {
            SCOPED_TRACE(kitchen::NameOf(shape));
            Play(chef, shape);
            ExpectTemplate("DoughShapes/Dough_" + kitchen::NameOf(shape));
            ExpectTemplate(kitchen::ThemePath("CheeseBuildups/CheeseBuildup_" + kitchen::NameOf(shape)));
            for (int part = 1; part <= kitchen::Dough::kSauceParts; ++part) {
                ExpectPicture(kitchen::SaucePicturePath(shape, part));
            }
            const auto baked = kitchen::BakedPicturesOf(shape);
            for (const auto& picture : {baked.dough, baked.sauce, baked.cheese}) ExpectPicture(picture);
        }

        for (std::size_t panel = 0; panel < assembly->panelParams.size(); ++panel) {
            const auto& params = assembly->panelParams[panel];
            const auto theme = std::find_if(params.panelThemeParams.begin(), params.panelThemeParams.end(),
                                            [&](const auto& each) { return each.characterKind == kind; });
            ASSERT_NE(theme, params.panelThemeParams.end()) << "panel " << panel << " has no toppings";
            EXPECT_GE(theme->thumbnailsCount, 8) << "panel " << panel;
            const std::string folder =
                kitchen::Format(topping->resourcesPath, panel == 0 ? "Veggie" : "Main", std::to_string(chef));
            for (int item = 0; item < theme->thumbnailsCount; ++item) {
                const std::string number = std::to_string(item);
                ExpectPicture(kitchen::Format(params.thumbsAtlasPath, std::to_string(chef)) + "/" +
                              kitchen::Format(params.thumbsNamesPrefix, number, std::to_string(chef)));
                // A topping drawn in variants has a picture for each; most have one.
                const std::size_t at = static_cast<std::size_t>(item);
                const int variants = at < theme->itemsAmount.size() ? theme->itemsAmount[at] : 1;
                if (variants <= 1) ExpectPicture(folder + "/" + kitchen::Format(topping->oneItemName, number));
                for (int variant = 0; variants > 1 && variant < variants; ++variant) {
                    ExpectPicture(folder + "/" +
                                  kitchen::Format(topping->manyItemName, number, std::to_string(variant)));
                }
            }
        }
    }

    // The play-next icons of every choice the snapshot screen offers, the random chef's too.
    const auto& options = NewSnapshot::SnapshotPlayNextData::Options();
    for (int option = 0; option < static_cast<int>(options.size()); ++option) {
        ExpectPicture(NewSnapshot::SnapshotPlayNextData::GetNextOptionAssetPath(option));
    }
}

}  // namespace
}  // namespace test
