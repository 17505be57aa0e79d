/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it, contents
 * included, on destruction.
 */
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace test {

TempFolder::TempFolder() {
    // A string of its own, because mkdtemp writes the chosen name over the X's in place.
    std::string pattern = (std::filesystem::temp_directory_path() / "zelu-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports a failure here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace test
