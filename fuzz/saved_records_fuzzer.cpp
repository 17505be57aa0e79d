// Files and records the game saved on an earlier run, which a crash, a full disk or a meddling hand may have left
// in any state: the preferences file, the decorator's room and the snapshot screen's rotation. Each is read from
// the input, and what reads is written and read again to the same values.
#include <cstdlib>
#include <fstream>

#include "decorator/background_manager.h"
#include "decorator/items_manager.h"
#include "engine/storage/preferences.h"
#include "kitchen/snapshot/play_next.h"
#include "support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);

    const auto path = fuzz::Scratch() / "prefs.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    {
        engine::storage::Preferences prefs(path);
        prefs.SetString("fuzz", text);
        if (!prefs.Flush()) std::abort();
    }
    {
        const engine::storage::Preferences prefs(path);
        if (!prefs.Has("fuzz")) std::abort();
    }

    if (const auto room = BackgroundMaker::ReadItemDataList(text)) {
        const auto again = BackgroundMaker::ReadItemDataList(BackgroundMaker::WriteItemDataList(*room));
        if (!again || again->ItemDatas.size() != room->ItemDatas.size()) std::abort();
    }
    if (const auto background = BackgroundMaker::ReadBackgroundData(text)) {
        const auto again = BackgroundMaker::ReadBackgroundData(BackgroundMaker::WriteBackgroundData(*background));
        if (!again || again->RightWallItemModelID != background->RightWallItemModelID) std::abort();
    }
    if (const auto rotation = NewSnapshot::PlayNextState::FromJson(text)) {
        const auto again = NewSnapshot::PlayNextState::FromJson(rotation->ToJson());
        if (!again || again->availableOptions != rotation->availableOptions) std::abort();
    }
    return 0;
}
