#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test {

/// Every test fails on an error it did not expect; install once per test program (the support library does).
/// `ExpectError("part of the text")` lets exactly one matching error through.
void ExpectError(std::string_view fragment);

/// The errors logged so far in this test, expected or not.
std::vector<std::string> LoggedErrors();

}  // namespace test
