#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/label.h"
#include "shell/windows/window.h"

namespace ZeluCore {

/// The phone's question before the app quits, which the back key asks on the first screen: yes quits, no or the
/// back key closes it. It speaks the chosen language; the texts set on its template serve before one is loaded.
class AndroidDialog : public engine::Extends<AndroidDialog, Window> {
public:
    static void Describe(engine::Type<AndroidDialog>& type);

    std::string mTitle;
    std::string mMessage;
    std::string mYes;
    std::string mNo;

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
