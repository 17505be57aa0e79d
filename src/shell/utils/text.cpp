/*
 * Turns text and moments in time into strings of a fixed form, keeping no state between calls. The
 * digests and Base64 clean or pass on their input and leave the arithmetic to engine::hash. Time
 * runs along one path: GetTimeNow gives UTC milliseconds, ToLocalTime shifts them by the offset
 * that LocalOffsetSeconds finds, and FormatTicks writes them out, which together make a gallery
 * name. The printed time zone takes its offset from the same helper, so both agree on daylight
 * saving.
 */
#include "shell/utils/text.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/hash.h"
#include "engine/core/utf8.h"
#include "engine/scene/world.h"
#include "shell/utils/log.h"

namespace ZeluCore::Utils {

std::string CalculateMD5Hash(std::string_view input) {
    // Each character counts as the text's 16-bit units do: one '?' for most, two for those beyond U+FFFF.
    constexpr char32_t kAscii = 0x80;
    constexpr char32_t kBeyondOneUnit = 0x10000;
    std::string ascii;
    ascii.reserve(input.size());
    for (std::size_t at = 0; at < input.size();) {
        // Decode moves `at` past the character it reads, which is why the loop header has no step
        // of its own.
        const char32_t code = engine::utf8::Decode(input, at);
        if (code < kAscii) {
            ascii += static_cast<char>(code);
        } else {
            ascii += code >= kBeyondOneUnit ? "??" : "?";
        }
    }
    return engine::hash::Md5Hex(ascii, engine::hash::HexCase::Upper);
}

std::string CalculateSHA1(std::string_view input) {
    return engine::hash::Sha1Hex(input, engine::hash::HexCase::Lower);
}

std::string ConvertStringToBase64String(std::string_view stringToConvert) {
    return engine::hash::Base64Encode(stringToConvert);
}

std::string ConvertBase64StringToString(std::string_view base64String) {
    const auto bytes = engine::hash::Base64Decode(base64String);
    if (!bytes) {
        SystemLogError("Failed to convert Base64String to string! base64String[" + std::string(base64String) +
                       "] Exception: the text is not standard Base64 with padding");
        return {};
    }
    return engine::utf8::Repair(*bytes);
}

std::int64_t GetTimeNow() {
    if (engine::World::Exists()) return engine::World::Current().CalendarMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Moment 0 gives "621355968000000000" and 1000 ms gives "621355968010000000". The input has whole
// milliseconds, so the last four digits are always 0.
std::string FormatTicks(std::int64_t unixMilliseconds) {
    constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;
    constexpr std::int64_t kTicksPerMillisecond = 10000;
    return std::to_string(kTicksAtUnixEpoch + unixMilliseconds * kTicksPerMillisecond);
}

namespace {

// Asks for the offset at the given moment rather than today's, so a summer date gets summer time
// even in winter. tm_gmtoff counts seconds east of UTC, and localtime_r fills the caller's own
// struct instead of a shared one.
long LocalOffsetSeconds(std::int64_t unixMilliseconds) {
    const auto seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff;
}

}  // namespace

// With an offset of 7200 seconds the result is 7200000 ms larger. It is a clock reading and no
// longer a UTC moment: passing it in again would add the offset twice.
std::int64_t ToLocalTime(std::int64_t unixMilliseconds) {
    return unixMilliseconds + static_cast<std::int64_t>(LocalOffsetSeconds(unixMilliseconds)) * 1000;
}

std::string GalleryPictureName() {
    return FormatTicks(ToLocalTime(GetTimeNow()));
}

std::string FormatTimeZoneOffset(long seconds) {
    const bool negative = seconds < 0;
    // The sign comes off first, because division and remainder of a negative number would put a
    // second minus into the minutes. -12600 becomes 12600, then 3 hours and 210 % 60 = 30 minutes:
    // "-03:30". 1800 gives "00:30" and -1800 gives "-00:30".
    const long magnitude = negative ? -seconds : seconds;
    const long hours = magnitude / 3600;
    const long minutes = magnitude / 60 % 60;
    char text[48];
    std::snprintf(text, sizeof text, "%s%02ld:%02ld", negative ? "-" : (hours > 0 ? "+" : ""), hours, minutes);
    return text;
}

std::string GetLocalTimeZoneDSTOffset() {
    return FormatTimeZoneOffset(LocalOffsetSeconds(GetTimeNow()));
}

std::string GenerateRandomString(int length, std::mt19937* random) {
    constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 fresh;
    // A reference, so the caller's generator itself moves on and its next use continues the
    // sequence.
    std::mt19937& generator = random ? *random : fresh;
    std::string text;
    for (int i = 0; i < length; ++i) {
        // Both bounds of the distribution are inclusive, hence size - 1: indices 0 to 61 for the
        // 62 characters. A length of zero or less never gets here and gives an empty text.
        text += kAlphabet[std::uniform_int_distribution<std::size_t>(0, kAlphabet.size() - 1)(generator)];
    }
    return text;
}

// Each capital is treated by itself, so a run of them is split up: "MD5Hash" gives "m_d5_hash".
// The plain range test leaves digits and bytes beyond ASCII as they are and does not depend on the
// locale.
std::string ConvertCamelCaseToUnderscoreCase(std::string_view str) {
    std::string text;
    for (std::size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        const bool upper = c >= 'A' && c <= 'Z';
        if (upper && i > 0) text += '_';
        text += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

bool AssertIsValidUrl(std::string_view url, bool logErrorIfNotValid) {
    if (url.find_first_not_of(" \t\r\n\v\f") != url.npos) return true;
    if (logErrorIfNotValid) SystemLogError("Url Is Null Or White Space!");
    return false;
}

}  // namespace ZeluCore::Utils
