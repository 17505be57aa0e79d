// zelu-phone: looks after the desktop phone, for development and tests.
//
//   zelu-phone [--device DIR] install PACKAGE [--signer NAME] [--scheme SCHEME]... [--receiver CLASS]...
//                                              [-- PROGRAM ARGUMENT...]
//   zelu-phone [--device DIR] remove PACKAGE
//   zelu-phone [--device DIR] list
//   zelu-phone [--device DIR] locale LANGUAGE COUNTRY       e.g. "he IL"
//   zelu-phone [--device DIR] open URL
//
// Without --device the phone is the user's one. A sibling app of the game is installed with the game's signer
// and the maker's receiver; the game's own binary, started with another package id, then serves as that app.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "phone/desktop/desktop_phone.h"

namespace {

using phone::desktop::AppManifest;
using phone::desktop::DesktopPhone;

constexpr const char* kReceiver = "com.rudevivoz.zeluapi.DataReceiver";

int Usage() {
    std::fprintf(stderr,
                 "usage: zelu-phone [--device DIR] install PACKAGE [--signer NAME] [--scheme SCHEME]...\n"
                 "                                  [--receiver CLASS]... [-- PROGRAM ARGUMENT...]\n"
                 "       zelu-phone [--device DIR] remove PACKAGE\n"
                 "       zelu-phone [--device DIR] list\n"
                 "       zelu-phone [--device DIR] locale LANGUAGE COUNTRY\n"
                 "       zelu-phone [--device DIR] open URL\n");
    return 2;
}

int Install(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    if (args.empty()) return Usage();
    AppManifest manifest;
    manifest.packageId = args[0];
    manifest.signer = "zelu";
    bool ownReceivers = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            manifest.commandLine.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        }
        if (i + 1 >= args.size()) return Usage();
        if (arg == "--signer") {
            manifest.signer = args[++i];
        } else if (arg == "--scheme") {
            manifest.linkSchemes.push_back(args[++i]);
        } else if (arg == "--receiver") {
            if (!ownReceivers) manifest.receivers.clear();
            ownReceivers = true;
            manifest.receivers.push_back(args[++i]);
        } else {
            return Usage();
        }
    }
    if (!ownReceivers) manifest.receivers = {kReceiver};
    return DesktopPhone::Install(folder, manifest) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path folder = DesktopPhone::DefaultFolder();
    const bool explicitDevice = args.size() >= 2 && args[0] == "--device";
    if (explicitDevice) {
        folder = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage();
    const std::string verb = args[0];
    args.erase(args.begin());
    if (verb == "install") return Install(folder, args);
    if (verb == "remove" && args.size() == 1) {
        if (DesktopPhone::Remove(folder, args[0])) return 0;
        std::fprintf(stderr, "zelu-phone: %s is not installed\n", args[0].c_str());
        return 1;
    }
    if (verb == "list" && args.empty()) {
        for (const auto& id : DesktopPhone::InstalledIds(folder)) std::printf("%s\n", id.c_str());
        return 0;
    }
    if (verb == "locale" && args.size() == 2) return DesktopPhone::SetLocale(folder, {args[0], args[1]}) ? 0 : 1;
    if (verb == "open" && args.size() == 1) {
        DesktopPhone::Options options;
        options.folder = folder;
        options.explicitFolder = explicitDevice;  // a given phone only logs web addresses
        options.self.packageId = "com.zelu.phone";
        options.installSelf = false;
        DesktopPhone device(std::move(options));
        if (device.intents().OpenUrl(args[0])) return 0;
        std::fprintf(stderr, "zelu-phone: no app takes %s\n", args[0].c_str());
        return 1;
    }
    return Usage();
}
