/*
 * Hands the event receiver messages as strings and calls the iOS bridge where the platform is not
 * iOS, checking what is raised, returned and logged. Listeners, build flags and the log sink are
 * shared by the whole process, so the tests put back what they change.
 */
#include "device/native_bridges.h"

#include <gmock/gmock.h>

#include "device_fixture.h"
#include "engine/core/log.h"
#include "shell/utils/build.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::IOSZeluAPI;
using ZeluCore::NativeEventsReceiver;
using Status = NativeEventsReceiver::NetworkStatus;

class NativeBridges : public DeviceTest {};

TEST_F(NativeBridges, ReachabilityIsReadByNameOrNumber) {
    LoadServices({{"NativeEventsReceiver", "ZeluCore::NativeEventsReceiver"}});
    std::vector<Status> raised;
    const auto id = NativeEventsReceiver::OnReachabilityChangedAction.Add([&raised](Status s) { raised.push_back(s); });
    auto& receiver = *NativeEventsReceiver::Instance();
    // Names are matched without regard to case, and "2" is read as the number of ReachableViaWWAN.
    // An unreadable message logs an error but still raises None, so listeners hear of it.
    receiver.OnReachabilityChanged("reachableviawifi");
    receiver.OnReachabilityChanged("2");
    ExpectError("Failed to parse NetworkStatus from message[cloudy]");
    receiver.OnReachabilityChanged("cloudy");
    EXPECT_THAT(raised, testing::ElementsAre(Status::ReachableViaWiFi, Status::ReachableViaWWAN, Status::None));
    // The handler refers to a local vector while the action is static, so it must be gone before
    // the test returns.
    NativeEventsReceiver::OnReachabilityChangedAction.Remove(id);

    ExpectError("can't parse gameID[twelve]");
    receiver.OnOpenAppstoreFallback("twelve");
}

TEST_F(NativeBridges, IosCallsAnswerNothingHereAndKeepKeychainValuesOutOfTheLog) {
    ExpectError("Current platform is not IOS!");
    EXPECT_EQ(IOSZeluAPI::GetKeychainString("v2_device_token"), "");
    ExpectError("Current platform is not IOS!");
    EXPECT_FALSE(IOSZeluAPI::SetKeychainString("v2_device_token", "secret"));

    std::vector<std::string> lines;
    const auto previous =
        engine::log::SetSink([&lines](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    // These flags take the call past the platform check to the line that logs it, where the key is
    // shown and the value left blank.
    ZeluCore::Utils::SetBuildFlags({.editor = true, .ios = true, .android = false, .androidBuild = false});
    EXPECT_FALSE(IOSZeluAPI::SetKeychainString("v2_device_token", "secret"));
    // Flags and sink are restored before the checks, since a failing ASSERT leaves the test at
    // once.
    ZeluCore::Utils::SetBuildFlags({});
    engine::log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Called IOSZeluAPI[SetKeychainString key[v2_device_token] value[]] in the Editor.");
}

}  // namespace
}  // namespace test
