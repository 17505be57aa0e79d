#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/json.h"

namespace engine {
template <class T>
class Type;
}

namespace ZeluCore::Analytics {

enum class EventType {
    None = 0,
    DeviceNew = 1,
    DeviceModified = 2,
    DownloadInstall = 3,
    DownloadUpdate = 4,
    GameResume = 5,
    GamePause = 6,
    SceneOpen = 7,
    Alive = 8,
    ParentalGateOpened = 9,
    ParentalGateClosed = 10,
    ParentalGateFailed = 11,
    ParentalGateSucceeded = 12,
    GameStart = 19,
    IdleStarted = 22,
    IdleEnded = 23,
    Feature_GameUpdate = 24,
    Library = 25,
    RateUs = 26,
    GameContent = 27,
    Snapshot = 28,
    UserInteraction = 29,
    GameEvent = 30,
    DailyActive = 31,
    UseTimeStart = 32,
    UseTimeEnd = 33,
    DownloadReinstall = 34,
};

enum class UseTimeEventType { None = 0, GameStart = 1, GameResume = 2, GamePause = 3, IdleStart = 4, IdleEnd = 5 };
enum class ParentalGateType { None = 0, Date = 1, Math = 2 };
enum class PlatformType { None = 0, AppStore = 1, GooglePlay = 2 };

/// The analytics values of scenes; 7, 9, 10 and 12 are reserved.
enum class SceneName {
    None = -1,
    Home = 0,
    Selection = 1,
    GamePlay = 2,
    Snapshot = 3,
    Shop = 4,
    Library = 5,
    ForParents = 6,
    CompanySplash = 8,
    Feed = 11,
    FTUE = 13,
    MyGames = 14,
};
constexpr auto EnumNames(SceneName) {
    return std::to_array<std::pair<std::string_view, SceneName>>({{"None", SceneName::None},
                                                                  {"Home", SceneName::Home},
                                                                  {"Selection", SceneName::Selection},
                                                                  {"GamePlay", SceneName::GamePlay},
                                                                  {"Snapshot", SceneName::Snapshot},
                                                                  {"Shop", SceneName::Shop},
                                                                  {"Library", SceneName::Library},
                                                                  {"ForParents", SceneName::ForParents},
                                                                  {"CompanySplash", SceneName::CompanySplash},
                                                                  {"Feed", SceneName::Feed},
                                                                  {"FTUE", SceneName::FTUE},
                                                                  {"MyGames", SceneName::MyGames}});
}
std::string_view SceneNameText(SceneName name);

namespace SceneNameExtensionMethods {
bool IsCoreScene(SceneName name);
inline bool IsLibraryScene(SceneName name) {
    return name == SceneName::Library;
}
inline bool CanHaveCreative(SceneName) {
    return true;
}
inline bool CanHaveCreativeWidgets(SceneName name) {
    return name == SceneName::Home || name == SceneName::Snapshot;
}
}  // namespace SceneNameExtensionMethods

namespace EventTypeExtensionMethods {
/// Only the end of a use time saves the last-event time at once.
inline bool ShouldUpdateLastEventTimeInMainThread(EventType type) {
    return type == EventType::UseTimeEnd;
}
}  // namespace EventTypeExtensionMethods

/// Maps the engine's scene names to analytics scene values.
class SceneMap {
public:
    struct Item {
        SceneName sceneName = SceneName::None;
        std::vector<std::string> gameSceneNames;
        static void Describe(engine::Type<Item>& type);
    };
    /// One item for each of Home, Selection, GamePlay, Snapshot, Shop and CompanySplash, named after itself.
    SceneMap();
    explicit SceneMap(std::vector<Item> items) : _items(std::move(items)) {}

    std::optional<SceneName> GetSceneName(std::string_view gameSceneName) const;

    std::vector<Item> _items;
};

namespace Internal {

/// One analytics fact: the common head and, for most types, a list of texts.
struct EventDataBase {
    static constexpr int STRUCTURE_VERSION = 7;
    int id = 0;
    int gameId = 0;
    int zelucoreVersion = 92;
    int buildNumber = 0;
    EventType type = EventType::None;
    std::int64_t timestamp = 0;
    std::optional<std::vector<std::string>> context;
    /// None for the types without values; a missing text is written as null.
    std::optional<std::vector<std::optional<std::string>>> data;

    /// The JSON object as stored and sent.
    engine::Json GetRequestObject() const;
    static std::string GetStringFromBool(bool value) { return value ? "1" : "0"; }
};

}  // namespace Internal

/// The context path that open screens set; stamped on every new event.
class Context {
public:
    static inline std::optional<std::vector<std::string>> Current;
    static inline double Time = 0;
    static inline std::map<std::string, std::string> OverrideValues;
    static inline engine::Event<> OnClearAction;

    /// Replaces overridden elements of `context` in place, then makes it current.
    static void Set(std::vector<std::string>& context);
    static void Clear(bool sendContextRemovedEventIfExist);
};

/// Stamps the common head on new events and hands them to the queue.
class EventDataFactory {
public:
    static void AddBaseData(Internal::EventDataBase& event);

    static void CreateDeviceNew();
    static void CreateDeviceModified();
    static void CreateDownloadInstall();
    static void CreateDownloadUpdate();
    static void CreateDownloadReinstall();
    static void CreateUseTimeStart(UseTimeEventType type);
    /// The new event's id.
    static int CreateUseTimeEnd(UseTimeEventType type);
    static void CreateSceneOpen(SceneName sceneName, const std::string& gameSceneName);
    static void CreateAlive(int gameId, std::int64_t timestamp);
    static void CreateParentalGateOpened(ParentalGateType type, const std::string& context);
    static void CreateParentalGateClosed(ParentalGateType type, const std::string& context);
    static void CreateParentalGateFailed(ParentalGateType type, const std::string& context);
    static void CreateParentalGateSucceeded(ParentalGateType type, const std::string& context);
    static void CreateDailyActiveEvent();
    static void CreateUserInteraction(std::vector<std::optional<std::string>> items);

    /// Makes an event of `type` with `data` (none for a type without values), stamps it and queues it; its id.
    static int Create(EventType type, std::optional<std::vector<std::optional<std::string>>> data);
};

}  // namespace ZeluCore::Analytics

namespace ZeluCore::GameContent::GameContentAnalytics {
enum class GameContentEventType { None = 0, SelectionClick = 1, GamePlayClick = 2, PlayNextClick = 3 };
/// A content choice of the game (event type 27): [type number, content id, position].
struct GameContentEventDataFactory {
    static void Create(GameContentEventType type, int contentId, int position);
};
}  // namespace ZeluCore::GameContent::GameContentAnalytics
