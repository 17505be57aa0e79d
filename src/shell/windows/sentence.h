#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/label.h"

namespace ZeluCore {

/// Shows the sentence of `key` in the chosen language on `label`, in that language's font, with "{0}", "{1}"...
/// filled from `arguments`. Before the languages are loaded (no localization service yet) it shows `fallback`,
/// filled the same way.
void ShowSentence(engine::ui::Label& label, std::string_view key, std::string_view fallback,
                  const std::vector<std::string>& arguments = {});

/// Puts the sentences of the chosen language on the localized labels under `root`, inactive ones too: for pop-ups
/// that outlive a change of language, or that were made before the sentences were loaded.
void RefreshSentences(const engine::Object& root);

}  // namespace ZeluCore
