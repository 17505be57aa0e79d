#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/label.h"
#include "shell/windows/window.h"

namespace ZeluCore {

/// The phone's question before the app quits, which the back key asks on the first screen: yes quits, no or the
/// back key closes it. Its texts are set on its template.
class AndroidDialog : public engine::Extends<AndroidDialog, Window> {
public:
    static void Describe(engine::Type<AndroidDialog>& type);

    std::string mTitle;
    std::string mMessage;
    std::string mYes;
    std::string mNo;

    /// Puts the sentence of a key, with "{0}"... filled in, on a label in the chosen language; the app fills it
    /// from the localization. Without it the texts above are shown as they are.
    static inline std::function<void(engine::ui::Label& label, std::string_view key,
                                     const std::vector<std::string>& arguments)>
        localize;

    void CloseWindow() override;
    void OnPositiveButton();
    void OnNegativeButton();

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _message;
    engine::Ref<engine::ui::Label> _yes;
    engine::Ref<engine::ui::Label> _no;
};

}  // namespace ZeluCore
