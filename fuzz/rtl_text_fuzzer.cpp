// Right-to-left text: translations and names are reordered into the visual order, wrapped to a label and then
// laid out by the label's typesetter. The input's first byte picks the options, its second the line width and
// the rest is the text.
#include <fstream>
#include <memory>

#include "app/types.h"
#include "device/localization/rtl_utils.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/text/rich_text.h"
#include "engine/text/typesetter.h"
#include "engine/ui/label.h"
#include "support.h"

using ZeluCore::RTLUtils;

namespace {

engine::ui::Label* label = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    const auto& root = fuzz::Scratch();
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes/Start.scene") << R"({"objects": [{"name": "Label", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "Label", "fontSize": 30}]}]})";
    engine::Resources::SetRoot(root);
    static const auto world = std::make_unique<engine::World>();
    app::RegisterTypes();
    world->scenes().SetBuildList({"Scenes/Start"});
    world->scenes().Load("Start");
    world->Step();
    label = world->scenes().Find("Label")->Get<engine::ui::Label>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    RTLUtils::RTLData options;
    options.lines = data[0] & 1;
    options.removeLines = data[0] & 2;
    options.align = data[0] & 4;
    options.forceRTL = data[0] & 8;
    options.forceLTR = data[0] & 16;
    options.fixedFontSize = data[0] & 32 ? 12 : -1;
    options.fixedLineSize = static_cast<std::int8_t>(data[1]) * 4;
    const auto text = fuzz::Text(data + 2, size - 2);

    RTLUtils::GetRTLText(text, &options, nullptr);
    RTLUtils::SetRTLText(text, &options, label);
    label->Measure(200);
    engine::ui::Label::Typesetter().Measure(label->text, label->Style());
    engine::text::ParseRichText(label->text, {}, true);
    return 0;
}
