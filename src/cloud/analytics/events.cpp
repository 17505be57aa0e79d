/*
 * Builds analytics events for the manager's queue, tracks the context path they carry, and maps
 * game scene names to analytics scene values. The creators choose an event type, lay out its texts
 * by position and end in EventDataFactory::Create, which does nothing unless a manager exists and
 * its client is enabled. Create then stamps the common head and passes the event on. The context
 * path is static state shared by all events, so it must be set before the events that should carry
 * it.
 */
#include "cloud/analytics/events.h"

#include <nlohmann/json.hpp>

#include "cloud/analytics/analytics_manager.h"
#include "cloud/platform.h"
#include "cloud/zelu_cloud_manager.h"
#include "engine/scene/registry.h"
#include "shell/settings/game_settings.h"
#include "shell/utils/text.h"

namespace ZeluCore::Analytics {
namespace {

using Data = std::vector<std::optional<std::string>>;

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

// Scans the EnumNames table; a number without an entry, such as the reserved 7, gives "None" just
// as SceneName::None does. The views point at string literals, so they stay valid after the call.
std::string_view SceneNameText(SceneName name) {
    for (const auto& [text, value] : EnumNames(SceneName{})) {
        if (value == name) return text;
    }
    return "None";
}

// True for the named scenes that the default SceneMap leaves out; None and unlisted numbers give
// false.
bool SceneNameExtensionMethods::IsCoreScene(SceneName name) {
    switch (name) {
        case SceneName::Library:
        case SceneName::ForParents:
        case SceneName::Feed:
        case SceneName::FTUE:
        case SceneName::MyGames:
            return true;
        default:
            return false;
    }
}

// SceneMap

void SceneMap::Item::Describe(engine::Type<Item>& type) {
    type.Field("sceneName", &Item::sceneName).Field("gameSceneNames", &Item::gameSceneNames);
}

SceneMap::SceneMap() {
    for (const SceneName name : {SceneName::Home, SceneName::Selection, SceneName::GamePlay, SceneName::Snapshot,
                                 SceneName::Shop, SceneName::CompanySplash}) {
        // Each scene answers to its own name, so GetSceneName("Shop") finds SceneName::Shop
        // without further setup.
        _items.push_back({name, {std::string(SceneNameText(name))}});
    }
}

// Matches the exact text, including case, and the first item in list order wins when a name occurs
// twice. An unknown name gives nullopt, which differs from an item mapped to SceneName::None.
std::optional<SceneName> SceneMap::GetSceneName(std::string_view gameSceneName) const {
    for (const auto& item : _items) {
        for (const auto& name : item.gameSceneNames) {
            if (name == gameSceneName) return item.sceneName;
        }
    }
    return std::nullopt;
}

// The event

engine::Json Internal::EventDataBase::GetRequestObject() const {
    engine::Json json = engine::Json::object();
    json["structureVersion"] = STRUCTURE_VERSION;
    json["gameId"] = gameId;
    json["zelucoreVersion"] = zelucoreVersion;
    json["buildNumber"] = buildNumber;
    json["id"] = id;
    json["type"] = static_cast<int>(type);
    json["timestamp"] = timestamp;
    // An empty path is left out like a missing one, whereas an empty data list is still written as
    // [].
    if (context && !context->empty()) json["context"] = *context;
    if (data) {
        engine::Json items = engine::Json::array();
        // A missing text keeps its place as null so that later values do not shift: "1", none, "x"
        // becomes ["1", null, "x"].
        for (const auto& item : *data) items.push_back(item ? engine::Json(*item) : engine::Json(nullptr));
        json["data"] = std::move(items);
    }
    return json;
}

// Context

void Context::Set(std::vector<std::string>& context) {
    // Start of the span that Clear reports: set at 10 and cleared at 25 gives "15.000000".
    Time = AnalyticsManager::GetActiveTime();
    if (!OverrideValues.empty()) {
        for (auto& element : context) {
            // Each element is looked up once, so with a to b and b to c, an "a" ends as "b".
            if (const auto found = OverrideValues.find(element); found != OverrideValues.end()) element = found->second;
        }
    }
    Current = context;
}

void Context::Clear(bool sendContextRemovedEventIfExist) {
    // The event must be created before the reset below, because stamping copies Current; it thus
    // still carries the path being removed.
    if (sendContextRemovedEventIfExist && Current) {
        EventDataFactory::CreateUserInteraction(
            {std::string("ContextRemoved"), std::to_string(AnalyticsManager::GetActiveTime() - Time)});
    }
    Time = 0;
    Current.reset();
    // Raised last, so listeners already see an empty context, and raised even if none was set.
    OnClearAction();
}

// EventDataFactory

void EventDataFactory::AddBaseData(Internal::EventDataBase& event) {
    if (auto* manager = AnalyticsManager::Instance) event.id = manager->QueueManager().GetNextEventID();
    const auto& game = ZeluCloud::Platform::Game();
    event.gameId = game.gameId;
    event.zelucoreVersion = ZeluCloud::ZeluCloudManager::ZELUCORE_VERSION;
    event.buildNumber = game.bundleVersionCode;
    event.timestamp = Utils::GetTimeNow();
    // A copy, so a later Set or Clear does not change events already stamped.
    event.context = Context::Current;
}

int EventDataFactory::Create(EventType type, std::optional<Data> data) {
    auto* manager = AnalyticsManager::Instance;
    // Returns before stamping, so a disabled client uses up no event id and the caller gets 0.
    if (!manager || !manager->IsAnalyticsClientEnabled()) return 0;
    Internal::EventDataBase event;
    event.type = type;
    event.data = std::move(data);
    AddBaseData(event);
    manager->AddEventToBatch(event);
    return event.id;
}

void EventDataFactory::CreateDeviceNew() {
    std::string language, country;
    ZeluCloud::Platform::LanguageAndCountry(language, country);
    // The values have no keys in the JSON, so their order is the format. The GUID is requested
    // anew on each call.
    Create(
        EventType::DeviceNew,
        Data{ZeluCloud::Platform::DeviceModel(), ZeluCloud::Platform::OperatingSystem(),
             Number(ZeluCloud::Platform::GetPlatformTypeForCloud()), "GUID_" + ZeluCloud::Platform::NewGuid(),
             Internal::EventDataBase::GetStringFromBool(false), language, country, Utils::GetLocalTimeZoneDSTOffset()});
}

void EventDataFactory::CreateDeviceModified() {
    std::string language, country;
    ZeluCloud::Platform::LanguageAndCountry(language, country);
    Create(EventType::DeviceModified,
           Data{ZeluCloud::Platform::OperatingSystem(), language, country, Utils::GetLocalTimeZoneDSTOffset()});
}

namespace {
// Shared by the three download events, which keeps their layout the same: build number, then
// version.
Data DownloadData() {
    return {Number(ZeluCloud::Platform::Game().bundleVersionCode),
            Number(ZeluCloud::ZeluCloudManager::ZELUCORE_VERSION)};
}
}  // namespace

void EventDataFactory::CreateDownloadInstall() {
    Create(EventType::DownloadInstall, DownloadData());
}
void EventDataFactory::CreateDownloadUpdate() {
    Create(EventType::DownloadUpdate, DownloadData());
}
void EventDataFactory::CreateDownloadReinstall() {
    Create(EventType::DownloadReinstall, DownloadData());
}
void EventDataFactory::CreateUseTimeStart(UseTimeEventType type) {
    Create(EventType::UseTimeStart, Data{Number(static_cast<int>(type))});
}
int EventDataFactory::CreateUseTimeEnd(UseTimeEventType type) {
    return Create(EventType::UseTimeEnd, Data{Number(static_cast<int>(type))});
}
void EventDataFactory::CreateSceneOpen(SceneName sceneName, const std::string& gameSceneName) {
    // Sends both the scene's number and the engine's own name for it; SceneName::None goes out as
    // "-1".
    Create(EventType::SceneOpen, Data{Number(static_cast<int>(sceneName)), gameSceneName});
}
void EventDataFactory::CreateAlive(int gameId, std::int64_t timestamp) {
    Create(EventType::Alive, Data{Number(gameId), Number(timestamp)});
}

namespace {
// Unlike the other enums sent here, the gate type goes out as a word, with "None" for anything but
// Date and Math.
Data GateData(ParentalGateType type, const std::string& context) {
    return {std::string(type == ParentalGateType::Date   ? "Date"
                        : type == ParentalGateType::Math ? "Math"
                                                         : "None"),
            context};
}
}  // namespace

void EventDataFactory::CreateParentalGateOpened(ParentalGateType type, const std::string& context) {
    Create(EventType::ParentalGateOpened, GateData(type, context));
}
void EventDataFactory::CreateParentalGateClosed(ParentalGateType type, const std::string& context) {
    Create(EventType::ParentalGateClosed, GateData(type, context));
}
void EventDataFactory::CreateParentalGateFailed(ParentalGateType type, const std::string& context) {
    Create(EventType::ParentalGateFailed, GateData(type, context));
}
void EventDataFactory::CreateParentalGateSucceeded(ParentalGateType type, const std::string& context) {
    Create(EventType::ParentalGateSucceeded, GateData(type, context));
}
void EventDataFactory::CreateDailyActiveEvent() {
    // The value is in local time, while the head's timestamp is a separate, unconverted reading.
    Create(EventType::DailyActive, Data{Number(Utils::ToLocalTime(Utils::GetTimeNow()))});
}
void EventDataFactory::CreateUserInteraction(Data items) {
    Create(EventType::UserInteraction, std::move(items));
}

}  // namespace ZeluCore::Analytics

namespace ZeluCore::GameContent::GameContentAnalytics {
// PlayNextClick for content 42 at position 0 gives ["3", "42", "0"].
void GameContentEventDataFactory::Create(GameContentEventType type, int contentId, int position) {
    Analytics::EventDataFactory::Create(
        Analytics::EventType::GameContent,
        Analytics::Data{std::to_string(static_cast<int>(type)), std::to_string(contentId), std::to_string(position)});
}
}  // namespace ZeluCore::GameContent::GameContentAnalytics
