#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

// Digests, Base64, the clock and small text helpers whose exact output is stored or sent: letter case and
// separators are part of it. Pure functions of their arguments and the clock; safe from any thread.
namespace ZeluCore::Utils {

/// MD5 of the text as ASCII (each character above 127 hashed as '?'): 32 upper-case hexadecimal digits.
std::string CalculateMD5Hash(std::string_view input);
/// SHA-1 of the text's UTF-8 bytes: 40 lower-case hexadecimal digits.
std::string CalculateSHA1(std::string_view input);
/// Standard Base64 with padding of the text's bytes.
std::string ConvertStringToBase64String(std::string_view stringToConvert);
/// The text inside standard Base64; bytes that are not UTF-8 become U+FFFD. Empty after a log when the text is
/// not Base64.
std::string ConvertBase64StringToString(std::string_view base64String);

/// Milliseconds since 1970-01-01 UTC: the game's calendar while a world runs, else the system clock.
std::int64_t GetTimeNow();
/// A moment in milliseconds since 1970 as ticks, 100-nanosecond steps since the first day of year 1, in decimal.
std::string FormatTicks(std::int64_t unixMilliseconds);
/// The same moment on the local clock: shifted by the local offset from UTC then, daylight saving included.
std::int64_t ToLocalTime(std::int64_t unixMilliseconds);
/// The name a picture goes to the gallery under: the local time now, as ticks.
std::string GalleryPictureName();
/// The local offset from UTC now, daylight saving included, as "+02:00", "-03:30" or "00:00" (no sign for UTC
/// and for offsets east of it below one hour).
std::string GetLocalTimeZoneDSTOffset();
/// The same for a given offset in seconds east of UTC.
std::string FormatTimeZoneOffset(long seconds);

/// `length` letters and digits drawn from `random` (a default-seeded generator when none).
std::string GenerateRandomString(int length, std::mt19937* random = nullptr);
/// "ProblemSolving" gives "problem_solving": an underscore before each capital but the first, then lower case.
std::string ConvertCamelCaseToUnderscoreCase(std::string_view str);
/// False for an empty or all-blank URL (logged when asked); any other text passes.
bool AssertIsValidUrl(std::string_view url, bool logErrorIfNotValid = true);

}  // namespace ZeluCore::Utils
