/*
 * Picks which chef or card the snapshot screen offers next and opens the selection scene on it.
 * The options not yet offered are kept as a list of indices, saved as JSON in the preferences. On
 * start the button restores that list, takes the next index that is not the current character,
 * shows its picture and saves the rest. A click reports the offer and stores it in the game data,
 * where the selection screen picks it up on entry.
 */
#include "kitchen/snapshot/play_next.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cloud/analytics/events.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "kitchen/game/game_data.h"
#include "kitchen/sound.h"
#include "shell/utils/prefs.h"

namespace NewSnapshot {
namespace {

using kitchen::CharacterKind;
using kitchen::GameData;

}  // namespace

const std::vector<CharacterKind>& SnapshotPlayNextData::Options() {
    // The saved state holds positions in this list. Reordering it at the same length would
    // silently give saved indices other meanings, as EnsureCount reacts only to a changed length.
    static const std::vector<CharacterKind> options{
        CharacterKind::Sweet,   CharacterKind::Regular,    CharacterKind::Crazy,  CharacterKind::Halloween,
        CharacterKind::Unicorn, CharacterKind::Christmass, CharacterKind::Pirate, CharacterKind::Kawaii,
        CharacterKind::Random,  CharacterKind::MyPizzeria,
    };
    return options;
}

int SnapshotPlayNextData::GetCurrentOptionIndex() {
    const auto& options = Options();
    const auto found = std::find(options.begin(), options.end(), GameData::Character());
    // A character outside the list gives -1, which matches no index, so nothing is excluded from
    // the offer.
    return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

std::string SnapshotPlayNextData::GetNextOptionAssetPath(int optionIndex) {
    // The checked access throws for an index outside the list, such as the -1 of
    // GetCurrentOptionIndex.
    return "PlayNext/" + kitchen::NameOf(Options().at(static_cast<std::size_t>(optionIndex))) + "_widget";
}

int SnapshotPlayNextData::GetOptionContentID(int optionIndex) {
    return kitchen::GameContentMapper::GetContentID(Options().at(static_cast<std::size_t>(optionIndex)));
}

void SnapshotPlayNextData::SetNextOptionToGameData(int optionIndex) {
    GameData::NextCharacterToFocusOn = Options().at(static_cast<std::size_t>(optionIndex));
}

void PlayNextState::Init(int count) {
    optionsCount = count;
    availableOptions.clear();
    for (int i = 0; i < count; ++i) availableOptions.push_back(i);
}

void PlayNextState::EnsureCount(int count) {
    // A changed length starts a new round with every option, dropping the progress of the old one.
    if (count != optionsCount) Init(count);
}

void PlayNextState::Remove(int option) {
    if (const auto found = std::find(availableOptions.begin(), availableOptions.end(), option);
        found != availableOptions.end()) {
        availableOptions.erase(found);
    }
}

int PlayNextState::GetNext() {
    // An empty list begins a new round: with three options, successive calls give 0, 1, 2 and then
    // 0 again. If the count is zero the list stays empty, and 0 is returned.
    if (availableOptions.empty()) Init(optionsCount);
    if (availableOptions.empty()) return 0;
    const int next = availableOptions.front();
    availableOptions.erase(availableOptions.begin());
    return next;
}

bool PlayNextState::IsValid() const {
    // With a count of 10, indices 0 to 9 pass. An empty list is valid too and is refilled by
    // GetNext.
    return std::all_of(availableOptions.begin(), availableOptions.end(),
                       [this](int option) { return option >= 0 && option < optionsCount; });
}

std::string PlayNextState::ToJson() const {
    nlohmann::ordered_json json;
    json["optionsCount"] = optionsCount;
    json["availableOptions"] = availableOptions;
    return json.dump();
}

std::optional<PlayNextState> PlayNextState::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends in nullopt.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    PlayNextState state;
    const auto count = json.find("optionsCount");
    const auto options = json.find("availableOptions");
    if (count == json.end() || !count->is_number_integer()) return std::nullopt;
    state.optionsCount = count->get<int>();
    // A missing list counts as empty, whereas a list with even one non-integer entry rejects the
    // whole record.
    if (options != json.end()) {
        if (!options->is_array()) return std::nullopt;
        for (const auto& option : *options) {
            if (!option.is_number_integer()) return std::nullopt;
            state.availableOptions.push_back(option.get<int>());
        }
    }
    return state;
}

void SnapshotPlayNextButton::Describe(engine::Type<SnapshotPlayNextButton>& type) {
    type.Field("_image", &Self::_image).Field("_position", &Self::_position).Method("OnClick", &Self::OnClick);
}

void SnapshotPlayNextButton::OnStart() {
    InitNextOption();
}

void SnapshotPlayNextButton::InitNextOption() {
    const int count = static_cast<int>(SnapshotPlayNextData::Options().size());
    const int current = SnapshotPlayNextData::GetCurrentOptionIndex();
    auto& prefs = ZeluCore::Utils::Prefs();
    auto state = PlayNextState::FromJson(prefs.GetString(STATE_KEY));
    if (state) state->EnsureCount(count);
    // A stored index outside the options would break every later snapshot: such a record is unreadable.
    if (!state || !state->IsValid()) {
        state.emplace();
        state->Init(count);
    }
    state->Remove(current);
    int next = state->GetNext();
    // A refill inside GetNext can bring the current option back. If current is 0 and the list runs
    // empty, the new round yields 0 first and the second call gives 1. One retry is enough, since
    // a fresh round holds each index once.
    if (next == current) next = state->GetNext();
    _nextOptionIndex = next;
    if (auto* image = _image.Get()) {
        const std::string path = SnapshotPlayNextData::GetNextOptionAssetPath(next);
        if (auto sprite = engine::Resources::Load<engine::Sprite>(path)) {
            image->SetSprite(std::move(sprite));
            image->SetNativeSize();
            image->SetEnabled(true);
        } else {
            // Only the picture is left unchanged; the chosen index stands, so a click still leads
            // to that option.
            engine::log::Error("LoadFromResources: no picture at path[" + path + "]");
        }
    }
    // Saved when the offer is shown, not when it is clicked, so an ignored offer is also used up
    // for this round.
    prefs.SetString(STATE_KEY, state->ToJson());
}

void SnapshotPlayNextButton::OnPointerClick(engine::ui::PointerEvent& /*event*/) {
    OnClick();
}

void SnapshotPlayNextButton::OnClick() {
    kitchen::sound::Play("Library_ButtonClick");
    using ZeluCore::GameContent::GameContentAnalytics::GameContentEventDataFactory;
    using ZeluCore::GameContent::GameContentAnalytics::GameContentEventType;
    GameContentEventDataFactory::Create(GameContentEventType::PlayNextClick,
                                        SnapshotPlayNextData::GetOptionContentID(_nextOptionIndex), _position);
    // Has to be set before the scene loads, because the selection screen reads it once on entry
    // and then clears it.
    SnapshotPlayNextData::SetNextOptionToGameData(_nextOptionIndex);
    engine::World::Current().scenes().Load(SnapshotPlayNextData::GetSceneNameToLoad());
}

}  // namespace NewSnapshot
